#include "stemgame/frmsarnol.h"

#include "boxes/boxes.h"
#include "controls/accessiblelist.h"
#include "controls/announce.h"
#include "controls/cframe.h"
#include "controls/cgradient.h"
#include "controls/clstextbox.h"
#include "controls/fixedcolours.h"
#include "controls/qlprogressbar.h"
#include "controls/readablecolours.h"
#include "controls/syscolor.h"
#include "controls/vberror.h"
#include "core/buttonkeys.h"
#include "core/tabfocus.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/lockwindow.h"
#include "platform/log.h"
#include "platform/programexit.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "stemgame/csplitter.h"
#include "stemgame/frmstammoptions.h"
#include "stemgame/inputbox.h"
#include "stemgame/sarnolparts.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamestate.h"
#include "stemgame/stemmarking.h"
#include "ui_frmsarnol.h"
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
using sarnol::info;
using sarnol::px;
const QString kRightClickTip = QString::fromUtf8("Rechtsklick: Menü zeigen");
const QString kList1Tip = QString::fromUtf8(
    "Du kannst Wörter an einen bestimmten Platz im Textfenster ziehen. Setze zuerst den Cursor in "
    "eine neue Zeile");

QRect pxRect(int l, int t, int w, int h) { return QRect(px(l), px(t), px(w), px(h)); }

void colours(QWidget* w, qint32 back, qint32 fore) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, toQColor(back));
  p.setColor(QPalette::Window, toQColor(back));
  w->setPalette(p);
  setTextColour(w, readableOn(toQColor(fore), {toQColor(back)}));
  w->setAutoFillBackground(true);
}

}  // namespace

FrmSarnol::FrmSarnol(StemGame& game, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      game_(game),
      ui_(std::make_unique<Ui::FrmSarnolLayout>()) {
  setObjectName(QStringLiteral("FrmSarnol"));
  setWindowTitle(QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  setAccessibleName(windowTitle());
  setFixedSize(px(11835), px(7995));
  // The modes first: the result lists show the sets the mode keeps.
  mode_ = new StemGameMode(game_.state(), this);
  timed_ = new TimedGame(game_.state(), this);
  build();
  Form_Load();
  game_.windowCreated(this);
}

FrmSarnol::~FrmSarnol() {
  keepChangedText();
  Form_Unload();
}  // ui_ goes after its widgets

void FrmSarnol::build() {
  ui_->setupUi(this);
  for (int k = 0; k < 6; ++k) {
    optFilltype_[k] = findChild<QRadioButton*>(QStringLiteral("OptFilltype%1").arg(k));
    optFilltype_[k]->setObjectName(QStringLiteral("OptFilltype(%1)").arg(k));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblFilltype%1").arg(k)))
      l->setObjectName(QStringLiteral("LblFilltype(%1)").arg(k));
  }
  // Light whatever the desktop's scheme, its texts dark with it.
  setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25));  // the window's design font
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(Qt::white);
  CGradient::windowBackground().Draw(background_);
  fixColours(this, toQColor(CGradient::windowBackground().Color1()));
  for (QGroupBox* g : findChildren<QGroupBox*>()) g->setAttribute(Qt::WA_TranslucentBackground);
  for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TranslucentBackground);
  // A button the form names keeps its name (two read "Löschen" and clear different things);
  // the others are named by their caption on one line.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->accessibleName().isEmpty()) b->setAccessibleName(QString(b->text()).replace(u'\n', u' '));
  const auto font = [this](const char* name, const char* family, double size, bool bold = false) {
    findChild<QWidget*>(QLatin1String(name))->setFont(mappedFont(QLatin1String(family), size, bold));
  };
  for (const char* small : {"LblFilltype(5)", "Command7", "Command12", "Command11", "Command14", "cmdResetColors"})
    font(small, "MS Sans Serif", 6.75);
  font("Check8", "MS Sans Serif", 7);
  font("Check7", "MS Sans Serif", 12, true);
  font("Text1", "Arial", 14.25);
  font("Label3", "MS Sans Serif", 8.25, true);
  font("Label14", "MS Sans Serif", 8.25, true);
  font("Label13", "Arial", 15.75, true);
  font("Label8", "Arial", 20.25);
  font("Label9", "Arial", 12, true);
  font("Command6", "MS Sans Serif", 7.5);

  buildWordSources();
  buildTextPanel();
  buildResults();
  // The keyboard's order, panel by panel from the left, each from the top: the word sources
  // and the word list, the text and the buttons under it (a stack at a time), the answer and
  // the result lists, "Abbrechen" last.
  QWidget* const order[] = {optFilltype_[0], optFilltype_[1], optFilltype_[2],
                            optFilltype_[3], optFilltype_[4], optFilltype_[5],
                            ui_->Command3,   ui_->Command15,  ui_->Command9,
                            ui_->Command13,  list1View_,      text3_,
                            ui_->Command7,   ui_->Command14,  ui_->Command12,
                            ui_->Command11,  ui_->Command5,   check8_,
                            cboWordLen_,     tilvexView_,     rtf_,
                            check1_,         cmdResetColors_, command8_,
                            ui_->Command16,  command4_,       check7_,
                            command10_,      text1_,          rtfResponse_,
                            check5_,         foundView_,      falseView_,
                            check3_,         check4_,         ui_->Command1,
                            ui_->Command2,   ui_->Command6};
  for (size_t k = 0; k + 1 < std::size(order); ++k) setTabOrder(order[k], order[k + 1]);
  // Tab leaves the text box (a tab in a text of stems is never wanted); keys in it and in the
  // stem list reach the window first.
  rtf_->setTabChangesFocus(true);
  rtf_->installEventFilter(this);
  tilvexView_->installEventFilter(this);
  // Captions in a font that lets every line show whole (the mapped font runs wider than the
  // one the buttons were drawn for).
  for (QPushButton* b : findChildren<QPushButton*>()) b->setFont(fittedFont(b->font(), b->text(), b->width() - 6));

  readOnPicture(this, background_);

  prefixlist_.addAll(FixedPrefixes());
  suffixlist_.addAll(FixedSuffixes());
}

