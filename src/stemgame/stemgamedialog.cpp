#include "stemgame/stemgamedialog.h"

#include "boxes/boxes.h"
#include "controls/accessiblelist.h"
#include "controls/announce.h"
#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/inputfields.h"
#include "controls/progressbar.h"
#include "controls/readablecolours.h"
#include "controls/runtimeframe.h"
#include "controls/syscolor.h"
#include "controls/vberror.h"
#include "core/buttonkeys.h"
#include "core/tabfocus.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/lockwindow.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "stemgame/inputbox.h"
#include "stemgame/panelsplitter.h"
#include "stemgame/sarnolparts.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgameoptionsdialog.h"
#include "stemgame/stemgamestate.h"
#include "stemgame/stemmarking.h"
#include "ui_stemgamedialog.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kv::stemgame {

namespace {
// A change of every line lays the text out afresh from the top. The line at the top of the box
// stays there: the text is laid out down to it at once (the rest follows while the program
// waits), and the box is scrolled back to it.
class KeepTopLine {
 public:
  explicit KeepTopLine(QTextEdit* box)
      : box_(box),
        block_(box->cursorForPosition(QPoint(0, 0)).block()),
        inBlock_(box->verticalScrollBar()->value() - top()) {}
  ~KeepTopLine() {
    if (!block_.isValid() || box_->document()->isEmpty()) return;
    // The same lines as before, so the same place: once the whole text is laid out again the
    // box's range reaches at least as far as it did.
    const int y = qRound(top() + inBlock_);
    QScrollBar* bar = box_->verticalScrollBar();
    if (bar->maximum() < y) bar->setMaximum(y);
    bar->setValue(y);
  }
  KeepTopLine(const KeepTopLine&) = delete;
  KeepTopLine& operator=(const KeepTopLine&) = delete;

 private:
  qreal top() const { return box_->document()->documentLayout()->blockBoundingRect(block_).top(); }
  QTextEdit* box_;
  QTextBlock block_;
  qreal inBlock_;
};
using sarnol::colours;
using sarnol::info;
using sarnol::kList1Tip;
using sarnol::kRightClickTip;
using sarnol::px;
}  // namespace

void StemGameDialog::load() {
  loadChosenStemList();
  connect(mode_, &StemGameMode::viewChanged, this, qOverload<const StemGameView&>(&StemGameDialog::render));
  connect(mode_, &StemGameMode::checkViewChanged, this, qOverload<const StemCheckView&>(&StemGameDialog::render));
  render(mode_->checkView());
  connect(timed_, &TimedGame::viewChanged, this, qOverload<const TimedGameView&>(&StemGameDialog::render));
  connect(timed_, &TimedGame::timeRanOut, this, &StemGameDialog::scoreGame);
  // A click on a button leaves the keyboard in the text box (or wherever it was); Tab reaches
  // every button.
  TabFocusButtons(this);
  textBox_ = new InputFields(this);
  textBox_->setPAllowColorChange(true);
  textBox_->Bind(c_.pickCountBox, &InputFields::Integer_Pos);
  wordLengthBox_->setCurrentIndex(0);
  if (const auto tip = StoredStammNumber(QStringLiteral("SarnolShowTooltip")))
    applyToolTipSetting(*tip);
  else
    applyToolTipSetting(1);

  splitter_ = new PanelSplitter(this);
  splitter_->setOrientation(2);
  splitter_->setSplitterSize(2);
  splitter_->setFullDrag(true);
  splitter_->setProportion(0);
  splitter_->setKeepProportion(true);
  splitter_->setContainer(splitPanel_);
  splitter_->Bind(c_.stemPanel, rtf_);
  splitter_->setMinimumSize(1, 1);
  splitter_->setMaximumSize(1, 80);
  splitter_->Resize();

  const auto showLists = convert::toBool(
      settingsarea::get(QStringLiteral("Settings"), QStringLiteral("SarnolShowLists"), QStringLiteral("0")));
  c_.resultsPanel->setVisible(showLists.value_or(false));
  c_.sourceOptions[0]->setChecked(true);
  rtf_->setCursorWidth(0);  // the caret stays hidden: the learner selects, never types blind
  loaded_ = true;
}

void StemGameDialog::unload() {
  // Closing during a game ends it without a best-list check; the options must not stay
  // locked for the rest of the run.
  if (timed_) timed_->close();
  if (mode_) mode_->close();
  game_.options()->settingsFrame()->setEnabled(true);
}

