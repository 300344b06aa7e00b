#include "mainwindow/toolbarrender.h"

#include "controls/announce.h"
#include "controls/barcaption.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "copying/copyinggeneration.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wiring.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/ownedchild.h"
#include "words/gameport.h"
#include "words/wordsui.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace kv {

QWidget* toolBarControl(const MainWindowControls& c, ToolBarItem item) {
  switch (item) {
    case ToolBarItem::collectedCount:
      return c.collectedCount;
    case ToolBarItem::wordBox:
      return c.wordBox;
    case ToolBarItem::searchBox:
      return c.searchBox;
    case ToolBarItem::checkButton:
      return c.checkButton;
    case ToolBarItem::clearButton:
      return c.clearButton;
    case ToolBarItem::dictionaryButton:
      return c.dictionaryButton;
    case ToolBarItem::wordListButton:
      return c.wordListButton;
    case ToolBarItem::aboutLabel:
      return c.aboutLabel;
    case ToolBarItem::tileCount:
      return c.tileCount;
    case ToolBarItem::allStems:
      return c.allStems;
    case ToolBarItem::stemButton:
      return c.stemButton;
    case ToolBarItem::stemListName:
      return c.stemListName;
    case ToolBarItem::allStemsLabel:
      return c.allStemsLabel;
    case ToolBarItem::optionsButton:
      return c.optionsButton;
    case ToolBarItem::checkDragMode:
      return c.dragModes[0];
    case ToolBarItem::normalDragMode:
      return c.dragModes[1];
    case ToolBarItem::gameButton:
      return c.gameButton;
    case ToolBarItem::copyButton:
      return c.copyButton;
    case ToolBarItem::vowelPanel:
      return c.vowelPanel;
    case ToolBarItem::cancelLabel:
      return c.cancelLabel;
    case ToolBarItem::level1:
      return c.levels[0];
    case ToolBarItem::level2:
      return c.levels[1];
    case ToolBarItem::level3:
      return c.levels[2];
    case ToolBarItem::shortVowelBox:
      return c.vowelBoxes[0];
    case ToolBarItem::longVowelBox:
      return c.vowelBoxes[1];
  }
  return nullptr;
}

ToolBarRender::ToolBarRender(QObject& owner, const std::function<QWidget*(ToolBarItem)>& reach, QProgressBar* bar,
                             std::function<bool()> gameRunning)
    : QObject(&owner), bar_(bar), gameRunning_(std::move(gameRunning)), shown_(toolBarView(ToolBarModes{})) {
  for (int i = 0; i < kToolBarItemCount; ++i) controls_[size_t(i)] = reach(ToolBarItem(i));
}

ToolBarRender& toolBarRenderOf(MainWindow& w) {
  if (ToolBarRender* r = ownedChild<ToolBarRender>(w)) return *r;
  const MainWindowControls& c = w.controls();
  // The games are read through the window's board, which outlives the window's children.
  return *new ToolBarRender(
      w, [&c](ToolBarItem item) { return toolBarControl(c, item); }, c.progress,
      [&ports = w.ports()] { return ports.games->running(); });
}

void followWordsUi(ToolBarRender& render, WordsUi& words) {
  QObject::connect(&words.checkMode(), &words::WordCheckMode::viewChanged, &render, &ToolBarRender::checkChanged,
                   Qt::UniqueConnection);
  QObject::connect(&words, &WordsUi::toolBarViewChanged, &render, &ToolBarRender::wordsChanged, Qt::UniqueConnection);
}

void logPreparingLock(bool enable) {
  log::Scope("ToggleButtonsOnPreparing").enter(QStringLiteral(". Enable: ") + convert::boolText(enable));
}

void ToolBarRender::gameChanged(const games::WordGameView& view) {
  modes_.game = view;
  render();
}

void ToolBarRender::copyingChanged(const CopyingView& view) {
  modes_.copying = view;
  render();
}

void ToolBarRender::checkChanged(const words::WordCheckView& view) {
  modes_.check = view;
  render();
}

void ToolBarRender::spreadChanged(bool spreading, bool cancelShown) {
  modes_.spreading = spreading;
  modes_.spreadCancel = cancelShown;
  render();
}

void ToolBarRender::spreadProgressChanged(const ProgressView& progress) {
  modes_.spreadProgress = progress;
  render();
}

void ToolBarRender::wordsChanged(const WordsToolBarView& view) {
  modes_.words = view;
  render();
}

void ToolBarRender::allStemsChanged(bool ticked) {
  modes_.allStemsHoldCount = ticked;
  render();
}