void FrmSarnol::buildWordSources() {
  label16_ = ui_->Label16;
  connect(ui_->Command3, &QPushButton::clicked, this, &FrmSarnol::insertWords);
  connect(ui_->Command15, &QPushButton::clicked, this, &FrmSarnol::clearKobrelWordList);
  connect(ui_->Command9, &QPushButton::clicked, this, &FrmSarnol::ShuffleAllWords);
  connect(ui_->Command13, &QPushButton::clicked, this, &FrmSarnol::clearWordList);

  list1View_ = new WordSetView(&list1_, this);
  list1View_->setObjectName(QStringLiteral("List1"));
  list1View_->setAccessibleName(QString::fromUtf8("Wörter"));
  list1View_->setGeometry(10, 202, 134, 146);
  list1View_->setSelectionMode(QAbstractItemView::MultiSelection);
  list1View_->setUniformItemSizes(true);
  list1View_->setVisible(true);
  list1View_->viewport()->installEventFilter(this);
  list1View_->setToolTip(kList1Tip);

  text3_ = ui_->Text3;
  connect(ui_->Command7, &QPushButton::clicked, this, &FrmSarnol::selectRandomWords);
  connect(ui_->Command14, &QPushButton::clicked, this, &FrmSarnol::clearWordSelection);
  connect(ui_->Command12, &QPushButton::clicked, this, &FrmSarnol::selectedWordsToText);
  connect(ui_->Command11, &QPushButton::clicked, this, &FrmSarnol::allWordsToText);
  text4_ = ui_->Text4;
  text4_->hide();
  connect(ui_->Command5, &QPushButton::clicked, this, &FrmSarnol::chooseTextFile);
  check8_ = ui_->Check8;
  cboWordLen_ = ui_->cboWordLen;
  readComboBoxByName(cboWordLen_);
  for (int k = 0; k <= 30; ++k) cboWordLen_->addItem(QString::number(k));
}

