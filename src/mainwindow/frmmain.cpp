#include "mainwindow/frmmain.h"
#include "tips/picalpha.h"

#include "canvas/canvasstate.h"
#include "canvas/canvasview.h"
#include "controls/barcaption.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "core/corestate.h"
#include "copying/msgscroller.h"
#include "words/dropper.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include "core/windowhelpers.h"
#include "mainwindow/toolbarpanel.h"
#include "mainwindow/wordboxfocus.h"
#include "mainwindow/wiring.h"
#include "platform/fonts.h"
#include "platform/timercomponent.h"
#include "platform/vb.h"

#include <QButtonGroup>
#include <QCheckBox>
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
QRect tw(int left, int top, int width, int height) {
  return QRect(left / vb::TwipsPerPixel, top / vb::TwipsPerPixel, width / vb::TwipsPerPixel,
               height / vb::TwipsPerPixel);
}

// The fonts of the design, through the program's one font table.
QFont designFont(const QString& family, double points, bool bold = false) {
  return mappedFont(family, points, bold);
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

// Buttons of the window take the keyboard focus by Tab only: a click leaves it in the word box
// (or on the canvas), so the learner types on, while a learner without a mouse still reaches
// every button.
template <class T>
T* button(QWidget* parent, const QString& name, const QRect& r, const QString& tip,
          const QString& caption = QString()) {
  T* b = make<T>(parent, name, r);
  b->setFocusPolicy(Qt::TabFocus);
  b->setToolTip(tip);
  b->setText(caption);
  return b;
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
QListView* hiddenList(WordsState& words, QWidget* parent, const QString& name, const QRect& r, bool sorted = false) {
  QListView* l = makeWordList(words, name, parent);
  l->setGeometry(r);
  l->setProperty("Sorted", sorted);
  l->hide();
  return l;
}

QLabel* label(QWidget* parent, const QString& name, const QPoint& twipsAt, const QString& caption,
              const QFont& font) {
  auto* l = make<QLabel>(parent, name, QRect(twipsAt / vb::TwipsPerPixel, QSize(1, 1)));
  l->setTextFormat(Qt::PlainText);
  l->setText(caption);
  l->setFont(font);
  l->adjustSize();  // auto-sized
  return l;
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

frmMain::frmMain(QWidget* parent) : WindowMaterial(), QMainWindow(parent) { init(); }

frmMain::frmMain(CanvasState& board, WordsState& words, QWidget* parent)
    : WindowMaterial(board, words), QMainWindow(parent) {
  init();
}

void frmMain::init() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Form1"));
  // The designed size: the start-up lays the first stems and the suffix row relative to it,
  // before the window is shown maximised.
  resize(624, 543);
  setAcceptDrops(true);
  buildControls();
}

frmMain::~frmMain() {
  // The event loop ended during the closing sound's second (the end of the desktop session):
  // the shut-down still happens, only the sound is cut short.
  if (closing_ == Closing::Sounding) finishClosing();
}

QWidget* frmMain::control(const QString& name) const {
  if (name == QLatin1String("picCanvas")) return picCanvas_;
  return findChild<QWidget*>(name);
}

QWidget* frmMain::toolBar() const { return picture1_; }

void frmMain::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("frmMainClient"));
  setCentralWidget(client);
  colours(client, winColor(0xFF8080), QColor());

  picCanvas_ = new CanvasView(board(), client);
  picCanvas_->setObjectName(QStringLiteral("picCanvas"));
  picCanvas_->setGeometry(tw(1320, 240, 6795, 4875));

  // Controls inside the canvas.
  new PicAlpha(picCanvas_);  // the tips' overlay, hidden until a tip is shown
  auto* picture4 = make<QLabel>(picCanvas_, QStringLiteral("Picture4"), tw(3360, 240, 2175, 1695));
  colours(picture4, Qt::white, QColor());
  picture4->hide();

  // The word lists live on the window above the canvas; they show only when asked for.
  WordsState& words = wordMaterial();
  hiddenList(words, client, QStringLiteral("TilvexList"), tw(4680, 825, 820, 4380));
  hiddenList(words, client, QStringLiteral("PrefixList"), tw(3720, 840, 680, 4380));
  hiddenList(words, client, QStringLiteral("SuffixList"), tw(5880, 825, 680, 4380));
  const QString menuTip = QStringLiteral("Rechtsklick: Menü zeigen");
  hiddenList(words, client, QStringLiteral("LexiconList"), tw(450, 240, 2760, 4380))->setToolTip(menuTip);
  auto* correct = hiddenList(words, client, QStringLiteral("CorrectWordList"), tw(450, 240, 2760, 4380), true);
  correct->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
  correct->setToolTip(menuTip);
  auto* pseudo = hiddenList(words, client, QStringLiteral("PseudoWordList"), tw(7200, 240, 2280, 4380), true);
  pseudo->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
  pseudo->setToolTip(QStringLiteral("/ Menü zeigen"));
  hiddenList(words, client, QStringLiteral("GameCollectedList"), tw(6720, 120, 2760, 4545), true);
  hiddenList(words, client, QStringLiteral("kurzvokalList"), tw(9840, 240, 855, 1035));
  hiddenList(words, client, QStringLiteral("langvokalList"), tw(10800, 240, 855, 1035));
  hiddenList(words, client, QStringLiteral("TilvexReTypeList"), tw(120, 4080, 1095, 840));
  hiddenList(words, client, QStringLiteral("PrefixReTypeList"), tw(1200, 4080, 1095, 840));
  hiddenList(words, client, QStringLiteral("SuffixReTypeList"), tw(2280, 4080, 1095, 840));

  // The scrolling line of the copying exercise.
  createMsgScroller(client)->setGeometry(tw(480, 4560, 2725, 555));

  auto* hint = make<QLineEdit>(client, QStringLiteral("TxtWordHint"), tw(120, 1200, 2715, 555));
  hint->setReadOnly(true);
  hint->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5));
  hint->hide();

  welcome_ = make<QPlainTextEdit>(client, QStringLiteral("txtWelcomeMsg"), tw(6720, 2400, 3690, 2730));
  welcome_->setReadOnly(true);
  welcome_->setFont(designFont(QStringLiteral("Arial"), 12, true));
  colours(welcome_, winColor(0xE1FFFF), Qt::black);
  welcome_->setToolTip(QStringLiteral("Schließen"));
  welcome_->setFocusPolicy(Qt::NoFocus);  // a note to read and click away, never to type in
  welcome_->viewport()->setCursor(Qt::PointingHandCursor);
  welcome_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  welcome_->setPlainText(QString::fromUtf8(
      "Hallo!\n\nMit einem Rechtsklick auf die\nTilvex-Taste kannst du eine\nTilvex-Liste mit "
      "einem anderen\nRechtschreibmuster auswählen.\n\nViel Spaß!"));
  // A screen reader reads the note itself; the tool tip says what a click does.
  welcome_->setAccessibleName(welcome_->toPlainText().simplified());
  welcome_->setAccessibleDescription(QStringLiteral("Ein Klick schließt den Hinweis."));
  welcome_->viewport()->installEventFilter(this);
  welcome_->hide();

  auto* hidden = make<QLineEdit>(client, QStringLiteral("HiddenText"), tw(0, 0, 1365, 315));
  hidden->hide();

  buildToolBar();

  // Lists and notes lie over the canvas; the tool bar over its lower part.
  for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != picCanvas_) w->raise();
  picture1_->raise();
}

