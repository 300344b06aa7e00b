#include "mainwindow/mainwindow.h"
#include "tips/picalpha.h"

#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "controls/barcaption.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "copying/msgscroller.h"
#include "core/corestate.h"
#include "words/dropper.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include "core/windowhelpers.h"
#include "mainwindow/toolbarpanel.h"
#include "mainwindow/toolbarrender.h"
#include "mainwindow/wiring.h"
#include "mainwindow/wordboxfocus.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/timercomponent.h"
#include "ui_toolbar.h"

#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace kv {

namespace {

// Places in the designed layout are twips; the window works in pixels.
QRect twips(int left, int top, int width, int height) {
  return QRect(convert::twipsToPixels(left), convert::twipsToPixels(top), convert::twipsToPixels(width),
               convert::twipsToPixels(height));
}

QColor winColor(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

template <class T>
T* make(QWidget* parent, const QString& name, const QRect& r) {
  auto* w = new T(parent);
  w->setObjectName(name);
  w->setGeometry(r);
  return w;
}

void colours(QWidget* w, const QColor& back, const QColor& fore) {
  QPalette p = w->palette();
  if (back.isValid()) {
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::Base, back);
    w->setAutoFillBackground(true);
  }
  if (fore.isValid()) {
    p.setColor(QPalette::WindowText, fore);
    p.setColor(QPalette::ButtonText, fore);
    p.setColor(QPalette::Text, fore);
  }
  w->setPalette(p);
}

// A graphical button shows a picture where one fits its tool tip; the caption stands in when
// the picture is not there.
void picture(QAbstractButton* b, const QString& resource, const QString& fallback) {
  QIcon icon(resource);
  if (!icon.availableSizes().isEmpty()) {
    b->setIcon(icon);
    b->setIconSize(b->size() - QSize(6, 6));
  } else if (b->text().isEmpty()) {
    b->setText(fallback);
  }
}

// The word lists are the word check's controls, each showing its word set; `sorted` marks the
// lists whose sets keep their words in order.
// A word list, kept in `lists` by its word set's name.
QListView* hiddenList(std::map<QString, QListView*>& lists, WordsState& words, QWidget* parent, const QString& name,
                      const QRect& r, bool sorted = false) {
  QListView* l = lists[name] = makeWordList(words, name, parent);
  l->setGeometry(r);
  l->setProperty("Sorted", sorted);
  l->hide();
  return l;
}

// Each tool-bar control bound once, by its typed name.
void bindToolBarControls(const Ui::ToolBarLayout& ui, MainWindowControls& c) {
  c.wordBox = ui.Dropper1;
  c.dragModes[0] = ui.Option1_0_;
  c.dragModes[1] = ui.Option1_1_;
  c.levels[0] = ui.Option2_0_;
  c.levels[1] = ui.Option2_1_;
  c.levels[2] = ui.Option2_2_;
  c.kinds[0] = ui.OptType_0_;
  c.kinds[1] = ui.OptType_1_;
  c.kinds[2] = ui.OptType_2_;
  c.kinds[3] = ui.OptType_3_;
  c.vowelBoxes[0] = ui.ChkVokal_0_;
  c.vowelBoxes[1] = ui.ChkVokal_1_;
  c.gameButton = ui.Check3;
  c.copyButton = ui.Check4;
  c.helpButton = ui.Command1;
  c.optionsButton = ui.Command6;
  c.allStems = ui.Check1;
  c.tileCount = ui.Text1;
  c.progress = ui.GameProgress;
  c.tipPicture = ui.Image1;
  c.stemListName = ui.Label3;
  c.aboutLabel = ui.Label2;
  c.cancelLabel = ui.Label4;
  c.collectedCount = ui.Label1;
  c.searchBox = ui.Text2;
  c.checkButton = ui.Command2;
  c.clearButton = ui.Command5;
  c.dictionaryButton = ui.Command3;
  c.wordListButton = ui.Command4;
  c.stemButton = ui.Check2;
  c.allStemsLabel = ui.Label6;
  c.vowelPanel = ui.Picture3;
}

}  // namespace

WindowMaterial::WindowMaterial()
    : ports_(std::make_unique<Ports>()),
      ownBoard_(std::make_unique<CanvasState>()),
      ownWords_(std::make_unique<WordsState>()),
      ownStart_(std::make_unique<CoreState>()),
      board_(ownBoard_.get()),
      words_(ownWords_.get()),
      start_(ownStart_.get()) {}

