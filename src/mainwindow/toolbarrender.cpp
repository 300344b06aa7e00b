#include "mainwindow/toolbarrender.h"

#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "platform/log.h"
#include "platform/ownedchild.h"
#include "platform/vb.h"
#include "words/gameport.h"
#include "words/wordsui.h"

#include <QApplication>
#include <QLabel>

namespace kv {

ToolBarRender::ToolBarRender(QWidget& window, std::function<bool()> gameRunning)
    : QObject(&window), w_(&window), gameRunning_(std::move(gameRunning)), shown_(toolBarView(ToolBarModes{})) {}

ToolBarRender& toolBarRenderOf(MainWindow& w) {
  if (ToolBarRender* r = ownedChild<ToolBarRender>(w)) return *r;
  // The games are read through the window's board, which outlives the window's children.
  return *new ToolBarRender(w, [&ports = w.ports()] { return ports.games->running(); });
}

void followWordsUi(ToolBarRender& render, WordsUi& words) {
  QObject::connect(&words.checkMode(), &words::WordCheckMode::viewChanged, &render, &ToolBarRender::checkChanged,
                   Qt::UniqueConnection);
  QObject::connect(&words, &WordsUi::toolBarViewChanged, &render, &ToolBarRender::wordsChanged, Qt::UniqueConnection);
}

void logPreparingLock(bool enable) {
  log::Scope("ToggleButtonsOnPreparing").enter(QStringLiteral(". Enable: ") + vb::boolText(enable));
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

void ToolBarRender::wordsChanged(const WordsToolBarView& view) {
  modes_.words = view;
  render();
}

void ToolBarRender::allStemsChanged(bool ticked) {
  modes_.allStemsHoldCount = ticked;
  render();
}

QWidget* ToolBarRender::find(const QString& name) const { return w_ ? w_->findChild<QWidget*>(name) : nullptr; }

void ToolBarRender::render() {
  if (!w_) return;
  modes_.gameRunning = gameRunning_ && gameRunning_();
  if (toolbar::stemControlsGivenBack(rendered_, modes_)) modes_.allStemsHoldCount = false;
  rendered_ = modes_;
  const ToolBarView v = toolBarView(modes_);
  const ToolBarView was = std::exchange(shown_, v);
  for (size_t i = 0; i < v.controls.size(); ++i) {
    const ToolBarControl& c = v.controls[i];
    const ToolBarControl& before = was.controls[i];
    QWidget* x = (c == before) ? nullptr : find(c.control);
    if (!x) continue;
    if (c.visible != before.visible) {
      x->setVisible(*c.visible);
      if (*c.visible && c.onTop) x->raise();
    }
    if (c.enabled != before.enabled) x->setEnabled(*c.enabled);
  }
  // The counter's text is set again as it shows: the window was built with a sample text.
  const ToolBarControl* counter = v.control(QStringLiteral("Label1"));
  const bool counterShown =
      counter->visible.value_or(false) && counter->visible != was.control(QStringLiteral("Label1"))->visible;
  if (v.collectedCount != was.collectedCount || counterShown)
    if (auto* l = qobject_cast<QLabel*>(find(QStringLiteral("Label1")))) {
      l->setText(v.collectedCount);
      // The name a reader hears carries the count; naming the label tells it of the change.
      l->setAccessibleName(QStringLiteral("Richtige Wörter: %1").arg(v.collectedCount));
    }
  auto setTip = [this](const char* name, const QString& tip) {
    if (QWidget* x = find(QLatin1String(name))) {
      x->setToolTip(tip);
      x->setAccessibleName(tip);
    }
  };
  if (v.gameButtonTip != was.gameButtonTip) setTip("Check3", v.gameButtonTip);
  if (v.checkButtonTip != was.checkButtonTip) setTip("Command2", v.checkButtonTip);
  if (v.gameButtonHighlight != was.gameButtonHighlight) setGameButtonHighlight(v.gameButtonHighlight);
  if (v.copyButtonTip != was.copyButtonTip) setTip("Check4", v.copyButtonTip);
  if (v.dictionaryButtonTip != was.dictionaryButtonTip && !v.dictionaryButtonTip.isEmpty())
    if (QWidget* b = find(QStringLiteral("Command3"))) b->setToolTip(v.dictionaryButtonTip);
  if (v.copyButtonColour != was.copyButtonColour)
    if (QWidget* b = find(QStringLiteral("Check4"))) {
      QPalette p = b->palette();
      p.setColor(QPalette::ButtonText, paintColor(qint32(v.copyButtonColour)));
      b->setPalette(p);
    }
}

void ToolBarRender::setGameButtonHighlight(bool game) {
  if (QWidget* b = find(QStringLiteral("Check3"))) {
    // During a game the button's text takes the desktop's highlight colour, as dark or
    // light as the button's face needs.
    const QColor face = b->palette().color(QPalette::Button);
    const QColor c =
        game ? readableOn(QApplication::palette().color(QPalette::Highlight), {face}) : readableOn(Qt::black, {face});
    setTextColour(b, c);
  }
}

}  // namespace kv