void ToolBarRender::render() {
  modes_.gameRunning = gameRunning_ && gameRunning_();
  if (toolbar::stemControlsGivenBack(rendered_, modes_)) modes_.allStemsHoldCount = false;
  rendered_ = modes_;
  const ToolBarView v = toolBarView(modes_);
  const ToolBarView was = std::exchange(shown_, v);
  for (size_t i = 0; i < v.controls.size(); ++i) {
    const ToolBarControl& c = v.controls[i];
    const ToolBarControl& before = was.controls[i];
    QWidget* x = (c == before) ? nullptr : control(c.control);
    if (!x) continue;
    if (c.visible != before.visible) {
      x->setVisible(*c.visible);
      if (*c.visible && c.onTop) x->raise();
    }
    if (c.enabled != before.enabled) x->setEnabled(*c.enabled);
  }
  // The counter's text is set again as it shows: the window was built with a sample text.
  const ToolBarControl* counter = v.control(ToolBarItem::collectedCount);
  const bool counterShown =
      counter->visible.value_or(false) && counter->visible != was.control(ToolBarItem::collectedCount)->visible;
  if (v.collectedCount != was.collectedCount || counterShown)
    if (auto* l = qobject_cast<QLabel*>(control(ToolBarItem::collectedCount))) {
      l->setText(v.collectedCount);
      // The name a reader hears carries the count; naming the label tells it of the change.
      l->setAccessibleName(QStringLiteral("Richtige Wörter: %1").arg(v.collectedCount));
    }
  auto setTip = [this](ToolBarItem item, const QString& tip) {
    if (QWidget* x = control(item)) {
      x->setToolTip(tip);
      x->setAccessibleName(tip);
    }
  };
  if (v.gameButtonTip != was.gameButtonTip) setTip(ToolBarItem::gameButton, v.gameButtonTip);
  if (v.checkButtonTip != was.checkButtonTip) setTip(ToolBarItem::checkButton, v.checkButtonTip);
  if (v.gameButtonHighlight != was.gameButtonHighlight) setGameButtonHighlight(v.gameButtonHighlight);
  if (v.copyButtonTip != was.copyButtonTip) setTip(ToolBarItem::copyButton, v.copyButtonTip);
  if (v.dictionaryButtonTip != was.dictionaryButtonTip && !v.dictionaryButtonTip.isEmpty())
    if (QWidget* b = control(ToolBarItem::dictionaryButton)) b->setToolTip(v.dictionaryButtonTip);
  if (v.copyButtonColour != was.copyButtonColour)
    if (QWidget* b = control(ToolBarItem::copyButton)) {
      QPalette p = b->palette();
      p.setColor(QPalette::ButtonText, paintColor(qint32(v.copyButtonColour)));
      b->setPalette(p);
    }
  // A preparation's steps count on in the caption under the name the bar took as it started;
  // the bar is named anew as it shows, as another mode takes it and as the preparation ends.
  if (v.progress != was.progress)
    renderProgress(v.progress, was.progress,
                   !toolbar::preparing(modes_) || v.progressHolder != was.progressHolder || !was.progress.visible);
}

void ToolBarRender::renderProgress(const ProgressView& bar, const ProgressView& was, bool named) {
  QProgressBar* b = bar_;
  if (!b) return;
  // One paint for the whole change, at once: the game's hint pick holds the event loop while
  // the bar asks the learner to wait, and a spread paints each report it hands over.
  b->setUpdatesEnabled(false);
  // A hidden bar keeps what it showed; shown again, it shows all of its holder's.
  if (bar.visible) setBarProgress(b, bar.max, bar.value, bar.caption, named);
  b->setUpdatesEnabled(true);
  // Shown or hidden with updates on: a bar hidden while its updates were off left its last
  // picture on the screen, as the tool bar under it was never asked to paint that place.
  if (bar.visible != was.visible) {
    b->setVisible(bar.visible);
    if (bar.visible)
      b->raise();
    else
      nameForNextStart(b);
  }
  if (bar.visible) b->repaint();
}

void nameForNextStart(QProgressBar* bar) {
  // A piece of work shows the bar asking to wait before it has anything to count (a game
  // shows its minutes at once and names the bar itself): so named already, the bar is told by
  // its showing alone, and named only with the result, not once more with the words it shows
  // with. Hidden, it is met by no reader meanwhile.
  setReaderName(bar, copying::waitCaption());
}

void ToolBarRender::setGameButtonHighlight(bool game) {
  if (QWidget* b = control(ToolBarItem::gameButton)) {
    // During a game the button's text takes the desktop's highlight colour, as dark or
    // light as the button's face needs.
    const QColor face = b->palette().color(QPalette::Button);
    const QColor c =
        game ? readableOn(QApplication::palette().color(QPalette::Highlight), {face}) : readableOn(Qt::black, {face});
    setTextColour(b, c);
  }
}

}  // namespace kv