void StemGameDialog::keepChangedText() {
  if (!endingNow() || !textChangedByUser_) return;
  // A name of its own for each end (the time to the second, then a count), so that an
  // earlier kept text is never overwritten.
  const QString stamp = clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString path = folders::userFile(QStringLiteral("stemgame-text-%1.txt").arg(stamp));
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folders::userFile(QStringLiteral("stemgame-text-%1-%2.txt").arg(stamp).arg(n));
  const fileio::WriteResult written = fileio::writeAtomic(path, text::encode(rtf_->toPlainText()));
  if (written) {
    textChangedByUser_ = false;
    log::write(QStringLiteral("Event: Changed stem-game text kept in ") + path);
  } else {
    log::write(QStringLiteral("Changed stem-game text could not be kept in ") + path + QStringLiteral(": ") +
               written.reason);
  }
}

void StemGameDialog::closeEvent(QCloseEvent* e) {
  // The program ending unasked asks nothing: the text is kept as the window goes.
  if (!closing_ && !endingNow() && !mayDiscardText()) {
    e->ignore();
    return;
  }
  closing_ = true;
  mode_->close();
  QDialog::closeEvent(e);
}

void StemGameDialog::done(int r) {
  closing_ = true;
  mode_->close();
  unload();
  QDialog::done(r);
}

// Esc closes the window as its close box does (asking first about a text the user changed);
// while a word generation runs it stops that, as its "X" does. In the number box Esc only
// puts back the number the box had.
void StemGameDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(e);
    return;
  }
  e->accept();
  if (focusWidget() == c_.pickCountBox) return;
  if (c_.stopGenerationX->isVisible())
    stopGeneration();
  else
    close();
}

void StemGameDialog::showDocumentMenu(const QPoint& at) {
  if (!gameRunning()) documentMenu_->popup(at);
}

void StemGameDialog::showStemListMenu(const QPoint& at) {
  // The list's selection stays as it is: the menu searches the selected stems.
  if (tilvexlist_.count() > 0) stemListMenu_->popup(at);
}

bool StemGameDialog::documentKey(QKeyEvent* e) {
  if (isMenuKey(e)) {
    showDocumentMenu(rtf_->viewport()->mapToGlobal(rtf_->cursorRect().bottomLeft()));
    return true;
  }
  // In the game the check follows each selection the mouse ends; from the keyboard, Return
  // ends it.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && autoOption_->isChecked() && rtf_->isReadOnly()) {
    if (!e->isAutoRepeat()) HighLightSelection(kRed, false);
    return true;
  }
  // A learner who moves through the text by keys sees where the caret stands.
  rtf_->setCursorWidth(1);
  return false;
}

void StemGameDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

bool StemGameDialog::splitterEvent(QEvent* e) {
  if (!splitter_) return false;
  const QEvent::Type t = e->type();
  if (t == QEvent::Resize) {
    splitter_->Resize();
    return false;
  }
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
  auto* me = static_cast<QMouseEvent*>(e);
  const int button = t == QEvent::MouseMove ? 0 : (me->button() == Qt::LeftButton ? 1 : 2);
  const int x = int(me->position().x()), y = int(me->position().y());
  if (t == QEvent::MouseButtonPress)
    splitter_->MouseDown(button, 0, x, y);
  else if (t == QEvent::MouseMove)
    splitter_->MouseMove(button, 0, x, y);
  else
    splitter_->MouseUp(button, 0, x, y);
  return false;
}

bool StemGameDialog::documentEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      return documentKey(static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn: {
      const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
      if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) rtf_->setCursorWidth(1);
      return false;
    }
    case QEvent::ReadOnlyChange:
      // In the game the box is read-only: its text is still selected by keys, as by the mouse.
      if (rtf_->isReadOnly())
        rtf_->setTextInteractionFlags(rtf_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
      return false;
    default:
      return false;
  }
}

bool StemGameDialog::dragWord(QEvent* e) {
  if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseMove) return false;
  auto* me = static_cast<QMouseEvent*>(e);
  if (e->type() == QEvent::MouseButtonPress) {
    if (me->button() == Qt::LeftButton) dragStart_ = me->position().toPoint();
    return false;
  }
  if (!(me->buttons() & Qt::LeftButton) ||
      (me->position().toPoint() - dragStart_).manhattanLength() < QApplication::startDragDistance())
    return false;
  const QModelIndex current = c_.wordListView->currentIndex();
  if (!current.isValid()) return false;
  auto* drag = new QDrag(c_.wordListView);
  auto* mime = new QMimeData;
  mime->setText(wordList_.at(current.row()));
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction);
  return true;
}

void StemGameDialog::layoutStemPanel() {
  const int w = c_.stemPanel->width(), h = c_.stemPanel->height();
  stemLabel_->setGeometry(0, 0, w, 18);
  tilvexView_->setGeometry(0, 19, w, qMax(0, h - 19));
  // The closed panel (a pixel wide) shows nothing: its list and heading are no stop for Tab, and
  // a reader is not told of them as the window opens. They show as the panel opens.
  const bool open = w > 8;
  tilvexView_->setFocusPolicy(open ? Qt::StrongFocus : Qt::ClickFocus);
  stemLabel_->setVisible(open);
  tilvexView_->setVisible(open);
}

