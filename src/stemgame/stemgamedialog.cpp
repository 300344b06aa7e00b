// Old file name: frmsarnol.cpp.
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

StemGameDialog::StemGameDialog(StemGame& game, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      game_(game),
      ui_(std::make_unique<Ui::StemGameLayout>()) {
  setObjectName(QStringLiteral("FrmSarnol"));
  setWindowTitle(QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  setAccessibleName(windowTitle());
  setFixedSize(px(11835), px(7995));
  // The modes first: the result lists show the sets the mode keeps.
  mode_ = new StemGameMode(game_.state(), this);
  timed_ = new TimedGame(game_.state(), this);
  build();
  load();
  game_.windowCreated(this);
}

StemGameDialog::~StemGameDialog() {
  keepChangedText();
  unload();
}  // ui_ goes after its widgets

void StemGameDialog::bindControls() {
  Ui::StemGameLayout& ui = *ui_;
  QRadioButton* const sources[] = {ui.OptFilltype0, ui.OptFilltype1, ui.OptFilltype2,
                                   ui.OptFilltype3, ui.OptFilltype4, ui.OptFilltype5};
  std::copy(std::begin(sources), std::end(sources), sourceOptions_);
  dictionarySourceLabel_ = ui.Label16;
  insertButton_ = ui.Command3;
  clearKobrelButton_ = ui.Command15;
  shuffleButton_ = ui.Command9;
  clearWordListButton_ = ui.Command13;
  randomWordsButton_ = ui.Command7;
  clearSelectionButton_ = ui.Command14;
  selectedToTextButton_ = ui.Command12;
  allToTextButton_ = ui.Command11;
  openTextButton_ = ui.Command5;
  pickCountBox_ = ui.Text3;
  puzzleLengthBox_ = ui.Text4;
  splitIntoWordsBox_ = ui.Check8;
  wordLengthBox_ = ui.cboWordLen;
  splitPanel_ = ui.picSplitMain;
  stemPanel_ = ui.Picture1;
  stemLabel_ = ui.LblWortstamm;
  showStemListButton_ = ui.Check1;
  resetColoursButton_ = ui.cmdResetColors;
  searchButton_ = ui.Command8;
  optionsButton_ = ui.Command16;
  clearTextButton_ = ui.Command4;
  checkStemButton_ = ui.Check7;
  gameButton_ = ui.Command10;
  autoOption_ = ui.OptAutoHighlight;
  manualOption_ = ui.OptManualHighlight;
  lastStemBox_ = ui.Text1;
  smiley_ = ui.Image1;
  rtfResponse_ = ui.rtfResponse;
  resultsPanel_ = ui.Picture2;
  longListsButton_ = ui.Check5;
  showFoundButton_ = ui.Check3;
  showFalseButton_ = ui.Check4;
  clearFoundButton_ = ui.Command1;
  clearFalseButton_ = ui.Command2;
  foundCountLabel_ = ui.Label3;
  falseCountLabel_ = ui.Label14;
  pointsCaption_ = ui.Label13;
  pointsLabel_ = ui.Label8;
  stopGenerationX_ = ui.Label9;
  cancelButton_ = ui.Command6;
  // The word sources keep the names the rest of the program knows them by.
  QLabel* const sourceLabels[] = {ui.LblFilltype0, nullptr,         ui.LblFilltype2,
                                  ui.LblFilltype3, ui.LblFilltype4, ui.LblFilltype5};
  for (int k = 0; k < 6; ++k) {
    sourceOptions_[k]->setObjectName(QStringLiteral("OptFilltype(%1)").arg(k));
    if (sourceLabels[k]) sourceLabels[k]->setObjectName(QStringLiteral("LblFilltype(%1)").arg(k));
  }
  realWordsLabel_ = ui.LblFilltype5;
  ui.Picture3->hide();
}

void StemGameDialog::watch(QObject* watched, std::function<bool(QEvent*)> handle) {
  // One filter for each watched control, so each says what its own events do.
  class Watcher : public QObject {
   public:
    explicit Watcher(std::function<bool(QEvent*)> handle) : handle_(std::move(handle)) {}
    bool eventFilter(QObject*, QEvent* e) override { return handle_(e); }

   private:
    std::function<bool(QEvent*)> handle_;
  };
  watchers_.push_back(std::make_unique<Watcher>(std::move(handle)));
  watched->installEventFilter(watchers_.back().get());
}

void StemGameDialog::build() {
  ui_->setupUi(this);
  bindControls();
  // Light whatever the desktop's scheme, its texts dark with it.
  setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25));  // the window's design font
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(Qt::white);
  Gradient::windowBackground().Draw(background_);
  fixColours(this, toQColor(Gradient::windowBackground().Color1()));
  for (QGroupBox* g : findChildren<QGroupBox*>()) g->setAttribute(Qt::WA_TranslucentBackground);
  for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TranslucentBackground);
  // A button the form names keeps its name (two read "Löschen" and clear different things);
  // the others are named by their caption on one line.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->accessibleName().isEmpty()) b->setAccessibleName(QString(b->text()).replace(u'\n', u' '));
  const auto font = [](QWidget* w, const char* family, double size, bool bold = false) {
    w->setFont(mappedFont(QLatin1String(family), size, bold));
  };
  for (QWidget* small : {static_cast<QWidget*>(realWordsLabel_), static_cast<QWidget*>(randomWordsButton_),
                         static_cast<QWidget*>(selectedToTextButton_), static_cast<QWidget*>(allToTextButton_),
                         static_cast<QWidget*>(clearSelectionButton_), static_cast<QWidget*>(resetColoursButton_)})
    font(small, "MS Sans Serif", 6.75);
  font(splitIntoWordsBox_, "MS Sans Serif", 7);
  font(checkStemButton_, "MS Sans Serif", 12, true);
  font(lastStemBox_, "Arial", 14.25);
  font(foundCountLabel_, "MS Sans Serif", 8.25, true);
  font(falseCountLabel_, "MS Sans Serif", 8.25, true);
  font(pointsCaption_, "Arial", 15.75, true);
  font(pointsLabel_, "Arial", 20.25);
  font(stopGenerationX_, "Arial", 12, true);
  font(cancelButton_, "MS Sans Serif", 7.5);

  buildWordSources();
  buildTextPanel();
  buildResults();
  // The keyboard's order, panel by panel from the left, each from the top: the word sources
  // and the word list, the text and the buttons under it (a stack at a time), the answer and
  // the result lists, "Abbrechen" last.
  QWidget* const order[] = {sourceOptions_[0],
                            sourceOptions_[1],
                            sourceOptions_[2],
                            sourceOptions_[3],
                            sourceOptions_[4],
                            sourceOptions_[5],
                            insertButton_,
                            clearKobrelButton_,
                            shuffleButton_,
                            clearWordListButton_,
                            wordListView_,
                            pickCountBox_,
                            randomWordsButton_,
                            clearSelectionButton_,
                            selectedToTextButton_,
                            allToTextButton_,
                            openTextButton_,
                            splitIntoWordsBox_,
                            wordLengthBox_,
                            tilvexView_,
                            rtf_,
                            showStemListButton_,
                            resetColoursButton_,
                            searchButton_,
                            optionsButton_,
                            clearTextButton_,
                            checkStemButton_,
                            gameButton_,
                            lastStemBox_,
                            rtfResponse_,
                            longListsButton_,
                            foundView_,
                            falseView_,
                            showFoundButton_,
                            showFalseButton_,
                            clearFoundButton_,
                            clearFalseButton_,
                            cancelButton_};
  for (size_t k = 0; k + 1 < std::size(order); ++k) setTabOrder(order[k], order[k + 1]);
  // Tab leaves the text box (a tab in a text of stems is never wanted); keys in it and in the
  // stem list reach the window first.
  rtf_->setTabChangesFocus(true);
  watch(rtf_, [this](QEvent* e) { return documentEvent(e); });
  // The context-menu key or Shift+F10 in the stem list opens its menu.
  watch(tilvexView_, [this](QEvent* e) {
    if (!isMenuKey(e)) return false;
    showStemListMenu(keyMenuPoint(tilvexView_));
    return true;
  });
  // Captions in a font that lets every line show whole (the mapped font runs wider than the
  // one the buttons were drawn for).
  for (QPushButton* b : findChildren<QPushButton*>()) b->setFont(fittedFont(b->font(), b->text(), b->width() - 6));

  readOnPicture(this, background_);

  prefixlist_.addAll(FixedPrefixes());
  suffixlist_.addAll(FixedSuffixes());
}