void FrmSarnol::buildTextPanel() {
  picSplitMain_ = ui_->picSplitMain;
  picSplitMain_->installEventFilter(this);
  picSplitMain_->setMouseTracking(true);
  picture1_ = ui_->Picture1;
  picture1_->installEventFilter(this);
  stemLabel_ = ui_->LblWortstamm;
  tilvexView_ = new WordSetView(&tilvexlist_, picture1_);
  tilvexView_->setObjectName(QStringLiteral("tilvexlist"));
  tilvexView_->setAccessibleName(QStringLiteral("Wortstamm"));
  tilvexView_->setSelectionMode(QAbstractItemView::MultiSelection);
  tilvexView_->setUniformItemSizes(true);
  tilvexView_->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
  colours(tilvexView_, kRed, kWhite);
  tilvexView_->setVisible(true);
  tilvexView_->viewport()->installEventFilter(this);
  tilvexView_->setToolTip(kRightClickTip);

  rtf_ = new RtfEdit(picSplitMain_);
  rtf_->setObjectName(QStringLiteral("RTF"));
  rtf_->setAccessibleName(QStringLiteral("Text"));
  rtf_->setGeometry(pxRect(1215, 0, 3210, 6360));
  rtf_->setToolTip(kRightClickTip);
  text_ = new QTextDocument(this);
  text_->setUndoRedoEnabled(false);
  rtf_->setDocument(text_);
  connect(text_, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if ((removed > 0 || added > 0) && rtf_->handlingUserInput()) textChangedByUser_ = true;
  });
  marks_ = new StemMarks(text_, kRed, this);
  marks_->setDrawnOnDemand(true);
  rtf_->viewport()->installEventFilter(this);
  connect(rtf_, &RtfEdit::mouseDown, this, [this](Qt::MouseButton b, const QPoint& at) {
    rtf_->setCursorWidth(0);  // the mouse's learner selects and sees no caret
    if (b == Qt::RightButton) showDocumentMenu(at);
  });
  connect(rtf_, &RtfEdit::mouseUp, this, [this](Qt::MouseButton) {
    if (optAuto_->isChecked()) HighLightSelection(kRed, false);
  });

  check1_ = ui_->Check1;
  connect(check1_, &QPushButton::toggled, this, &FrmSarnol::showStemList);
  cmdResetColors_ = ui_->cmdResetColors;
  connect(cmdResetColors_, &QPushButton::clicked, this, &FrmSarnol::resetColours);
  command8_ = ui_->Command8;
  connect(command8_, &QPushButton::clicked, this, &FrmSarnol::searchStem);
  connect(ui_->Command16, &QPushButton::clicked, this, [this] { game_.options()->open(this); });
  command4_ = ui_->Command4;
  connect(command4_, &QPushButton::clicked, this, &FrmSarnol::clearText);
  check7_ = ui_->Check7;
  setTextColour(check7_, readableOn(toQColor(kRed), {check7_->palette().color(QPalette::Button)}));
  connect(check7_, &QPushButton::pressed, this, &FrmSarnol::checkSelectionPressed);
  command10_ = ui_->Command10;
  command10_->setIcon(QIcon(QStringLiteral(":/menu/11.png")));
  command10_->setIconSize(QSize(32, 32));
  command10_->installEventFilter(this);
  connect(command10_, &QPushButton::clicked, this, &FrmSarnol::startOrEndGame);

  optAuto_ = ui_->OptAutoHighlight;
  optManual_ = ui_->OptManualHighlight;
  optManual_->setChecked(true);
  ui_->Picture3->hide();

  mnuRTF_ = new QMenu(QStringLiteral("Test"), this);
  mnuRTF_->setObjectName(QStringLiteral("mnuRTF"));
  QAction* check = mnuRTF_->addAction(QStringLiteral("Wortkontrolle"), this, &FrmSarnol::checkWord);
  check->setObjectName(QStringLiteral("mnuCheckWord"));
  mnuRTF_->addSeparator();
  QAction* print = mnuRTF_->addAction(QStringLiteral("Text drucken"), this, &FrmSarnol::printText);
  print->setObjectName(QStringLiteral("mnuPrintRTF"));
  mnuTilvexList_ = new QMenu(QStringLiteral("Test2"), this);
  mnuTilvexList_->setObjectName(QStringLiteral("mnuTilvexList"));
  QAction* search = mnuTilvexList_->addAction(QStringLiteral("Suche"), this, &FrmSarnol::searchSelectedStems);
  search->setObjectName(QStringLiteral("mnuSearch"));
}

