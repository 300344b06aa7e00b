// The stem game window's building: its controls bound, drawn and wired.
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
#include "core/windowhelpers.h"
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
using sarnol::colours;
using sarnol::kList1Tip;
using sarnol::kRightClickTip;
using sarnol::px;
}  // namespace

StemGameDialog::StemGameDialog(StemGame& game, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      game_(game),
      ui_(std::make_unique<Ui::StemGameLayout>()) {
  setObjectName(QStringLiteral("FrmSarnol"));
  setWindowTitle(QString::fromUtf8("Sarnol - Trainiere deine Fähigkeit, den Wortstamm zu erkennen"));
  // A reader names the window by its title: naming it again would tell it twice.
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
  std::copy(std::begin(sources), std::end(sources), c_.sourceOptions);
  c_.dictionarySourceLabel = ui.Label16;
  c_.insertButton = ui.Command3;
  c_.clearKobrelButton = ui.Command15;
  c_.shuffleButton = ui.Command9;
  c_.clearWordListButton = ui.Command13;
  c_.randomWordsButton = ui.Command7;
  c_.clearSelectionButton = ui.Command14;
  c_.selectedToTextButton = ui.Command12;
  c_.allToTextButton = ui.Command11;
  c_.openTextButton = ui.Command5;
  c_.pickCountBox = ui.Text3;
  c_.puzzleLengthBox = ui.Text4;
  c_.splitIntoWordsBox = ui.Check8;
  wordLengthBox_ = ui.cboWordLen;
  splitPanel_ = ui.picSplitMain;
  c_.stemPanel = ui.Picture1;
  stemLabel_ = ui.LblWortstamm;
  c_.showStemListButton = ui.Check1;
  resetColoursButton_ = ui.cmdResetColors;
  c_.searchButton = ui.Command8;
  c_.optionsButton = ui.Command16;
  c_.clearTextButton = ui.Command4;
  c_.checkStemButton = ui.Check7;
  c_.gameButton = ui.Command10;
  autoOption_ = ui.OptAutoHighlight;
  manualOption_ = ui.OptManualHighlight;
  c_.lastStemBox = ui.Text1;
  c_.smiley = ui.Image1;
  rtfResponse_ = ui.rtfResponse;
  c_.resultsPanel = ui.Picture2;
  c_.longListsButton = ui.Check5;
  c_.showFoundButton = ui.Check3;
  c_.showFalseButton = ui.Check4;
  c_.clearFoundButton = ui.Command1;
  c_.clearFalseButton = ui.Command2;
  c_.foundCountLabel = ui.Label3;
  c_.falseCountLabel = ui.Label14;
  c_.pointsCaption = ui.Label13;
  c_.pointsLabel = ui.Label8;
  c_.stopGenerationX = ui.Label9;
  c_.cancelButton = ui.Command6;
  c_.wordListView = ui.List1;
  tilvexView_ = ui.tilvexlist;
  rtf_ = ui.RTF;
  foundView_ = ui.UserFoundTilvexList;
  falseView_ = ui.UserFalseTilvexList;
  // The word sources keep the names the rest of the program knows them by.
  QLabel* const sourceLabels[] = {ui.LblFilltype0, nullptr,         ui.LblFilltype2,
                                  ui.LblFilltype3, ui.LblFilltype4, ui.LblFilltype5};
  for (int k = 0; k < 6; ++k) {
    c_.sourceOptions[k]->setObjectName(QStringLiteral("OptFilltype(%1)").arg(k));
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
  // The fonts of the form, the desktop's for the design's; one the form cannot hold (7.5
  // points, a size between two whole points the mapping draws) is set here.
  mapDesignFonts(this);
  c_.cancelButton->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 7.5));
  buildLook();

  buildWordSources();
  buildTextPanel();
  buildResults();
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

void StemGameDialog::buildLook() {
  // Light whatever the desktop's scheme, its texts dark with it.
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(Qt::white);
  Gradient::windowBackground().Draw(background_);
  fixColours(this, toQColor(Gradient::windowBackground().Color1()));
  for (QGroupBox* g : findChildren<QGroupBox*>()) g->setAttribute(Qt::WA_TranslucentBackground);
  for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TranslucentBackground);
  // A button the form names keeps its name (two read "Löschen" and clear different things); a
  // caption of two lines is named on one. The others are read by their caption: naming them
  // with it again would tell a reader each name twice as the window opens.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->accessibleName().isEmpty() && b->text().contains(u'\n'))
      b->setAccessibleName(QString(b->text()).replace(u'\n', u' '));
}