void StemGameDialog::buildWordSources() {
  connect(insertButton_, &QPushButton::clicked, this, &StemGameDialog::insertWords);
  connect(clearKobrelButton_, &QPushButton::clicked, this, &StemGameDialog::clearKobrelWordList);
  connect(shuffleButton_, &QPushButton::clicked, this, &StemGameDialog::ShuffleAllWords);
  connect(clearWordListButton_, &QPushButton::clicked, this, &StemGameDialog::clearWordList);

  wordListView_ = new WordSetView(&wordList_, this);
  wordListView_->setObjectName(QStringLiteral("List1"));
  wordListView_->setAccessibleName(QString::fromUtf8("Wörter"));
  wordListView_->setGeometry(10, 202, 134, 146);
  wordListView_->setSelectionMode(QAbstractItemView::MultiSelection);
  wordListView_->setUniformItemSizes(true);
  wordListView_->setVisible(true);
  watch(wordListView_->viewport(), [this](QEvent* e) { return dragWord(e); });
  wordListView_->setToolTip(kList1Tip);

  connect(randomWordsButton_, &QPushButton::clicked, this, &StemGameDialog::selectRandomWords);
  connect(clearSelectionButton_, &QPushButton::clicked, this, &StemGameDialog::clearWordSelection);
  connect(selectedToTextButton_, &QPushButton::clicked, this, &StemGameDialog::selectedWordsToText);
  connect(allToTextButton_, &QPushButton::clicked, this, &StemGameDialog::allWordsToText);
  puzzleLengthBox_->hide();
  connect(openTextButton_, &QPushButton::clicked, this, &StemGameDialog::chooseTextFile);
  readComboBoxByName(wordLengthBox_);
  for (int k = 0; k <= 30; ++k) wordLengthBox_->addItem(QString::number(k));
}