WindowMaterial::WindowMaterial(CanvasState& board, WordsState& words)
    : ports_(std::make_unique<Ports>()),
      ownStart_(std::make_unique<CoreState>()),
      board_(&board),
      words_(&words),
      start_(ownStart_.get()) {}

WindowMaterial::~WindowMaterial() = default;

MainWindow::MainWindow(QWidget* parent) : WindowMaterial(), QMainWindow(parent) { init(); }

MainWindow::MainWindow(CanvasState& board, WordsState& words, QWidget* parent)
    : WindowMaterial(board, words), QMainWindow(parent) {
  init();
}

void MainWindow::init() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Form1"));
  // The designed size: the start-up lays the first stems and the suffix row relative to it,
  // before the window is shown maximised.
  resize(624, 543);
  setAcceptDrops(true);
  buildControls();
}

MainWindow::~MainWindow() {
  // The event loop ended during the closing sound's second (the end of the desktop session):
  // the shut-down still happens, only the sound is cut short.
  if (closing_ == Closing::Sounding) finishClosing();
  // The children go next, in no order the hosts could know: from here on they find none.
  controls_ = MainWindowControls();
}

QWidget* MainWindow::control(const QString& name) const {
  if (name == QLatin1String("picCanvas")) return canvasWidget_;
  return findChild<QWidget*>(name);
}

const MainWindowControls& MainWindow::controlsOf(const MainWindow* w) {
  static const MainWindowControls none;
  return w ? w->controls_ : none;
}

QWidget* MainWindow::toolBar() const { return toolBar_; }

void MainWindow::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("frmMainClient"));
  setCentralWidget(client);
  colours(client, winColor(0xFF8080), QColor());
  buildCanvasAndLists(client);
  buildNotes(client);
  buildToolBar();

  // Lists and notes lie over the canvas; the tool bar over its lower part.
  for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != canvasWidget_) w->raise();
  toolBar_->raise();
}

// The canvas with the controls inside it, and the word lists above it.
void MainWindow::buildCanvasAndLists(QWidget* client) {
  MainWindowControls& c = controls_;
  canvasWidget_ = c.canvas = new CanvasView(board(), client);
  canvasWidget_->setObjectName(QStringLiteral("picCanvas"));
  canvasWidget_->setGeometry(twips(1320, 240, 6795, 4875));

  // Controls inside the canvas.
  c.tipOverlay = new PicAlpha(canvasWidget_);  // the tips' overlay, hidden until a tip is shown
  c.printPicture = make<QLabel>(canvasWidget_, QStringLiteral("Picture4"), twips(3360, 240, 2175, 1695));
  colours(c.printPicture, Qt::white, QColor());
  c.printPicture->hide();

  // The word lists live on the window above the canvas; they show only when asked for.
  WordsState& words = wordMaterial();
  // A reader hears a list by what it holds; its tool tip, what a click does, is the description.
  c.sourceLists[0] = hiddenList(c.wordLists, words, client, QStringLiteral("TilvexList"), twips(4680, 825, 820, 4380));
  c.sourceLists[0]->setAccessibleName(QStringLiteral("Tilvex-Liste"));
  c.sourceLists[1] = hiddenList(c.wordLists, words, client, QStringLiteral("PrefixList"), twips(3720, 840, 680, 4380));
  c.sourceLists[1]->setAccessibleName(QStringLiteral("Präfix-Liste"));
  c.sourceLists[2] = hiddenList(c.wordLists, words, client, QStringLiteral("SuffixList"), twips(5880, 825, 680, 4380));
  c.sourceLists[2]->setAccessibleName(QStringLiteral("Suffix-Liste"));
  const QString menuTip = QStringLiteral("Rechtsklick: Menü zeigen");
  c.dictionaryList = hiddenList(c.wordLists, words, client, QStringLiteral("LexiconList"), twips(450, 240, 2760, 4380));
  c.dictionaryList->setToolTip(menuTip);
  c.dictionaryList->setAccessibleName(QStringLiteral("Wörterbuch"));
  auto* correct = c.correctWordList =
      hiddenList(c.wordLists, words, client, QStringLiteral("CorrectWordList"), twips(450, 240, 2760, 4380), true);
  correct->setAccessibleName(QStringLiteral("Wörterliste"));
  correct->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 13.5));
  correct->setToolTip(menuTip);
  auto* pseudo =
      hiddenList(c.wordLists, words, client, QStringLiteral("PseudoWordList"), twips(7200, 240, 2280, 4380), true);
  pseudo->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 13.5));
  pseudo->setToolTip(QStringLiteral("/ Menü zeigen"));
  hiddenList(c.wordLists, words, client, QStringLiteral("GameCollectedList"), twips(6720, 120, 2760, 4545), true);
  hiddenList(c.wordLists, words, client, QStringLiteral("kurzvokalList"), twips(9840, 240, 855, 1035));
  hiddenList(c.wordLists, words, client, QStringLiteral("langvokalList"), twips(10800, 240, 855, 1035));
  hiddenList(c.wordLists, words, client, QStringLiteral("TilvexReTypeList"), twips(120, 4080, 1095, 840));
  hiddenList(c.wordLists, words, client, QStringLiteral("PrefixReTypeList"), twips(1200, 4080, 1095, 840));
  hiddenList(c.wordLists, words, client, QStringLiteral("SuffixReTypeList"), twips(2280, 4080, 1095, 840));
}