void frmMain::buildToolBar() {
  QWidget* client = centralWidget();
  picture1_ = make<ToolBarPanel>(client, QStringLiteral("Picture1"), tw(0, 5160, 20000, 1095));
  QWidget* tb = picture1_;
  const QFont arial825 = designFont(QStringLiteral("Arial"), 8.25);

  auto* picture2 = make<QWidget>(tb, QStringLiteral("Picture2"), tw(30, 60, 375, 630));
  auto* drag0 = button<QToolButton>(picture2, QStringLiteral("Option1(0)"), tw(0, 0, 375, 300),
                                    QStringLiteral("Ziehmodus Wortkontrolle"));
  auto* drag1 = button<QToolButton>(picture2, QStringLiteral("Option1(1)"), tw(0, 330, 375, 300),
                                    QStringLiteral("normaler Ziehmodus"));
  for (QToolButton* b : {drag0, drag1}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
  }
  picture(drag0, QStringLiteral(":/menu/3.png"), QStringLiteral("W"));
  picture(drag1, QStringLiteral(":/menu/1.png"), QStringLiteral("N"));
  drag1->setChecked(true);

  QWidget* dropper = new Dropper(tb);
  dropper->setObjectName(QStringLiteral("Dropper1"));
  dropper->setGeometry(tw(450, 90, 2730, 600));
  keepWordBoxFocus(dropper);

  auto* text2 = make<QLineEdit>(tb, QStringLiteral("Text2"), tw(480, 240, 2625, 330));
  text2->setFrame(false);
  text2->setText(QStringLiteral("?"));
  text2->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
  text2->hide();

  struct Cmd { const char* name; QRect r; const char* tip; const char* icon; const char* text; };
  const Cmd cmds[] = {
      {"Command2", tw(3240, 90, 375, 300), "Wortkontrolle / Wortsuche", ":/menu/8.png", "?"},
      {"Command5", tw(3240, 375, 375, 300), "Löschen / Großschreibung", ":/menu/12.png", "C"},
      {"Command4", tw(3600, 90, 375, 300), "Wörterliste zeigen / Wörterliste speichern", ":/menu/3.png", "L"},
      {"Command3", tw(3600, 375, 375, 300), "Wörterbuch zeigen / Wörterbuch laden", ":/menu/9.png", "B"},
  };
  for (const Cmd& c : cmds)
    picture(button<QPushButton>(tb, QString::fromLatin1(c.name), c.r, QString::fromUtf8(c.tip)),
            QString::fromLatin1(c.icon), QString::fromLatin1(c.text));

  QLabel* label1 = label(tb, QStringLiteral("Label1"), QPoint(4100, 180), QStringLiteral("10"),
                         designFont(QStringLiteral("Arial"), 8.25, true));
  wantTextColour(label1, winColor(0xC000));  // green, as dark as the gradient under it needs
  label1->setToolTip(QStringLiteral("Richtige Wörter"));
  label1->hide();

  auto* progress = make<QProgressBar>(tb, QStringLiteral("GameProgress"), tw(4125, 620, 3330, 180));
  progress->setMaximum(10);
  progress->setTextVisible(true);
  progress->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
  // The bar takes no input, so it stays enabled (a disabled bar would show its caption greyed).
  progress->setFocusPolicy(Qt::NoFocus);
  // The light-grey trough and the green tube of the program's picture bars; their caption is
  // dark, as white does not read on either.
  fixBarColours(progress, QColor(0xD4, 0xD4, 0xD4), QColor(0x30, 0xC9, 0x30));
  setBarCaption(progress, QString());
  progress->hide();

  // A screen reader names each by its kind; the count it shows is the description (the
  // canvas's host keeps it with the caption).
  struct Kind { int index; int left; quint32 back, fore; const char* caption; const char* tip; const char* name; };
  const Kind kinds[] = {
      {1, 4415, 0xFFFF, 0xFF0000, "19", "nur Präfixe zeigen / Präfix-Liste zeigen", "Präfixe"},
      {0, 4925, 255, 0xFFFFFF, "0", "nur Tilvexe zeigen / Tilvex-Liste zeigen", "Tilvexe"},
      {2, 5445, 0xFF0000, 0xFFFF, "20", "nur Suffixe zeigen / Suffix-Liste zeigen", "Suffixe"},
      {3, 5970, 0xC0C0C0, 0, "", "Präfix+Tilvex+Suffix zeigen / Listen zeigen", "Alle Wortbausteine"},
  };
  auto* kindGroup = new QButtonGroup(tb);
  kindGroup->setObjectName(QStringLiteral("OptTypeGroup"));
  for (const Kind& k : kinds) {
    auto* b = button<QToolButton>(tb, QStringLiteral("OptType(%1)").arg(k.index), tw(k.left, 75, 400, 435),
                                  QString::fromUtf8(k.tip), QString::fromLatin1(k.caption));
    b->setCheckable(true);
    b->setAccessibleName(QString::fromUtf8(k.name));
    b->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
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

  auto* image1 = make<QLabel>(tb, QStringLiteral("Image1"), tw(6585, 150, 360, 285));
  image1->setScaledContents(true);
  image1->setToolTip(QStringLiteral("Rechtschreib-Tipp zeigen"));
  QPixmap tip(QStringLiteral(":/menu/13.png"));
  if (!tip.isNull()) image1->setPixmap(tip);
  else {
    image1->setText(QStringLiteral("?"));
    image1->setAlignment(Qt::AlignCenter);
    image1->setFont(designFont(QStringLiteral("Arial"), 12, true));
  }
  image1->setCursor(Qt::PointingHandCursor);

  auto* label4 = make<QLabel>(tb, QStringLiteral("Label4"), tw(7095, 165, 360, 300));
  label4->setText(QStringLiteral("X"));
  label4->setFrameShape(QFrame::Box);
  label4->setAlignment(Qt::AlignCenter);
  label4->setFont(designFont(QStringLiteral("Arial"), 12, true));
  label4->installEventFilter(this);
  label4->hide();

  auto* check2 = button<QPushButton>(tb, QStringLiteral("Check2"), tw(7560, 35, 740, 780),
                                     QStringLiteral("Tilvex einfügen / Tilvex-Liste laden"),
                                     QStringLiteral("Tilvex"));
  check2->setFont(designFont(QStringLiteral("Arial"), 9.75, true));
  // Red, as dark as the tool bar's light button face needs. Through the palette: a style sheet
  // would take the face from the desktop's scheme again.
  const QColor red = readableOn(Qt::red, {tb->palette().color(QPalette::Button)});
  setTextColour(check2, red);

  auto* check1 = button<QCheckBox>(tb, QStringLiteral("Check1"), tw(8340, 60, 210, 195), QString(),
                                   QStringLiteral("Alle"));
  check1->setFont(arial825);
  label(tb, QStringLiteral("Label6"), QPoint(8610, 60), QStringLiteral("Alle"), arial825);
  label(tb, QStringLiteral("Label3"), QPoint(8640, 225), QStringLiteral("[1]"), arial825);

  auto* text1 = make<QLineEdit>(tb, QStringLiteral("Text1"), tw(8340, 480, 375, 300));
  text1->setAlignment(Qt::AlignRight);
  text1->setMaxLength(3);
  text1->setText(QStringLiteral("20"));
  text1->setToolTip(QStringLiteral("Anzahl Tilvexe"));

  auto* picture3 = make<QWidget>(tb, QStringLiteral("Picture3"), tw(9000, 30, 1170, 780));
  const char* vowelTips[2] = {"Kurzvokal-Kontrolle", "Langvokal-Kontrolle"};
  for (int i = 0; i < 2; ++i) {
    auto* v = button<QPushButton>(picture3, QStringLiteral("ChkVokal(%1)").arg(i),
                                  tw(0, i == 0 ? 0 : 365, 265, 360), QString::fromLatin1(vowelTips[i]),
                                  i == 0 ? QStringLiteral("K") : QStringLiteral("L"));
    v->setCheckable(true);
    setTextColour(v, red);
    QFont bold = v->font();
    bold.setBold(true);
    v->setFont(bold);
  }
  auto* check3 = button<QPushButton>(picture3, QStringLiteral("Check3"), tw(290, 0, 540, 720),
                                     QStringLiteral("Spiel starten / Bestenliste zeigen"));
  check3->setFont(designFont(QStringLiteral("MS Sans Serif"), 18, true));
  picture(check3, QStringLiteral(":/menu/11.png"), QStringLiteral("S"));
  const int levelTops[3] = {15, 255, 480};
  for (int i = 0; i < 3; ++i) {
    auto* o = button<QToolButton>(picture3, QStringLiteral("Option2(%1)").arg(i),
                                  tw(840, levelTops[i], 265, 240),
                                  QStringLiteral("Schwierigkeitsstufe %1").arg(i + 1),
                                  QString::number(i + 1));
    o->setCheckable(true);
    o->setAutoExclusive(true);
    if (i == 2) o->setChecked(true);
  }

  auto* check4 = button<QPushButton>(tb, QStringLiteral("Check4"), tw(10260, 35, 740, 780),
                                     QStringLiteral("Abschreiben: Wörterliste / Wörterbuch (+Umschalt: Unsinnswörter)"));
  check4->setFont(designFont(QStringLiteral("MS Sans Serif"), 18, true));
  picture(check4, QStringLiteral(":/menu/20.png"), QStringLiteral("A"));

  auto* command6 = button<QPushButton>(tb, QStringLiteral("Command6"), tw(11100, 35, 400, 435),
                                       QStringLiteral("Optionen"));
  picture(command6, QStringLiteral(":/menu/5.png"), QStringLiteral("O"));
  QLabel* label2 = label(tb, QStringLiteral("Label2"), QPoint(11100, 525), QStringLiteral("Pliskar"), arial825);
  label2->setAttribute(Qt::WA_TranslucentBackground);
  label2->setCursor(Qt::PointingHandCursor);
  label2->installEventFilter(this);
  auto* command1 = button<QPushButton>(tb, QStringLiteral("Command1"), tw(11505, 35, 400, 435),
                                       QString::fromUtf8("Hilfe für Kalvento"));
  picture(command1, QStringLiteral(":/menu/15.png"), QStringLiteral("?"));
  command1->installEventFilter(this);
  connect(command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

}  // namespace kv