// --- lookups --------------------------------------------------------------------------------

bool StemGameDialog::ChkForDuplicates(const QString& s) const { return !s.isEmpty() && tilvexlist_.findExact(s) >= 0; }
bool StemGameDialog::isPrefixListed(const QString& s) const { return !s.isEmpty() && prefixlist_.findExact(s) >= 0; }
bool StemGameDialog::isSuffixListed(const QString& s) const { return !s.isEmpty() && suffixlist_.findExact(s) >= 0; }

// --- panel buttons ----------------------------------------------------------------------------

void StemGameDialog::showStemList(bool pressed) {
  try {
    splitter_->setProportion(pressed ? 25 : 0);
  } catch (const VbError&) {
    return;
  }
  c_.showStemListButton->setText(pressed ? QStringLiteral("<") : QStringLiteral(">"));
}

void StemGameDialog::showLongResultLists(bool pressed) {
  const int h = px(pressed ? 2700 : 420);
  for (QWidget* v : {static_cast<QWidget*>(foundView_), static_cast<QWidget*>(falseView_)}) v->resize(v->width(), h);
}

void StemGameDialog::setCheckMode(bool automatic) {
  autoOption_->setChecked(automatic);
  manualOption_->setChecked(!automatic);
  c_.checkStemButton->setVisible(!automatic);
}

void StemGameDialog::checkSelectionPressed() {
  if (!rtf_->textCursor().hasSelection()) {
    info(QStringLiteral("Bitte markiere erst einen Wortstamm!"));
    // The box took the button's release: the button comes up again by itself (no click
    // follows, so it is not checked either).
    c_.checkStemButton->setDown(false);
    return;
  }
  c_.checkStemButton->repaint();  // the pressed button is drawn before the check runs
  HighLightSelection(kRed, false);
}

void StemGameDialog::setResultsPanelVisible(bool on) { c_.resultsPanel->setVisible(on); }

// 1 shows the designed tips, 0 none; any other value keeps what the boxes have.
void StemGameDialog::applyToolTipSetting(int value) {
  if (value != 0 && value != 1) return;
  rtf_->setToolTip(value ? kRightClickTip : QString());
  tilvexView_->setToolTip(value ? kRightClickTip : QString());
  c_.wordListView->setToolTip(value ? kList1Tip : QString());
}

// --- the stem check ---------------------------------------------------------------------------

StemLookups StemGameDialog::lookups() const {
  StemLookups l;
  l.isStem = [this](const QString& s) { return ChkForDuplicates(s); };
  l.isPrefix = [this](const QString& s) { return isPrefixListed(s); };
  l.isSuffix = [this](const QString& s) { return isSuffixListed(s); };
  l.inLexicon = [this](const QString& s) { return In_Lexicon(game_.words(), s); };
  return l;
}

StemCheckOptions StemGameDialog::checkOptions() const {
  StemCheckOptions o;
  StemGameOptionsDialog* opt = game_.options();
  o.showNoDup = opt->showNoDup();
  o.showFalse = opt->showFalse();
  o.soundLive = opt->useSounds();
  o.soundStored = StoredStammNumber(QStringLiteral("SarnolUseSounds")).value_or(1) == 1;
  return o;
}

void StemGameDialog::HighLightSelection(quint32 colour, bool noLock) {
  QTextCursor cur = rtf_->textCursor();
  if (!cur.hasSelection()) return;
  mode_->clearAnswer();
  if (colour != kRed) return;
  const int s = cur.selectionStart(), l = cur.selectionEnd() - cur.selectionStart();
  QString raw = cur.selectedText();
  raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")).replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  if (!mode_->checkSelection(raw, lookups(), checkOptions()).found()) return;
  {
    std::optional<LockWindow> lock;
    if (!noLock) lock.emplace(this);
    marks_->add({{s, l}});
    rtf_->viewport()->update();  // a mark painted over its line changes no line
    QTextCursor back(rtf_->document());
    back.setPosition(s);
    rtf_->setTextCursor(back);
  }
}

void StemGameDialog::resetColours() {
  LockWindow lock(rtf_);
  KeepTopLine keep(rtf_);
  {
    // Every line changes colour: laid out afresh once, not line by line while it changes.
    DeferredLayout deferred(text_);
    SetAllTextColour(text_, kBlack);
    RemoveHighlights(text_);
    marks_->clear();
  }
  QTextCursor c = rtf_->textCursor();
  c.clearSelection();
  rtf_->setTextCursor(c);
}

void StemGameDialog::Locate_and_Higlight(const QString& stem) { LocateStems({stem}); }