void StemGameDialog::buildWordSources() {
  connect(c_.insertButton, &QPushButton::clicked, this, &StemGameDialog::insertWords);
  connect(c_.clearKobrelButton, &QPushButton::clicked, this, &StemGameDialog::clearKobrelWordList);
  connect(c_.shuffleButton, &QPushButton::clicked, this, &StemGameDialog::ShuffleAllWords);
  connect(c_.clearWordListButton, &QPushButton::clicked, this, &StemGameDialog::clearWordList);

  c_.wordListView->setWordSet(&wordList_);
  c_.wordListView->setVisible(true);
  watch(c_.wordListView->viewport(), [this](QEvent* e) { return dragWord(e); });
  c_.wordListView->setToolTip(kList1Tip);

  connect(c_.randomWordsButton, &QPushButton::clicked, this, &StemGameDialog::selectRandomWords);
  connect(c_.clearSelectionButton, &QPushButton::clicked, this, &StemGameDialog::clearWordSelection);
  connect(c_.selectedToTextButton, &QPushButton::clicked, this, &StemGameDialog::selectedWordsToText);
  connect(c_.allToTextButton, &QPushButton::clicked, this, &StemGameDialog::allWordsToText);
  c_.puzzleLengthBox->hide();
  connect(c_.openTextButton, &QPushButton::clicked, this, &StemGameDialog::chooseTextFile);
  readComboBoxByName(wordLengthBox_);
  // The lengths in one go: one change of the box's list, not one for each.
  QStringList lengths;
  for (int k = 0; k <= 30; ++k) lengths << QString::number(k);
  wordLengthBox_->addItems(lengths);
}

void StemGameDialog::buildTextPanel() {
  buildStemList();
  buildTextBox();
  buildTextButtons();
  buildMenus();
}

// The stem list, in the panel left of the text (closed at first).
void StemGameDialog::buildStemList() {
  watch(splitPanel_, [this](QEvent* e) { return splitterEvent(e); });
  splitPanel_->setMouseTracking(true);
  watch(c_.stemPanel, [this](QEvent* e) {
    if (e->type() == QEvent::Resize) layoutStemPanel();
    return false;
  });
  tilvexView_->setWordSet(&tilvexlist_);
  colours(tilvexView_, kRed, kWhite);
  tilvexView_->setVisible(true);
  watch(tilvexView_->viewport(), [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
      return false;
    showStemListMenu(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  });
  tilvexView_->setToolTip(kRightClickTip);
}

void StemGameDialog::buildTextBox() {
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
}

// The buttons under the text.
void StemGameDialog::buildTextButtons() {
  connect(c_.showStemListButton, &QPushButton::toggled, this, &StemGameDialog::showStemList);
  connect(resetColoursButton_, &QPushButton::clicked, this, &StemGameDialog::resetColours);
  connect(c_.searchButton, &QPushButton::clicked, this, &StemGameDialog::searchStem);
  connect(c_.optionsButton, &QPushButton::clicked, this, [this] { game_.options()->open(this); });
  connect(c_.clearTextButton, &QPushButton::clicked, this, &StemGameDialog::clearText);
  setTextColour(c_.checkStemButton,
                readableOn(toQColor(kRed), {c_.checkStemButton->palette().color(QPalette::Button)}));
  connect(c_.checkStemButton, &QPushButton::pressed, this, &StemGameDialog::checkSelectionPressed);
  c_.gameButton->setIcon(QIcon(QStringLiteral(":/menu/11.png")));
  c_.gameButton->setIconSize(QSize(32, 32));
  // The right button on the game button, or the context-menu key or Shift+F10 on it, shows
  // the best list.
  watch(c_.gameButton, [this](QEvent* e) {
    const bool rightPress =
        e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
    if (!rightPress && !isMenuKey(e)) return false;
    showBestList();
    return true;
  });
  connect(c_.gameButton, &QPushButton::clicked, this, &StemGameDialog::startOrEndGame);

  manualOption_->setChecked(true);
}

// The menus of the text box and the stem list.
void StemGameDialog::buildMenus() {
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
  colours(c_.lastStemBox, kRed, kWhite);
  c_.smiley->setPixmap(
      QPixmap(QStringLiteral(":/boxes/smiley.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  c_.smiley->hide();

  const auto resultList = [](WordSetView* v, words::WordSet* set, qint32 back, qint32 fore) {
    v->setWordSet(set);
    colours(v, back, fore);
    v->setVisible(true);
  };
  resultList(foundView_, &mode_->foundList(), kRed, kWhite);
  resultList(falseView_, &mode_->falseList(), 0xC0C0C0, 0x8080FF);
  connect(c_.longListsButton, &QPushButton::toggled, this, &StemGameDialog::showLongResultLists);
  connect(c_.showFoundButton, &QPushButton::toggled, foundView_, &QWidget::setVisible);
  connect(c_.showFalseButton, &QPushButton::toggled, falseView_, &QWidget::setVisible);
  connect(c_.clearFoundButton, &QPushButton::clicked, this, &StemGameDialog::clearFoundList);
  connect(c_.clearFalseButton, &QPushButton::clicked, this, &StemGameDialog::clearFalseList);
  verdictSpeaker_ = makeSpeaker(this, QStringLiteral("Ansage"));
  wantTextColour(c_.pointsLabel, toQColor(kBlue));
  c_.pointsCaption->hide();
  c_.pointsLabel->hide();

  fillProgress_ = new ProgressBar(this);
  fillProgress_->setObjectName(QStringLiteral("FillProgress"));
  fillProgress_->applyProgramLook();
  fillProgress_->setCaptionCustom(QStringLiteral("Bitte warten..."));
  fillProgress_->move(px(7100), px(7640));
  fillProgress_->hide();
  fillProgress_->stackUnder(c_.stopGenerationX);  // the "X" that stops a generation stands on the bar
  watch(c_.stopGenerationX, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress) return false;
    stopGeneration();
    return true;
  });
  c_.stopGenerationX->hide();
  connect(c_.cancelButton, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace kv::stemgame