// The copying exercise's line, the word hint, the welcome note and the hidden text box.
void MainWindow::buildNotes(QWidget* client) {
  MainWindowControls& c = controls_;

  // The scrolling line of the copying exercise.
  MsgScroller* strip = c.strip = createMsgScroller(client);
  strip->setGeometry(twips(480, 4560, 2725, 555));
  // The welcome note stays readable over the strip: raised as the strip shows, the note is
  // raised above it again (eventFilter).
  strip->installEventFilter(this);

  auto* hint = c.wordHint = make<QLineEdit>(client, QStringLiteral("TxtWordHint"), twips(120, 1200, 2715, 555));
  hint->setReadOnly(true);
  hint->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 13.5));
  hint->hide();

  welcome_ = make<QPlainTextEdit>(client, QStringLiteral("txtWelcomeMsg"), twips(6720, 2400, 3690, 2730));
  c.welcomeNote = welcome_;
  welcome_->setReadOnly(true);
  welcome_->setFont(mappedFont(QStringLiteral("Arial"), 12, true));
  colours(welcome_, winColor(0xE1FFFF), Qt::black);
  welcome_->setToolTip(QStringLiteral("Schließen"));
  welcome_->setFocusPolicy(Qt::NoFocus);  // a note to read and click away, never to type in
  welcome_->viewport()->setCursor(Qt::PointingHandCursor);
  welcome_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  welcome_->setPlainText(
      QString::fromUtf8("Hallo!\n\nMit einem Rechtsklick auf die\nTilvex-Taste kannst du eine\nTilvex-Liste mit "
                        "einem anderen\nRechtschreibmuster auswählen.\n\nViel Spaß!"));
  // A screen reader reads the note itself; the tool tip says what a click does.
  welcome_->setAccessibleName(welcome_->toPlainText().simplified());
  welcome_->setAccessibleDescription(QStringLiteral("Ein Klick schließt den Hinweis."));
  welcome_->viewport()->installEventFilter(this);
  welcome_->hide();

  c.hiddenText = make<QLineEdit>(client, QStringLiteral("HiddenText"), twips(0, 0, 1365, 315));
  c.hiddenText->hide();
}

// The tool bar's controls stand in toolbar.ui; here they get what depends on the desktop (the
// mapped fonts, colours readable on it, the pictures that are there) and their handlers.
void MainWindow::buildToolBar() {
  auto* tb = new ToolBarPanel(centralWidget());
  Ui::ToolBarLayout ui;
  ui.setupUi(tb);
  tb->move(0, convert::twipsToPixels(5160));
  nameIndexedControls(tb);
  mapDesignFonts(tb);
  toolBar_ = tb;
  controls_.toolBar = tb;
  bindToolBarControls(ui, controls_);
  dressWordButtons();
  dressKindButtons();
  dressGameAndHelpButtons();
}