void StemGameDialog::LocateStems(const QStringList& stems) {
  if (stems.isEmpty()) return;
  LockWindow lock(rtf_);
  colours(rtf_, kWhite, kBlack);
  const std::vector<TextRange> found = mode_->searchStems(text_->toPlainText(), stems, lookups(), checkOptions());
  if (found.empty()) return;
  marks_->add(found);
  rtf_->viewport()->update();
  rtf_->setCursorWidth(0);
}

void StemGameDialog::searchStem() {
  if (rtf_->toPlainText().isEmpty()) {
    info(QStringLiteral("Der Text ist leer."));
    return;
  }
  const auto answer =
      InputBox(QString::fromUtf8("Bitte schreibe einen Wortstamm, den du im gesamten Text suchen möchtest"),
               QStringLiteral("Tilvex suchen"), QStringLiteral("wirk"), this);
  if (!answer || answer->isEmpty() || closing_) return;  // cancelled, or nothing typed
  if (ChkForDuplicates(*answer))
    Locate_and_Higlight(*answer);
  else
    info(*answer + QStringLiteral(" ist kein Wortstamm"));
}

void StemGameDialog::searchSelectedStems() {
  log::Scope("mnuSearch_Click", "Form FrmSarnol").enter();
  const QModelIndexList sel = tilvexView_->selectionModel()->selectedRows();
  if (sel.isEmpty()) return;
  std::vector<int> rows;
  for (const auto& i : sel) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  QStringList stems;
  for (int r : rows) stems << tilvexlist_.at(r);
  LocateStems(stems);
}

void StemGameDialog::checkWord() {
  const QTextCursor cur = rtf_->textCursor();
  if (!cur.hasSelection()) {
    info(QStringLiteral("Bitte Text markieren!"));
    return;
  }
  QString raw = cur.selectedText();
  raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  const QString word = text::trimBlanks(raw);
  if (In_Lexicon(game_.words(), word)) {
    ShowInfoBox(QStringLiteral("Das gesuchte Wort \r\n\"") + ProperCase(game_.words(), word) +
                    QStringLiteral("\"\r\nist richtig."),
                3, QStringLiteral("Richtig!"), QStringLiteral("INFO"));
  } else {
    ShowInfoBox(
        QStringLiteral("Das gesuchte Wort \r\n\"") + word + QString::fromUtf8("\"\r\n steht nicht im Wörterbuch."), 3,
        QStringLiteral("Wort nicht gefunden!"), QStringLiteral("INFO"));
  }
}

void StemGameDialog::stopGeneration() { mode_->stopClicked(); }

void StemGameDialog::render(const StemCheckView& v) {
  // A reader hears a count by its meaning, not as a bare number. The name goes first: a label
  // that has a name of its own tells nothing when its text changes, so a new count is one change
  // for a reader, and an unchanged one none.
  setReaderName(c_.foundCountLabel, QStringLiteral("Richtig: %1").arg(v.found));
  setReaderName(c_.pointsLabel, QStringLiteral("Punkte: %1").arg(v.found));
  setReaderName(c_.falseCountLabel, QStringLiteral("Falsch: %1").arg(v.wrong));
  c_.foundCountLabel->setText(QString::number(v.found));
  c_.pointsLabel->setText(c_.foundCountLabel->text());
  c_.falseCountLabel->setText(QString::number(v.wrong));
  c_.lastStemBox->setText(v.stem);
  c_.smiley->setVisible(v.smiley);
  if (answerShown_ && v.answer == *answerShown_) return;
  // The answer box is written afresh only when its answer changed: it keeps its place while
  // only the counts change.
  answerShown_ = v.answer;
  rtfResponse_->clear();
  QTextCursor c(rtfResponse_->document());
  for (const auto& p : v.answer) {
    QTextCharFormat f;
    f.setForeground(toQColor(qint32(p.colour)));
    QString t = p.text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(t, f);
  }
  // The verdict lands in fields without the focus: a reader hears it as the notice is heard.
  const QString verdict = rtfResponse_->toPlainText().simplified();
  if (!verdict.isEmpty())
    announce(verdictSpeaker_, v.stem.isEmpty() ? QStringLiteral("Ergebnis") : QStringLiteral("Wortstamm: ") + v.stem,
             verdict);
}

void StemGameDialog::render(const StemGameView& v) {
  try {
    fillProgress_->setMax(v.progressMax);
    fillProgress_->setValue(v.progressValue);
  } catch (const VbError&) {
  }
  fillProgress_->setCaptionCustom(v.progressCaption);
  fillProgress_->setVisible(v.progressVisible);
  c_.stopGenerationX->setVisible(v.stopVisible);
  if (v.busy != busyShown_) {
    busyShown_ = v.busy;
    if (v.busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
}

}  // namespace kv::stemgame