void StemGameDialog::buildTextPanel() {
  watch(splitPanel_, [this](QEvent* e) { return splitterEvent(e); });
  splitPanel_->setMouseTracking(true);
  watch(stemPanel_, [this](QEvent* e) {
    if (e->type() == QEvent::Resize) layoutStemPanel();
    return false;
  });
  tilvexView_ = new WordSetView(&tilvexlist_, stemPanel_);
  tilvexView_->setObjectName(QStringLiteral("tilvexlist"));
  tilvexView_->setAccessibleName(QStringLiteral("Wortstamm"));
  tilvexView_->setSelectionMode(QAbstractItemView::MultiSelection);
  tilvexView_->setUniformItemSizes(true);
  tilvexView_->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
  colours(tilvexView_, kRed, kWhite);
  tilvexView_->setVisible(true);
  watch(tilvexView_->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
      return false;
    showStemListMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  });
  tilvexView_->setToolTip(kRightClickTip);

  rtf_ = new RtfEdit(splitPanel_);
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
  watch(rtf_->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::Paint) return false;
    // The marks of the lines about to be painted, where a large change left them to the box.
    const QRect r = static_cast<QPaintEvent*>(e)->rect();
    marks_->drawLines(rtf_->cursorForPosition(r.topLeft()).block(), rtf_->cursorForPosition(r.bottomLeft()).block());
    return false;
  });
  rtf_->setPaintOver([this](QPainter& p, const QRectF& area) {
    QAbstractTextDocumentLayout* layout = text_->documentLayout();
    const QPalette& colours = rtf_->palette();
    QTextCharFormat plain, selected;
    plain.setBackground(colours.base());
    plain.setForeground(colours.text());
    selected.setBackground(colours.highlight());
    selected.setForeground(colours.highlightedText());
    marks_->paintOver(p, text_->findBlock(layout->hitTest(area.topLeft(), Qt::FuzzyHit)),
                      text_->findBlock(layout->hitTest(area.bottomLeft(), Qt::FuzzyHit)), area, plain,
                      rtf_->textCursor(), selected, rtf_->hasFocus() ? rtf_->cursorWidth() : 0);
  });
  connect(rtf_, &RtfEdit::mouseDown, this, [this](Qt::MouseButton b, const QPoint& at) {
    rtf_->setCursorWidth(0);  // the mouse's learner selects and sees no caret
    if (b == Qt::RightButton) showDocumentMenu(at);
  });
  connect(rtf_, &RtfEdit::mouseUp, this, [this](Qt::MouseButton) {
    if (autoOption_->isChecked()) HighLightSelection(kRed, false);
  });

  connect(showStemListButton_, &QPushButton::toggled, this, &StemGameDialog::showStemList);
  connect(resetColoursButton_, &QPushButton::clicked, this, &StemGameDialog::resetColours);
  connect(searchButton_, &QPushButton::clicked, this, &StemGameDialog::searchStem);
  connect(optionsButton_, &QPushButton::clicked, this, [this] { game_.options()->open(this); });
  connect(clearTextButton_, &QPushButton::clicked, this, &StemGameDialog::clearText);
  setTextColour(checkStemButton_, readableOn(toQColor(kRed), {checkStemButton_->palette().color(QPalette::Button)}));
  connect(checkStemButton_, &QPushButton::pressed, this, &StemGameDialog::checkSelectionPressed);
  gameButton_->setIcon(QIcon(QStringLiteral(":/menu/11.png")));
  gameButton_->setIconSize(QSize(32, 32));
  // The right button on the game button, or the context-menu key or Shift+F10 on it, shows
  // the best list.
  watch(gameButton_, [this](QEvent* e) {
    const bool rightPress =
        e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
    if (!rightPress && !isMenuKey(e)) return false;
    showBestList();
    return true;
  });
  connect(gameButton_, &QPushButton::clicked, this, &StemGameDialog::startOrEndGame);

  manualOption_->setChecked(true);

  documentMenu_ = new QMenu(QStringLiteral("Test"), this);
  documentMenu_->setObjectName(QStringLiteral("mnuRTF"));
  QAction* check = documentMenu_->addAction(QStringLiteral("Wortkontrolle"), this, &StemGameDialog::checkWord);
  check->setObjectName(QStringLiteral("mnuCheckWord"));
  documentMenu_->addSeparator();
  QAction* print = documentMenu_->addAction(QStringLiteral("Text drucken"), this, &StemGameDialog::printText);
  print->setObjectName(QStringLiteral("mnuPrintRTF"));
  stemListMenu_ = new QMenu(QStringLiteral("Test2"), this);
  stemListMenu_->setObjectName(QStringLiteral("mnuTilvexList"));
  QAction* search = stemListMenu_->addAction(QStringLiteral("Suche"), this, &StemGameDialog::searchSelectedStems);
  search->setObjectName(QStringLiteral("mnuSearch"));
}