// The drag modes, the word box and the word check's buttons, the collected words' count and
// the game's bar.
void MainWindow::dressWordButtons() {
  const MainWindowControls& c = controls_;
  picture(c.dragModes[0], QStringLiteral(":/menu/3.png"), QStringLiteral("W"));
  picture(c.dragModes[1], QStringLiteral(":/menu/1.png"), QStringLiteral("N"));
  keepWordBoxFocus(c.wordBox);

  const std::pair<QAbstractButton*, const char*> pictured[] = {{c.checkButton, ":/menu/8.png"},
                                                               {c.clearButton, ":/menu/12.png"},
                                                               {c.wordListButton, ":/menu/3.png"},
                                                               {c.dictionaryButton, ":/menu/9.png"}};
  const char* fallbacks = "?CLB";
  for (size_t i = 0; i < std::size(pictured); ++i)
    picture(pictured[i].first, QString::fromLatin1(pictured[i].second), QString(QLatin1Char(fallbacks[i])));

  c.collectedCount->adjustSize();
  wantTextColour(c.collectedCount, winColor(0xC000));  // green, as dark as the gradient under it needs

  QProgressBar* progress = c.progress;
  // The bar takes no input, so it stays enabled (a disabled bar would show its caption greyed).
  // The light-grey trough and the green tube of the program's picture bars; their caption is
  // dark, as white does not read on either.
  fixBarColours(progress, QColor(0xD4, 0xD4, 0xD4), QColor(0x30, 0xC9, 0x30));
  setBarCaption(progress, QString());
  nameForNextStart(progress);
}

// A screen reader names each kind button by its kind; the count it shows is the description
// (the canvas's host keeps it with the caption).
void MainWindow::dressKindButtons() {
  struct Kind {
    QAbstractButton* button;
    int index;
    quint32 back, fore;
  };
  const MainWindowControls& c = controls_;
  const Kind kinds[] = {{c.kinds[1], 1, 0xFFFF, 0xFF0000},
                        {c.kinds[0], 0, 255, 0xFFFFFF},
                        {c.kinds[2], 2, 0xFF0000, 0xFFFF},
                        {c.kinds[3], 3, 0xC0C0C0, 0}};
  auto* kindGroup = new QButtonGroup(toolBar_);
  kindGroup->setObjectName(QStringLiteral("OptTypeGroup"));
  for (const Kind& k : kinds) {
    QAbstractButton* b = k.button;
    const QColor back = winColor(k.back), fore = readableOn(winColor(k.fore), {back});
    colours(b, back, fore);
    // The focus shows as a thick frame in the text's colour, readable on the button's face.
    b->setStyleSheet(QStringLiteral("QToolButton{background:%1;color:%2;border:1px solid #404040;}"
                                    "QToolButton:checked{border:2px inset #202020;}"
                                    "QToolButton:focus{border:3px solid %2;}")
                         .arg(back.name(), fore.name()));
    kindGroup->addButton(b, k.index);
  }
  kindGroup->setExclusive(true);
}

// The tip's picture, the "X", the labels, the stem and vowel buttons' red, the game, copying,
// options and help buttons.
void MainWindow::dressGameAndHelpButtons() {
  const MainWindowControls& c = controls_;
  QPixmap tip(QStringLiteral(":/menu/13.png"));
  if (!tip.isNull())
    c.tipPicture->setPixmap(tip);
  else {
    c.tipPicture->setText(QStringLiteral("?"));
    c.tipPicture->setAlignment(Qt::AlignCenter);
  }

  c.cancelLabel->installEventFilter(this);

  // Red, as dark as the tool bar's light button face needs. Through the palette: a style sheet
  // would take the face from the desktop's scheme again.
  const QColor red = readableOn(Qt::red, {toolBar_->palette().color(QPalette::Button)});
  setTextColour(c.stemButton, red);

  for (QLabel* l : {c.allStemsLabel, c.stemListName, c.aboutLabel}) l->adjustSize();

  for (QAbstractButton* v : c.vowelBoxes) setTextColour(v, red);
  picture(c.gameButton, QStringLiteral(":/menu/11.png"), QStringLiteral("S"));
  picture(c.copyButton, QStringLiteral(":/menu/20.png"), QStringLiteral("A"));

  picture(c.optionsButton, QStringLiteral(":/menu/5.png"), QStringLiteral("O"));
  c.aboutLabel->setAttribute(Qt::WA_TranslucentBackground);
  c.aboutLabel->installEventFilter(this);
  picture(c.helpButton, QStringLiteral(":/menu/15.png"), QStringLiteral("?"));
  c.helpButton->installEventFilter(this);
  connect(c.optionsButton, &QAbstractButton::clicked, this, [this] { optionsButtonClicked(); });
}

}  // namespace kv