void FrmSarnol::buildResults() {
  text1_ = ui_->Text1;
  colours(text1_, kRed, kWhite);
  image1_ = ui_->Image1;
  image1_->setPixmap(
      QPixmap(QStringLiteral(":/boxes/smiley.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  image1_->hide();
  rtfResponse_ = ui_->rtfResponse;

  picture2_ = ui_->Picture2;
  const auto resultList = [this](words::WordSet* set, const char* name, const char* caption, qint32 back, qint32 fore,
                                 int left) {
    auto* v = new WordSetView(set, picture2_);
    v->setObjectName(QLatin1String(name));
    v->setAccessibleName(QLatin1String(caption));
    v->setFont(mappedFont(QStringLiteral("Arial"), 14.25));
    colours(v, back, fore);
    v->setGeometry(pxRect(left, 405, 1335, 390));
    v->setVisible(true);
    return v;
  };
  foundView_ = resultList(&mode_->foundList(), "UserFoundTilvexList", "Richtig", kRed, kWhite, 1380);
  falseView_ = resultList(&mode_->falseList(), "UserFalseTilvexList", "Falsch", 0xC0C0C0, 0x8080FF, 2790);
  check5_ = ui_->Check5;
  connect(check5_, &QPushButton::toggled, this, &FrmSarnol::showLongResultLists);
  check3_ = ui_->Check3;
  check4_ = ui_->Check4;
  connect(check3_, &QPushButton::toggled, foundView_, &QWidget::setVisible);
  connect(check4_, &QPushButton::toggled, falseView_, &QWidget::setVisible);
  connect(ui_->Command1, &QPushButton::clicked, this, &FrmSarnol::clearFoundList);
  connect(ui_->Command2, &QPushButton::clicked, this, &FrmSarnol::clearFalseList);
  label3_ = ui_->Label3;
  label14_ = ui_->Label14;
  label13_ = ui_->Label13;
  label8_ = ui_->Label8;
  verdictSpeaker_ = makeSpeaker(this, QStringLiteral("Ansage"));
  wantTextColour(label8_, toQColor(kBlue));
  label13_->hide();
  label8_->hide();

  fillProgress_ = new qlProgressBar(this);
  fillProgress_->setObjectName(QStringLiteral("FillProgress"));
  fillProgress_->applyProgramLook();
  fillProgress_->setCaptionCustom(QStringLiteral("Bitte warten..."));
  fillProgress_->move(px(7100), px(7640));
  fillProgress_->hide();
  label9_ = ui_->Label9;
  fillProgress_->stackUnder(label9_);  // the "X" that stops a generation stands on the bar
  label9_->installEventFilter(this);
  label9_->hide();
  connect(ui_->Command6, &QPushButton::clicked, this, &QDialog::close);
}

void FrmSarnol::Form_Load() {
  Init();
  connect(mode_, &StemGameMode::viewChanged, this, qOverload<const StemGameView&>(&FrmSarnol::render));
  connect(mode_, &StemGameMode::checkViewChanged, this, qOverload<const StemCheckView&>(&FrmSarnol::render));
  render(mode_->checkView());
  connect(timed_, &TimedGame::viewChanged, this, qOverload<const TimedGameView&>(&FrmSarnol::render));
  connect(timed_, &TimedGame::timeRanOut, this, &FrmSarnol::scoreGame);
  // A click on a button leaves the keyboard in the text box (or wherever it was); Tab reaches
  // every button.
  TabFocusButtons(this);
  textBox_ = new clsTextBox(this);
  textBox_->setPAllowColorChange(true);
  textBox_->Bind(text3_, &clsTextBox::Integer_Pos);
  cboWordLen_->setCurrentIndex(0);
  if (const auto tip = StoredStammNumber(QStringLiteral("SarnolShowTooltip")))
    applyToolTipSetting(*tip);
  else
    applyToolTipSetting(1);

  splitter_ = new cSplitter(this);
  splitter_->setOrientation(2);
  splitter_->setSplitterSize(2);
  splitter_->setFullDrag(true);
  splitter_->setProportion(0);
  splitter_->setKeepProportion(true);
  splitter_->setContainer(picSplitMain_);
  splitter_->Bind(picture1_, rtf_);
  splitter_->setMinimumSize(1, 1);
  splitter_->setMaximumSize(1, 80);
  splitter_->Resize();

  const auto showLists =
      vb::toBool(settingsarea::get(QStringLiteral("Settings"), QStringLiteral("SarnolShowLists"), QStringLiteral("0")));
  picture2_->setVisible(showLists.value_or(false));
  optFilltype_[0]->setChecked(true);
  rtf_->setCursorWidth(0);  // the caret stays hidden: the learner selects, never types blind
  loaded_ = true;
}

void FrmSarnol::Form_Unload() {
  // Closing during a game ends it without a best-list check; the options must not stay
  // locked for the rest of the run.
  if (timed_) timed_->close();
  if (mode_) mode_->close();
  game_.options()->frame1()->setEnabled(true);
}

void FrmSarnol::keepChangedText() {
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

void FrmSarnol::closeEvent(QCloseEvent* e) {
  // The program ending unasked asks nothing: the text is kept as the window goes.
  if (!closing_ && !endingNow() && !mayDiscardText()) {
    e->ignore();
    return;
  }
  closing_ = true;
  mode_->close();
  QDialog::closeEvent(e);
}

void FrmSarnol::done(int r) {
  closing_ = true;
  mode_->close();
  Form_Unload();
  QDialog::done(r);
}

// Esc closes the window as its close box does (asking first about a text the user changed);
// while a word generation runs it stops that, as its "X" does. In the number box Esc only
// puts back the number the box had.
void FrmSarnol::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(e);
    return;
  }
  e->accept();
  if (focusWidget() == text3_) return;
  if (label9_->isVisible())
    stopGeneration();
  else
    close();
}

void FrmSarnol::showDocumentMenu(const QPoint& at) {
  if (!gameRunning()) mnuRTF_->popup(at);
}

void FrmSarnol::showStemListMenu(const QPoint& at) {
  // The list's selection stays as it is: the menu searches the selected stems.
  if (tilvexlist_.count() > 0) mnuTilvexList_->popup(at);
}

bool FrmSarnol::documentKey(QKeyEvent* e) {
  if (isMenuKey(e)) {
    showDocumentMenu(rtf_->viewport()->mapToGlobal(rtf_->cursorRect().bottomLeft()));
    return true;
  }
  // In the game the check follows each selection the mouse ends; from the keyboard, Return
  // ends it.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && optAuto_->isChecked() && rtf_->isReadOnly()) {
    if (!e->isAutoRepeat()) HighLightSelection(kRed, false);
    return true;
  }
  // A learner who moves through the text by keys sees where the caret stands.
  rtf_->setCursorWidth(1);
  return false;
}

void FrmSarnol::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

bool FrmSarnol::eventFilter(QObject* o, QEvent* e) {
  if (rtf_ && o == rtf_->viewport() && e->type() == QEvent::Paint) {
    // The marks of the lines about to be painted, where a large change left them to the box.
    const QRect r = static_cast<QPaintEvent*>(e)->rect();
    marks_->drawLines(rtf_->cursorForPosition(r.topLeft()).block(), rtf_->cursorForPosition(r.bottomLeft()).block());
    return false;
  }
  if (o == picSplitMain_ && splitter_) {
    if (e->type() == QEvent::Resize) {
      splitter_->Resize();
      return false;
    }
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    const int button = t == QEvent::MouseMove ? 0 : (me->button() == Qt::LeftButton ? 1 : 2);
    switch (t) {
      case QEvent::MouseButtonPress:
        splitter_->MouseDown(button, 0, int(me->position().x()), int(me->position().y()));
        break;
      case QEvent::MouseMove:
        splitter_->MouseMove(button, 0, int(me->position().x()), int(me->position().y()));
        break;
      case QEvent::MouseButtonRelease:
        splitter_->MouseUp(button, 0, int(me->position().x()), int(me->position().y()));
        break;
      default:
        break;
    }
    return false;
  }
  if (o == picture1_ && e->type() == QEvent::Resize) {
    layoutStemPanel();
    return false;
  }
  if (o == label9_ && e->type() == QEvent::MouseButtonPress) {
    stopGeneration();
    return true;
  }
  // The right button on Command10, or the context-menu key or Shift+F10 on it, shows the
  // best list.
  const bool menuKey = isMenuKey(e);
  if (o == command10_ &&
      ((e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) ||
       menuKey)) {
    showBestList();
    return true;
  }
  if (tilvexView_ && o == tilvexView_->viewport() && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    showStemListMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  }
  if (o == tilvexView_ && menuKey) {
    showStemListMenu(keyMenuPoint(tilvexView_));
    return true;
  }
  if (o == rtf_ && e->type() == QEvent::KeyPress) return documentKey(static_cast<QKeyEvent*>(e));
  if (o == rtf_ && e->type() == QEvent::FocusIn) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) rtf_->setCursorWidth(1);
    return false;
  }
  // In the game the box is read-only: its text is still selected by keys, as by the mouse.
  if (o == rtf_ && e->type() == QEvent::ReadOnlyChange && rtf_->isReadOnly()) {
    rtf_->setTextInteractionFlags(rtf_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    return false;
  }
  if (list1View_ && o == list1View_->viewport() &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
      dragStart_ = me->position().toPoint();
    } else if (e->type() == QEvent::MouseMove && (me->buttons() & Qt::LeftButton) &&
               (me->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
      const QModelIndex current = list1View_->currentIndex();
      if (current.isValid()) {
        auto* drag = new QDrag(list1View_);
        auto* mime = new QMimeData;
        mime->setText(list1_.at(current.row()));
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return true;
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void FrmSarnol::layoutStemPanel() {
  const int w = picture1_->width(), h = picture1_->height();
  stemLabel_->setGeometry(0, 0, w, 18);
  tilvexView_->setGeometry(0, 19, w, qMax(0, h - 19));
  // The closed panel (a pixel wide) is no stop for Tab.
  tilvexView_->setFocusPolicy(w > 8 ? Qt::StrongFocus : Qt::ClickFocus);
}

// --- lookups --------------------------------------------------------------------------------

bool FrmSarnol::ChkForDuplicates(const QString& s) const { return !s.isEmpty() && tilvexlist_.findExact(s) >= 0; }
bool FrmSarnol::isPrefixListed(const QString& s) const { return !s.isEmpty() && prefixlist_.findExact(s) >= 0; }
bool FrmSarnol::isSuffixListed(const QString& s) const { return !s.isEmpty() && suffixlist_.findExact(s) >= 0; }

// --- panel buttons ----------------------------------------------------------------------------

void FrmSarnol::showStemList(bool pressed) {
  try {
    splitter_->setProportion(pressed ? 25 : 0);
  } catch (const VbError&) {
    return;
  }
  check1_->setText(pressed ? QStringLiteral("<") : QStringLiteral(">"));
}

void FrmSarnol::showLongResultLists(bool pressed) {
  const int h = px(pressed ? 2700 : 420);
  for (QWidget* v : {static_cast<QWidget*>(foundView_), static_cast<QWidget*>(falseView_)}) v->resize(v->width(), h);
}

void FrmSarnol::setCheckMode(bool automatic) {
  optAuto_->setChecked(automatic);
  optManual_->setChecked(!automatic);
  check7_->setVisible(!automatic);
}

void FrmSarnol::checkSelectionPressed() {
  if (!rtf_->textCursor().hasSelection()) {
    info(QStringLiteral("Bitte markiere erst einen Wortstamm!"));
    // The box took the button's release: the button comes up again by itself (no click
    // follows, so it is not checked either).
    check7_->setDown(false);
    return;
  }
  check7_->repaint();  // the pressed button is drawn before the check runs
  HighLightSelection(kRed, false);
}

void FrmSarnol::setResultsPanelVisible(bool on) { picture2_->setVisible(on); }

// 1 shows the designed tips, 0 none; any other value keeps what the boxes have.
void FrmSarnol::applyToolTipSetting(int value) {
  if (value != 0 && value != 1) return;
  rtf_->setToolTip(value ? kRightClickTip : QString());
  tilvexView_->setToolTip(value ? kRightClickTip : QString());
  list1View_->setToolTip(value ? kList1Tip : QString());
}

// --- the stem check ---------------------------------------------------------------------------

StemLookups FrmSarnol::lookups() const {
  StemLookups l;
  l.isStem = [this](const QString& s) { return ChkForDuplicates(s); };
  l.isPrefix = [this](const QString& s) { return isPrefixListed(s); };
  l.isSuffix = [this](const QString& s) { return isSuffixListed(s); };
  l.inLexicon = [this](const QString& s) { return In_Lexicon(game_.words(), s); };
  return l;
}

StemCheckOptions FrmSarnol::checkOptions() const {
  StemCheckOptions o;
  frmStammOptions* opt = game_.options();
  o.showNoDup = opt->showNoDup();
  o.showFalse = opt->showFalse();
  o.soundLive = opt->useSounds();
  o.soundStored = StoredStammNumber(QStringLiteral("SarnolUseSounds")).value_or(1) == 1;
  return o;
}

void FrmSarnol::HighLightSelection(quint32 colour, bool noLock) {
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
    QTextCursor back(rtf_->document());
    back.setPosition(s);
    rtf_->setTextCursor(back);
  }
}

void FrmSarnol::resetColours() {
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

void FrmSarnol::Locate_and_Higlight(const QString& stem) { LocateStems({stem}); }

void FrmSarnol::LocateStems(const QStringList& stems) {
  if (stems.isEmpty()) return;
  LockWindow lock(rtf_);
  colours(rtf_, kWhite, kBlack);
  const std::vector<TextRange> found = mode_->searchStems(text_->toPlainText(), stems, lookups(), checkOptions());
  if (found.empty()) return;
  marks_->add(found);
  rtf_->viewport()->update();
  rtf_->setCursorWidth(0);
}

void FrmSarnol::searchStem() {
  if (rtf_->toPlainText().isEmpty()) {
    info(QStringLiteral("Der Text ist leer"));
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

void FrmSarnol::searchSelectedStems() {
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

void FrmSarnol::checkWord() {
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

void FrmSarnol::stopGeneration() { mode_->stopClicked(); }

void FrmSarnol::render(const StemCheckView& v) {
  label3_->setText(QString::number(v.found));
  label8_->setText(label3_->text());
  label14_->setText(QString::number(v.wrong));
  // A reader hears a count by its meaning, not as a bare number.
  label3_->setAccessibleName(QStringLiteral("Richtig: %1").arg(v.found));
  label8_->setAccessibleName(QStringLiteral("Punkte: %1").arg(v.found));
  label14_->setAccessibleName(QStringLiteral("Falsch: %1").arg(v.wrong));
  text1_->setText(v.stem);
  image1_->setVisible(v.smiley);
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

void FrmSarnol::render(const StemGameView& v) {
  try {
    fillProgress_->setMax(v.progressMax);
    fillProgress_->setValue(v.progressValue);
  } catch (const VbError&) {
  }
  fillProgress_->setCaptionCustom(v.progressCaption);
  fillProgress_->setVisible(v.progressVisible);
  label9_->setVisible(v.stopVisible);
  if (v.busy != busyShown_) {
    busyShown_ = v.busy;
    if (v.busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
}

}  // namespace kv::stemgame