void StemGameDialog::buildResults() {
  colours(lastStemBox_, kRed, kWhite);
  smiley_->setPixmap(
      QPixmap(QStringLiteral(":/boxes/smiley.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  smiley_->hide();

  const auto resultList = [this](words::WordSet* set, const char* name, const char* caption, qint32 back, qint32 fore,
                                 int left) {
    auto* v = new WordSetView(set, resultsPanel_);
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
  connect(longListsButton_, &QPushButton::toggled, this, &StemGameDialog::showLongResultLists);
  connect(showFoundButton_, &QPushButton::toggled, foundView_, &QWidget::setVisible);
  connect(showFalseButton_, &QPushButton::toggled, falseView_, &QWidget::setVisible);
  connect(clearFoundButton_, &QPushButton::clicked, this, &StemGameDialog::clearFoundList);
  connect(clearFalseButton_, &QPushButton::clicked, this, &StemGameDialog::clearFalseList);
  verdictSpeaker_ = makeSpeaker(this, QStringLiteral("Ansage"));
  wantTextColour(pointsLabel_, toQColor(kBlue));
  pointsCaption_->hide();
  pointsLabel_->hide();

  fillProgress_ = new ProgressBar(this);
  fillProgress_->setObjectName(QStringLiteral("FillProgress"));
  fillProgress_->applyProgramLook();
  fillProgress_->setCaptionCustom(QStringLiteral("Bitte warten..."));
  fillProgress_->move(px(7100), px(7640));
  fillProgress_->hide();
  fillProgress_->stackUnder(stopGenerationX_);  // the "X" that stops a generation stands on the bar
  watch(stopGenerationX_, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return false;
    stopGeneration();
    return true;
  });
  stopGenerationX_->hide();
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);
}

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
  textBox_->Bind(pickCountBox_, &InputFields::Integer_Pos);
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
  splitter_->Bind(stemPanel_, rtf_);
  splitter_->setMinimumSize(1, 1);
  splitter_->setMaximumSize(1, 80);
  splitter_->Resize();

  const auto showLists = convert::toBool(
      settingsarea::get(QStringLiteral("Settings"), QStringLiteral("SarnolShowLists"), QStringLiteral("0")));
  resultsPanel_->setVisible(showLists.value_or(false));
  sourceOptions_[0]->setChecked(true);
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
  if (focusWidget() == pickCountBox_) return;
  if (stopGenerationX_->isVisible())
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
  const QModelIndex current = wordListView_->currentIndex();
  if (!current.isValid()) return false;
  auto* drag = new QDrag(wordListView_);
  auto* mime = new QMimeData;
  mime->setText(wordList_.at(current.row()));
  drag->setMimeData(mime);
  drag->exec(Qt::CopyAction);
  return true;
}

void StemGameDialog::layoutStemPanel() {
  const int w = stemPanel_->width(), h = stemPanel_->height();
  stemLabel_->setGeometry(0, 0, w, 18);
  tilvexView_->setGeometry(0, 19, w, qMax(0, h - 19));
  // The closed panel (a pixel wide) is no stop for Tab.
  tilvexView_->setFocusPolicy(w > 8 ? Qt::StrongFocus : Qt::ClickFocus);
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
  showStemListButton_->setText(pressed ? QStringLiteral("<") : QStringLiteral(">"));
}

void StemGameDialog::showLongResultLists(bool pressed) {
  const int h = px(pressed ? 2700 : 420);
  for (QWidget* v : {static_cast<QWidget*>(foundView_), static_cast<QWidget*>(falseView_)}) v->resize(v->width(), h);
}

void StemGameDialog::setCheckMode(bool automatic) {
  autoOption_->setChecked(automatic);
  manualOption_->setChecked(!automatic);
  checkStemButton_->setVisible(!automatic);
}

void StemGameDialog::checkSelectionPressed() {
  if (!rtf_->textCursor().hasSelection()) {
    info(QStringLiteral("Bitte markiere erst einen Wortstamm!"));
    // The box took the button's release: the button comes up again by itself (no click
    // follows, so it is not checked either).
    checkStemButton_->setDown(false);
    return;
  }
  checkStemButton_->repaint();  // the pressed button is drawn before the check runs
  HighLightSelection(kRed, false);
}

void StemGameDialog::setResultsPanelVisible(bool on) { resultsPanel_->setVisible(on); }

// 1 shows the designed tips, 0 none; any other value keeps what the boxes have.
void StemGameDialog::applyToolTipSetting(int value) {
  if (value != 0 && value != 1) return;
  rtf_->setToolTip(value ? kRightClickTip : QString());
  tilvexView_->setToolTip(value ? kRightClickTip : QString());
  wordListView_->setToolTip(value ? kList1Tip : QString());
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
  foundCountLabel_->setText(QString::number(v.found));
  pointsLabel_->setText(foundCountLabel_->text());
  falseCountLabel_->setText(QString::number(v.wrong));
  // A reader hears a count by its meaning, not as a bare number.
  foundCountLabel_->setAccessibleName(QStringLiteral("Richtig: %1").arg(v.found));
  pointsLabel_->setAccessibleName(QStringLiteral("Punkte: %1").arg(v.found));
  falseCountLabel_->setAccessibleName(QStringLiteral("Falsch: %1").arg(v.wrong));
  lastStemBox_->setText(v.stem);
  smiley_->setVisible(v.smiley);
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
  stopGenerationX_->setVisible(v.stopVisible);
  if (v.busy != busyShown_) {
    busyShown_ = v.busy;
    if (v.busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
}

}  // namespace kv::stemgame
