/*
 * Builds and runs the modal dialog that turns a saved session (.tvq) into a web page. The
 * constructor lays out every control in twips, and LoadWebSettings fills them once from the "Web"
 * settings section. pageOptions reads the controls back into a WebPageOptions, which buildWebPage
 * and reportWebPage turn into a file. One table, webSettings, is walked by both loading and
 * saving; it pairs each settings key with its control, its kind and its fallback text. Event
 * filters open a colour chooser when a swatch is clicked and pass files dropped on the three path
 * boxes to dropFiles, which checks them by extension. The settings are written back when a page is
 * made or when Ok is pressed; Abbrechen leaves without writing them.
 */
#include "session/saveaswebdialog.h"

#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "core/brand.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/picturefiles.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"
#include "session/dragscript.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace kv {
namespace {

// Put in front of the titles of the dialog's message boxes and file choosers.
const QString kApp = QStringLiteral("Kalvento");
// Separates the lines of a message box text.
const QString kCrLf = QStringLiteral("\r\n");
// The settings section that LoadWebSettings reads and saveWebSettings writes as a whole.
const char* kSection = "Web";

// The function viewPage hands the page's address to. It is a function-local static, so it is made
// on first use and setPageOpener can replace it before or after that.
SaveAsWebDialog::PageOpener& pageOpener() {
  static SaveAsWebDialog::PageOpener opener = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
  return opener;
}

// The source of the date given to buildWebPage. It is kept as a static so that setToday can fix it
// to a known day.
std::function<QDate()>& todayFn() {
  static std::function<QDate()> f = [] { return QDate::currentDate(); };
  return f;
}

// Creates a child widget, names it and places it from a rectangle given in twips (x, y, width,
// height), which twipsRect turns into pixels.
template <class T>
T* make(QWidget* parent, const QString& name, const QRect& twips) {
  auto* w = new T(parent);
  w->setObjectName(name);
  w->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return w;
}

// A group with an empty title still gets an accessible name, namely its object name, so a screen
// reader never announces a nameless group.
QGroupBox* group(QWidget* parent, const char* name, const QString& title, const QRect& r) {
  auto* g = make<QGroupBox>(parent, QString::fromLatin1(name), r);
  g->setTitle(title);
  g->setAccessibleName(title.isEmpty() ? QString::fromLatin1(name) : title);
  return g;
}

// With regular false the box keeps the font it inherits from the dialog; only chkAddBGPic is made
// that way, and fitCaptions leaves its font alone too.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption, const QRect& r, bool regular = true) {
  auto* c = make<QCheckBox>(parent, QString::fromLatin1(name), r);
  c->setText(caption);
  c->setAccessibleName(caption);
  if (regular) c->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, false));
  return c;
}

// Every text box uses the regular font and has no visible caption, so the accessible name is the
// only name a reader hears.
QLineEdit* box(QWidget* parent, const char* name, const QRect& r, const QString& accessible) {
  auto* e = make<QLineEdit>(parent, QString::fromLatin1(name), r);
  e->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, false));
  e->setAccessibleName(accessible);
  return e;
}

// The caption also serves as the accessible name; buttons that show only an icon get their name
// from their tooltip afterwards.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
  auto* b = make<QPushButton>(parent, QString::fromLatin1(name), r);
  b->setText(caption);
  b->setAccessibleName(caption);
  // Enter presses the button that has the focus, as buttons do everywhere on the desktop.
  b->setAutoDefault(true);
  return b;
}

// A framed label whose background is filled from its palette, so the colour set by setSwatchColor
// shows. Clicks on it reach pickColor through eventFilter.
QWidget* swatch(QWidget* parent, const char* name, const QRect& r, const QString& accessible) {
  auto* s = make<QLabel>(parent, QString::fromLatin1(name), r);
  s->setFrameShape(QFrame::Box);
  s->setAutoFillBackground(true);
  s->setCursor(Qt::PointingHandCursor);
  s->setAccessibleName(accessible);
  s->setToolTip(accessible);
  return s;
}

// Unchecks an option button even when its group lets one stay pressed.
void setOption(QAbstractButton* b, bool on) {
  // Nothing to do when the button is already in the wanted state, so the group's exclusivity is
  // only touched when a button really has to be unchecked.
  if (b->isChecked() == on) return;
  QButtonGroup* g = b->group();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is turned off for
  // that one change and turned back on afterwards. This can leave no button of the group checked.
  if (g && !on) g->setExclusive(false);
  b->setChecked(on);
  if (g && !on) g->setExclusive(true);
}

// Only the file name is searched, so a dot in a folder name does not count. "a.b/pic" gives "" and
// "photo.tar.png" gives "png"; the result keeps its case.
QString extensionOf(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

}  // namespace

// An empty function puts the desktop opener back, so the opener can never be left null.
void SaveAsWebDialog::setPageOpener(PageOpener opener) {
  pageOpener() = opener ? std::move(opener) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

// An empty function restores the real current date.
void SaveAsWebDialog::setToday(std::function<QDate()> today) {
  todayFn() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

// The window's size is fixed, converted from twips the same way as every control's geometry.
SaveAsWebDialog::SaveAsWebDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrmSaveAsWeb"));
  // Left by "Ok" or "Abbrechen" only: the title bar has no close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
  setFixedSize(twipsRect(0, 0, 7920, 8190).size());
  setWindowTitle(QStringLiteral("Sitzung speichern als Webseite"));
  build();
}

// Runs once from buildButtons, after every control exists. Controls only grow: one whose size hint
// is smaller than its designed width keeps the designed width.
void SaveAsWebDialog::fitCaptions() {
  // Captions, labels and options in the regular font; where the designed width is too small
  // for the caption in this font, the control grows as far as its group allows.
  const QFont regular = mappedFont(QStringLiteral("MS Sans Serif"), 8.25, false);
  for (QWidget* w : findChildren<QWidget*>()) {
    const bool option = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w);
    const bool swatch = w == c_.pageColour || w == c_.tileColour || w == c_.textColour;
    const bool label = qobject_cast<QLabel*>(w) && !swatch;
    if (!option && !label) continue;
    if (w != c_.addPicture) w->setFont(regular);
    // The room is what is left inside the parent right of the control, less 4 pixels. In a
    // 300-pixel group, a box at x 200 has room 96: a hint of 120 on a width of 80 gives 96, and a
    // hint of 90 gives 90.
    const int room = w->parentWidget()->width() - w->x() - 4;
    const int wanted = std::min(w->sizeHint().width(), room);
    if (wanted > w->width()) w->resize(wanted, w->height());
  }
  // "Datum hinzufügen" stands right of the title box, which gives way to it.
  QCheckBox* date = c_.addDate;
  QLineEdit* title = c_.titleBox;
  // The date box takes exactly its hint width and is then pinned 6 pixels from the right edge of
  // its group.
  date->resize(date->sizeHint().width(), date->height());
  date->move(date->parentWidget()->width() - date->width() - 6, date->y());
  // The title box shrinks only if its right edge plus an 8-pixel gap would reach the date box, so
  // that the two never overlap.
  if (title->geometry().right() + 8 > date->x()) title->resize(date->x() - 8 - title->x(), title->height());
}

// The order matters. The background and tile groups go inside the page group that buildFileGroups
// returns, fitCaptions (called from buildButtons) needs all controls, and signals are wired last
// so the initial setChecked calls of the build trigger no slots.
void SaveAsWebDialog::build() {
  QWidget* page = buildFileGroups();
  buildBackgroundGroup(page);
  buildTileGroup(page);
  buildButtons();
  connectControls();
}

// The session's and the page's files and the page's title.
QWidget* SaveAsWebDialog::buildFileGroups() {
  // The session box is disabled: a session path comes in through activate or a drop, and
  // eventFilter refuses drops on a disabled box.
  auto* frame3 = group(this, "Frame3", QStringLiteral("Tilvex-Sitzung (.tvq)"), QRect(120, 532, 7695, 825));
  c_.sessionBox = box(frame3, "TxtInfile", QRect(220, 300, 5895, 375), QStringLiteral("Sitzung"));
  c_.sessionBox->setEnabled(false);

  // The group that is returned as the parent for the background and tile groups built next.
  auto* frame1 = group(this, "Frame1", QStringLiteral("Webseite (.HTM/.HTML)"), QRect(120, 1380, 7695, 6165));
  auto* frame6 = group(frame1, "Frame6", QString(), QRect(120, 240, 7455, 1095));
  c_.pageBox = box(frame6, "txtoutfile", QRect(120, 360, 5895, 375), QStringLiteral("Webseite"));
  c_.choosePageButton = button(frame6, "Command1", QString(), QRect(6480, 240, 570, 570));
  c_.choosePageButton->setIcon(QIcon(QStringLiteral(":/menu/21.png")));
  c_.choosePageButton->setToolTip(QStringLiteral("Webseite wählen"));
  c_.choosePageButton->setAccessibleName(c_.choosePageButton->toolTip());

  auto* frame2 = group(frame1, "Frame2", QStringLiteral("Titel"), QRect(120, 1340, 7455, 975));
  c_.titleBox = box(frame2, "TextWebTitle", QRect(120, 360, 5895, 375), QStringLiteral("Titel"));
  // Fallback title; LoadWebSettings replaces it with the stored WebTitle, whose own fallback is
  // the same text.
  c_.titleBox->setText(QStringLiteral("Wortbausteine"));
  c_.addDate = check(frame2, "ChkAddDate", QStringLiteral("Datum hinzufügen"), QRect(6240, 150, 1095, 675));
  return frame1;
}

// The page's colour and its background picture, where it stands and whether it moves.
void SaveAsWebDialog::buildBackgroundGroup(QWidget* page) {
  auto* frame4 = group(page, "Frame4", QStringLiteral("Hintergrund"), QRect(120, 2340, 7455, 1575));
  // Built with regular false, so this one caption keeps the dialog's font.
  c_.addPicture = check(frame4, "chkAddBGPic", QStringLiteral("Bild"), QRect(120, 360, 855, 375), false);
  c_.movePicture = check(frame4, "ChkMovePic", QStringLiteral("Mobil"), QRect(960, 360, 1335, 375));
  // Two boxes say "Mobil": a reader tells them apart by their group's name.
  c_.movePicture->setAccessibleName(QStringLiteral("Mobil (Hintergrund)"));
  c_.movePicture->setToolTip(
      QString::fromUtf8("Anklicken: Das Bild lässt sich auf der Webseite verschieben (in Browsern, die das können)"));
  // Each label is kept in a member and in a local, the local being used for pictureParts_ below.
  auto* xLabel = c_.pictureXLabel = make<QLabel>(frame4, QStringLiteral("Label7"), QRect(2400, 300, 135, 255));
  xLabel->setText(QStringLiteral("X"));
  c_.pictureX = box(frame4, "LimitedPosX", QRect(2640, 240, 495, 285), QStringLiteral("X"));
  c_.pictureX->setText(QStringLiteral("0"));
  auto* yLabel = c_.pictureYLabel = make<QLabel>(frame4, QStringLiteral("Label8"), QRect(2400, 600, 135, 255));
  yLabel->setText(QStringLiteral("Y"));
  c_.pictureY = box(frame4, "LimitedPosY", QRect(2640, 600, 495, 285), QStringLiteral("Y"));
  c_.pictureY->setText(QStringLiteral("0"));
  c_.pageColour = swatch(frame4, "Picture1", QRect(4560, 360, 495, 375), QStringLiteral("Seitenfarbe"));
  c_.pictureBox = box(frame4, "txtbgpic", QRect(120, 960, 5895, 375), QStringLiteral("Bild"));
  auto* frame7 = c_.pictureButtons = group(frame4, "Frame7", QString(), QRect(6210, 180, 1065, 1335));
  c_.choosePictureButton = button(frame7, "Command5", QString(), QRect(240, 240, 570, 570));
  c_.choosePictureButton->setIcon(QIcon(QStringLiteral(":/menu/23.png")));
  c_.choosePictureButton->setToolTip(QStringLiteral("Bild wählen"));
  c_.choosePictureButton->setAccessibleName(c_.choosePictureButton->toolTip());
  // Checked means the picture box shows only the chosen picture's file name; switchPicturePath and
  // choosePicture use it.
  c_.pictureByName = check(frame7, "ChkStripExt", QStringLiteral("Stutzen"), QRect(60, 960, 855, 255));
  c_.pictureByName->setChecked(true);
  // pictureGroup_ and pictureParts_ are what showPictureOptions shows or hides as chkAddBGPic
  // changes.
  pictureGroup_ = frame4;
  pictureParts_ = {xLabel, yLabel, c_.pictureX, c_.pictureY, c_.pictureBox, frame7, c_.movePicture};
}

// The tiles' colours, fonts, frames and movability.
void SaveAsWebDialog::buildTileGroup(QWidget* page) {
  auto* frame5 = group(page, "Frame5", QStringLiteral("Morpheme"), QRect(120, 3920, 7455, 2160));
  auto* frame9 = group(frame5, "Frame9", QStringLiteral("Farben"), QRect(120, 300, 5055, 1005));
  // A group of its own, so the two colour choices do not interfere with the font size options.
  auto* colours = new QButtonGroup(this);
  c_.originalColours = make<QRadioButton>(frame9, QStringLiteral("Option2(0)"), QRect(120, 360, 855, 375));
  c_.originalColours->setText(QStringLiteral("Original"));
  c_.customColours = make<QRadioButton>(frame9, QStringLiteral("Option2(1)"), QRect(1200, 360, 1695, 375));
  c_.customColours->setText(QStringLiteral("Benutzerdefiniert"));
  colours->addButton(c_.originalColours);
  colours->addButton(c_.customColours);
  c_.originalColours->setChecked(true);
  c_.tileColour = swatch(frame9, "Picture2", QRect(3120, 240, 495, 375), QStringLiteral("Hintergrundfarbe"));
  auto* tileColourLabel = c_.tileColourLabel =
      make<QLabel>(frame9, QStringLiteral("Label1"), QRect(2640, 720, 1440, 255));
  tileColourLabel->setText(QStringLiteral("Hintergrundfarbe"));
  c_.textColour = swatch(frame9, "Picture3", QRect(4200, 240, 495, 375), QStringLiteral("Textfarbe"));
  auto* textColourLabel = c_.textColourLabel =
      make<QLabel>(frame9, QStringLiteral("Label4"), QRect(4080, 720, 900, 255));
  textColourLabel->setText(QStringLiteral("Textfarbe"));
  // colourGroup_ and customColourParts_ are what showCustomColours shows or hides, according to
  // whether the custom colours are chosen.
  colourGroup_ = frame9;
  customColourParts_ = {c_.tileColour, c_.textColour, tileColourLabel, textColourLabel};

  auto* frame8 = group(frame5, "Frame8", QStringLiteral("Schriften"), QRect(5280, 300, 2055, 1755));
  auto* sizes = new QButtonGroup(this);
  // Index 5 is the unlabelled normal-size button and is checked by default; indexes 0 to 4 stand
  // for +1 to +5. The index is the slot in c_.fontSizes that webSettings and pageOptions rely on.
  const struct {
    int index, left, top;
    const char* caption;
  } opts[] = {{5, 360, 360, ""},   {0, 960, 360, "+1"},  {1, 360, 720, "+2"},
              {2, 960, 720, "+3"}, {3, 360, 1080, "+4"}, {4, 960, 1080, "+5"}};
  for (const auto& o : opts) {
    auto* b = make<QRadioButton>(frame8, QStringLiteral("OptFontSize(%1)").arg(o.index),
                                 QRect(o.left, o.top, o.index == 5 ? 375 : 615, 375));
    b->setText(QString::fromLatin1(o.caption));
    // The normal button has no caption, so it gets a spoken name of its own.
    b->setAccessibleName(o.index == 5 ? QStringLiteral("Normale Schriftgröße") : QString::fromLatin1(o.caption));
    sizes->addButton(b);
    c_.fontSizes[o.index] = b;
    if (o.index == 5) b->setChecked(true);
  }
  // Toggling it runs followMovableTiles, which resets or greys out ChkMoveTitle.
  c_.movableTiles = check(frame5, "ChkMoveable", QStringLiteral("Mobil"), QRect(120, 1760, 1155, 255));
  c_.movableTiles->setAccessibleName(QStringLiteral("Mobil (Morpheme)"));
  c_.movableTiles->setChecked(true);
  c_.tileBorder = check(frame5, "ChkUseBorder", QStringLiteral("Gerahmt"), QRect(1320, 1760, 1065, 255));
  c_.tileBorder->setChecked(true);
  auto* frame10 = c_.titleGroup = group(frame5, "Frame10", QStringLiteral("Title"), QRect(2640, 1320, 2565, 735));
  c_.moveTitle = check(frame10, "ChkMoveTitle", QStringLiteral("<---->"), QRect(120, 300, 1000, 255));
  // Tristate, because followMovableTiles greys it while the tiles are fixed and that state is
  // stored as 2.
  c_.moveTitle->setTristate(true);
  c_.keepTitle = check(frame10, "ChkKeepTitle", QStringLiteral("Keep"), QRect(1300, 300, 1000, 255));
  c_.keepTitle->setChecked(true);
  // The group never shows: it only keeps its two settings. As a window of its own that is never
  // shown it is no part of the dialog a reader walks (a hidden child would still be listed).
  frame10->setWindowFlag(Qt::Window);
  frame10->hide();
}

// The page's script (hidden) and the window's buttons.
void SaveAsWebDialog::buildButtons() {
  // Holds the page's drag-and-drop script, read back by pageOptions; it is disabled and never
  // shown, so its text stays what dragDropScript gave it.
  c_.script = new QPlainTextEdit(this);
  c_.script->setObjectName(QStringLiteral("TxtMainJava"));
  c_.script->setPlainText(dragDropScript());
  c_.script->setEnabled(false);
  // Never shown: as a window of its own it is no part of the dialog a reader walks.
  c_.script->setWindowFlag(Qt::Window);
  c_.script->hide();

  // Placed here, before fitCaptions runs, so the captions of all four buttons are in place when it
  // measures.
  auto* makeBtn = button(this, "cmdMakeWebPage", QStringLiteral("Webseite erstellen"), QRect(120, 7590, 1065, 495));
  c_.makePageButton = makeBtn;
  auto* view = c_.viewPageButton =
      button(this, "cmdViewWebpage", QStringLiteral("Webseite ansehen"), QRect(1260, 7590, 1065, 495));
  auto* ok = c_.okButton = button(this, "cmdClose", QStringLiteral("Ok"), QRect(5625, 7590, 1065, 495));
  auto* cancel = c_.cancelButton = button(this, "Command2", QStringLiteral("Abbrechen"), QRect(6735, 7590, 1065, 495));
  // Enter (from a box or an option) and Esc both make the page.
  makeBtn->setDefault(true);
  // The captions need more room than the designed buttons give in this font.
  for (QPushButton* b : {makeBtn, view}) b->setMinimumWidth(b->sizeHint().width());
  // The view button moves right so that it starts 6 pixels after the widened make button ends.
  view->move(makeBtn->geometry().right() + 6, view->y());

  fitCaptions();

  connect(makeBtn, &QPushButton::clicked, this, &SaveAsWebDialog::makePage);
  connect(view, &QPushButton::clicked, this, &SaveAsWebDialog::viewPage);
  connect(ok, &QPushButton::clicked, this, &SaveAsWebDialog::keepAndClose);
  connect(cancel, &QPushButton::clicked, this, &SaveAsWebDialog::cancel);
}

// What the controls do, and the state the window starts in.
void SaveAsWebDialog::connectControls() {
  // Connected only after the whole build, so the initial states set during building call no slot.
  connect(c_.choosePageButton, &QPushButton::clicked, this, &SaveAsWebDialog::choosePage);
  connect(c_.choosePictureButton, &QPushButton::clicked, this, &SaveAsWebDialog::choosePicture);
  connect(c_.addPicture, &QCheckBox::toggled, this, &SaveAsWebDialog::showPictureOptions);
  connect(c_.pictureByName, &QCheckBox::toggled, this, &SaveAsWebDialog::switchPicturePath);
  // Both choices are connected; a switch fires both, and showCustomColours reads only the custom
  // button, so the result is the same whichever fires first.
  connect(c_.customColours, &QRadioButton::toggled, this, &SaveAsWebDialog::showCustomColours);
  connect(c_.originalColours, &QRadioButton::toggled, this, &SaveAsWebDialog::showCustomColours);
  connect(c_.movableTiles, &QCheckBox::toggled, this, &SaveAsWebDialog::followMovableTiles);

  // Clicks on a swatch reach eventFilter, which treats a mouse release on it as a request to pick
  // a colour.
  for (QWidget* s : {c_.pageColour, c_.tileColour, c_.textColour}) s->installEventFilter(this);
  // The disabled session box is filtered too, but eventFilter and dropFiles check isEnabled, so it
  // takes no drops.
  for (QLineEdit* e : {c_.sessionBox, c_.pageBox, c_.pictureBox}) {
    e->setAcceptDrops(true);
    e->installEventFilter(this);
  }
  // Starting colours: white for the page and tiles, black for the text, as Windows values.
  // LoadWebSettings may replace them later.
  setSwatchColor(c_.pageColour, 0xFFFFFF);
  setSwatchColor(c_.tileColour, 0xFFFFFF);
  setSwatchColor(c_.textColour, 0);
  // Called directly, because the states set during the build did not go through the now-connected
  // signals.
  showPictureOptions();
  showCustomColours();
}

// The colour lives in the widget's "windowsColor" property; a null swatch or an unset property
// gives 0.
quint32 SaveAsWebDialog::swatchColor(const QWidget* s) { return s ? s->property("windowsColor").toUInt() : 0; }

void SaveAsWebDialog::setSwatchColor(QWidget* s, quint32 c) {
  if (!s) return;
  // Only the low 24 bits are kept, so a value above 0xFFFFFF loses its high byte.
  c &= 0xFFFFFF;
  s->setProperty("windowsColor", c);
  QPalette p = s->palette();
  // The low byte is red: 0x0000FF shows as QColor(255, 0, 0), red, and 0xFF0000 shows as blue.
  p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  s->setPalette(p);
}

// Shows or hides the picture parts according to chkAddBGPic.
void SaveAsWebDialog::showPictureOptions() { showParts(pictureGroup_, pictureParts_, c_.addPicture->isChecked()); }

void SaveAsWebDialog::showCustomColours() {
  showParts(colourGroup_, customColourParts_, c_.customColours->isChecked());
}

// While tiles are movable the title option can be set and starts unchecked; otherwise it is greyed
// (state 2 when saved) and disabled. Any earlier choice is lost in either case.
void SaveAsWebDialog::followMovableTiles() {
  QCheckBox* title = c_.moveTitle;
  if (c_.movableTiles->isChecked()) {
    title->setEnabled(true);
    title->setCheckState(Qt::Unchecked);
  } else {
    title->setCheckState(Qt::PartiallyChecked);
    title->setEnabled(false);
  }
}

// The order of the entries is the order of loading. WebMoveWords comes before WebMoveTitle, so the
// reset made by followMovableTiles is overwritten by the stored title state. Among the font
// options, the last one stored as true wins, because each setOption on true unchecks the others.
std::vector<SaveAsWebDialog::WebSetting> SaveAsWebDialog::webSettings() const {
  using S = WebSetting;
  return {
      {"WebBGColor", c_.pageColour, S::Color, "16777215"},
      {"WebWordBGColor", c_.tileColour, S::Color, "16777215"},
      {"WebWordFColor", c_.textColour, S::Color, "0"},
      {"WebAddDate", c_.addDate, S::Check, "0"},
      {"WebStripPicExt", c_.pictureByName, S::Check, "1"},
      {"WebAddBGPic", c_.addPicture, S::Check, "0"},
      {"WebMovePic", c_.movePicture, S::Check, "0"},
      {"WebPicXPos", c_.pictureX, S::Text, "0"},
      {"WebPicYPos", c_.pictureY, S::Text, "0"},
      {"WebBGPicPath", c_.pictureBox, S::Path, ""},
      {"WebMoveWords", c_.movableTiles, S::Check, "1"},
      {"WebMoveTitle", c_.moveTitle, S::Check, "0"},
      {"WebUseBorderOnWords", c_.tileBorder, S::Check, "1"},
      {"WebUseTitle", c_.keepTitle, S::Check, "0"},
      {"WebFontUseDefaultSize", c_.fontSizes[5], S::Option, "1"},
      {"WebFontUsePlus2", c_.fontSizes[1], S::Option, "0"},
      {"WebFontUsePlus3", c_.fontSizes[2], S::Option, "0"},
      {"WebFontUsePlus4", c_.fontSizes[3], S::Option, "0"},
      {"WebFontUsePlus5", c_.fontSizes[4], S::Option, "0"},
      {"WebFontUsePlus1", c_.fontSizes[0], S::Option, "0"},
      {"WebUseYBQColors", c_.originalColours, S::Option, "1"},
      {"WebUseCustomColors", c_.customColours, S::Option, "0"},
      {"WebTitle", c_.titleBox, S::Text, "Wortbausteine"},
  };
}

// The window title is set again on each load.
void SaveAsWebDialog::LoadWebSettings() {
  setWindowTitle(QStringLiteral("Sitzung speichern als Webseite"));
  const QString section = QString::fromLatin1(kSection);
  for (const WebSetting& k : webSettings()) {
    const QString key = QString::fromLatin1(k.key), fallback = QString::fromUtf8(k.fallback);
    // Text settings are read through settingsarea::text and the others through settingsarea::get;
    // both fall back to the entry's fallback when the key is absent.
    const QString v = k.kind == WebSetting::Text ? settingsarea::text(section, key, fallback)
                                                 : settingsarea::get(section, key, fallback);
    switch (k.kind) {
      case WebSetting::Color:
        // A value that is not a number, or not between 0 and 0xFFFFFF, leaves the swatch as it
        // was.
        if (const auto n = convert::toInteger(v); n && *n >= 0 && *n <= 0xFFFFFF)
          setSwatchColor(k.control, quint32(*n));
        break;
      case WebSetting::Check:
        if (const auto n = convert::toInteger(v); n && *n >= 0 && *n <= 2) {
          // Stored as 0 unchecked, 1 checked, 2 grey.
          auto* c = static_cast<QCheckBox*>(k.control);
          // A stored 2 is ignored for a two-state box, which keeps its current state.
          if (*n == 2 && !c->isTristate()) break;
          c->setCheckState(*n == 0 ? Qt::Unchecked : *n == 1 ? Qt::Checked : Qt::PartiallyChecked);
        }
        break;
      case WebSetting::Text:
      case WebSetting::Path:
        // Text and paths are taken unchecked, so an X position that is not a number reaches the
        // page as it stands.
        static_cast<QLineEdit*>(k.control)->setText(v);
        break;
      case WebSetting::Option:
        // A value that is not a boolean leaves the option as it is. A false can uncheck the
        // group's only checked button (see setOption).
        if (const auto b = convert::toBool(v)) setOption(static_cast<QRadioButton*>(k.control), *b);
        break;
    }
  }
}

// Writes every entry of webSettings in one saveMany call, each value in the form LoadWebSettings
// reads back.
void SaveAsWebDialog::saveWebSettings() {
  QList<QPair<QString, QString>> values;
  for (const WebSetting& k : webSettings()) {
    QString v;
    switch (k.kind) {
      case WebSetting::Color:
        v = QString::number(swatchColor(k.control));
        break;
      case WebSetting::Check: {
        const Qt::CheckState st = static_cast<QCheckBox*>(k.control)->checkState();
        // 1 checked, 2 greyed, 0 unchecked, the codes LoadWebSettings accepts.
        v = QString::number(st == Qt::Checked ? 1 : st == Qt::PartiallyChecked ? 2 : 0);
        break;
      }
      case WebSetting::Text:
      case WebSetting::Path:
        v = static_cast<QLineEdit*>(k.control)->text();
        break;
      case WebSetting::Option:
        v = convert::boolText(static_cast<QRadioButton*>(k.control)->isChecked());
        break;
    }
    values.append({QString::fromLatin1(k.key), v});
  }
  QString why;
  // Clears any earlier failure, so the cause lines shown below come from this save only.
  fileio::forgetLastFailure();
  if (!settingsarea::saveMany(QString::fromLatin1(kSection), values, &why))
    standardMessage(QStringLiteral("Die Einstellungen der Webseite konnten nicht gespeichert werden.") + kCrLf + kCrLf +
                        fileio::lastCauseLines(why),
                    BtnOk, IconWarning, kApp + QStringLiteral(" - Fehler"), this);
}

// The two paths are set on every call; the stored settings are loaded only on the first call, so
// later calls keep the controls as the user left them.
void SaveAsWebDialog::activate(const QString& sessionFileName, const QString& webPageFileName) {
  c_.sessionBox->setText(sessionFileName);
  c_.pageBox->setText(webPageFileName);
  if (!loaded_) {
    loaded_ = true;
    LoadWebSettings();
  }
}

// Runs modally until keepAndClose or cancel ends the dialog.
void SaveAsWebDialog::Display(const QString& sessionFileName, const QString& webPageFileName) {
  activate(sessionFileName, webPageFileName);
  exec();
}

// fontSize stays 5 (normal) unless one of the buttons +1 to +5 is checked, which gives its index 0
// to 4.
WebPageOptions SaveAsWebDialog::pageOptions() const {
  WebPageOptions o;
  o.sessionPath = c_.sessionBox->text();
  o.pagePath = c_.pageBox->text();
  o.title = c_.titleBox->text();
  o.addDate = c_.addDate->isChecked();
  o.tileBorder = c_.tileBorder->isChecked();
  o.fontSize = 5;
  for (int i = 0; i <= 4; ++i)
    if (c_.fontSizes[i]->isChecked()) o.fontSize = i;
  // 0 for the original colours, 1 for custom, and -1 when a loaded setting left neither checked.
  o.colorScheme = c_.originalColours->isChecked() ? 0 : c_.customColours->isChecked() ? 1 : -1;
  o.tileBackColor = swatchColor(c_.tileColour);
  o.movePicture = c_.movePicture->isChecked();
  o.body.pageBackColor = swatchColor(c_.pageColour);
  o.body.textColor = swatchColor(c_.textColour);
  o.body.addPicture = c_.addPicture->isChecked();
  o.body.picturePath = c_.pictureBox->text();
  // A bare name stands for the picture chosen under that name, which the page gets beside it.
  if (!pictureSource_.isEmpty() && o.body.picturePath == QFileInfo(pictureSource_).fileName())
    o.pictureSource = pictureSource_;
  // Positions are passed on as typed, without checking them.
  o.body.pictureX = c_.pictureX->text();
  o.body.pictureY = c_.pictureY->text();
  o.body.tilesMovable = c_.movableTiles->isChecked();
  o.body.script = c_.script->toPlainText();
  return o;
}

// The checks stop at the first problem and write nothing.
void SaveAsWebDialog::makePage() {
  const QString session = c_.sessionBox->text();
  // The test for ".TVQ" is a case-insensitive substring test, so "Lesen.tvq" passes and so does
  // any path containing ".tvq" elsewhere. The file must also exist.
  if (session.isEmpty() || !text::ucase(session).contains(QLatin1String(".TVQ")) || !QFileInfo(session).isFile()) {
    standardMessage(QStringLiteral("Bitte gib den Namen einer Sitzungsdatei (.tvq) an!"), BtnOk, IconWarning,
                    QStringLiteral("Kalvento - Sitzungsdatei fehlt"), this);
    return;
  }
  const QString page = c_.pageBox->text();
  // Only a substring test, so ".html", ".HTM" and ".htm" all pass; nothing else is checked before
  // writing.
  if (page.isEmpty() || !text::ucase(page).contains(QLatin1String(".HTM"))) {
    standardMessage(QStringLiteral("Bitte gib den Namen der Webseite an, die erstellt werden soll (.html)!"), BtnOk,
                    IconWarning, QStringLiteral("Kalvento - Zieldatei fehlt"), this);
    return;
  }
  if (QFileInfo::exists(page)) {
    const int a = standardMessage(
        QString::fromUtf8("Die vorhandene Datei wird dabei überschrieben. Willst du trotzdem weitermachen?"),
        BtnOkCancel, IconInformation, kApp + QString::fromUtf8(" - Bestätigen"), this);
    // Anything but Ok, including closing the box, stops before the page is built.
    if (a != AnsOk) return;
  }
  // The dialog's copy of the page's options: the script text, the colours and switches as
  // they stand now.
  const WebPageOptions o = pageOptions();
  // The date comes from todayFn, which setToday can fix to a known day.
  const WebPageResult r = buildWebPage(o, todayFn()());
  reportWebPage(o, r, this);
  // The options that made a page are kept as "Ok" keeps them: a teacher who closes the
  // dialog with "Abbrechen" after making the page finds them again at the next start.
  if (r.written) saveWebSettings();
}

// Only a page that already exists as a file is opened; making the page is left to makePage.
void SaveAsWebDialog::viewPage() {
  const QString page = c_.pageBox->text();
  if (page.isEmpty() || !QFileInfo(page).isFile()) {
    standardMessage(QStringLiteral("Bitte erstelle zuerst die Webseite aus einer Sitzung (.tvq)!"), BtnOk, IconWarning,
                    QStringLiteral("Kalvento - Keine Webseite zum Anzeigen"), this);
    return;
  }
  // The page goes to the desktop's browser as a file address: whatever the path holds, no
  // command is built from it.
  if (!pageOpener()(QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath())))
    WriteLog(log::windowErrorLine(QStringLiteral("FrmSaveAsWeb"), QStringLiteral("mnuWebview_Click"), 1, 5,
                                  QStringLiteral("Invalid procedure call or argument")));
}

// Stores the settings even if saving fails (after its warning) and then ends the dialog as
// accepted.
void SaveAsWebDialog::keepAndClose() {
  saveWebSettings();
  done(QDialog::Accepted);
}

// Leaves without storing anything; settings already stored by a successful makePage stay stored.
void SaveAsWebDialog::cancel() { done(QDialog::Rejected); }

// A folder is kept only if it exists and can be written; otherwise an empty folder goes to
// folders::dialogStartFolder, which chooses.
QString SaveAsWebDialog::startFolder(const QString& current) const {
  // The folder of the path in the box when the learner can write there, else the documents
  // folder: never the program folder, which is read-only once installed.
  QString folder;
  if (!current.isEmpty()) {
    const QFileInfo dir(QFileInfo(current).absolutePath());
    if (dir.isDir() && dir.isWritable()) folder = dir.absoluteFilePath();
  }
  return folders::dialogStartFolder(folder);
}

// A cancelled chooser gives an empty string, which the callers take as "no change".
QString SaveAsWebDialog::askForExistingFile(const QString& title, const QString& filter, const QString& startAt) {
  return askOpenFile({.title = kApp + title,
                      .filter = filter,
                      .startFolder = startFolder(startAt),
                      .flags = cdlFileMustExist | cdlPathMustExist,
                      .owner = this})
      .value_or(QString());
}

void SaveAsWebDialog::choosePage() {
  QLineEdit* out = c_.pageBox;
  // The chooser wants an existing file, so this picks a page to overwrite; new names are typed
  // into the box.
  const QString file = askForExistingFile(QString::fromUtf8(" - Webseite öffnen"),
                                          QStringLiteral("Webseite (*.html)|*.html"), out->text());
  if (!file.isEmpty()) out->setText(file);
}

void SaveAsWebDialog::choosePicture() {
  QLineEdit* pic = c_.pictureBox;
  // The picture usually lies beside the page.
  const QString file = askForExistingFile(QString::fromUtf8(" - Bild wählen"), pictures::dialogFilter(),
                                          pic->text().contains(QLatin1Char('/')) ? pic->text() : c_.pageBox->text());
  if (file.isEmpty()) return;
  // Remembered in full even when only the name is shown, so that switchPicturePath and pageOptions
  // can find the file again.
  pictureSource_ = file;
  pic->setText(c_.pictureByName->isChecked() ? QFileInfo(file).fileName() : file);
}

void SaveAsWebDialog::switchPicturePath() {
  // Switches the picture box between the chosen picture's name and its whole path; a name
  // typed in by hand stays as it is.
  if (pictureSource_.isEmpty()) return;
  QLineEdit* pic = c_.pictureBox;
  const QString name = QFileInfo(pictureSource_).fileName();
  if (c_.pictureByName->isChecked()) {
    // Only text that still equals the chosen picture's path or name is switched, so a path or name
    // typed in by hand is never overwritten.
    if (pic->text() == pictureSource_) pic->setText(name);
  } else if (pic->text() == name) {
    pic->setText(pictureSource_);
  }
}

void SaveAsWebDialog::pickColor(QWidget* s) {
  if (!s) return;
  // A cancelled colour chooser leaves the swatch unchanged.
  if (auto colour = askColor(swatchColor(s), this)) setSwatchColor(s, *colour);
}

void SaveAsWebDialog::dropFiles(QLineEdit* target, const QStringList& paths) {
  // Only the first dropped file is used; a disabled box, like the session box, takes nothing.
  if (!target || !target->isEnabled() || paths.isEmpty()) return;
  const QString file = paths.first();
  const QString ext = extensionOf(file);
  const QString up = text::ucase(ext);
  if (target == c_.pictureBox) {
    if (pictures::isPictureExtension(ext)) {
      // A dropped picture goes in with its whole path even when "Stutzen" is checked; unticking
      // and ticking that box shortens it to the name.
      pictureSource_ = file;
      target->setText(file);
    } else {
      standardMessage(pictures::wrongFormatText(ext), BtnOk, IconInformation, pictures::wrongFormatTitle(), this);
    }
  } else if (target == c_.sessionBox) {
    // The extension is compared in upper case, so "tvq" and "TVQ" both count; a file without an
    // extension gives an empty ext and is refused.
    if (up == QLatin1String("TVQ")) {
      target->setText(file);
    } else {
      standardMessage(QString::fromUtf8("Nur Sitzungen (.tvq) werden unterstützt.") + kCrLf +
                          QString::fromUtf8("Die Datei hat die Endung „") + ext + QString::fromUtf8("“."),
                      BtnOk, IconInformation, QString::fromUtf8("Kalvento - Dateiformat nicht unterstützt"), this);
    }
  } else if (target == c_.pageBox) {
    if (up == QLatin1String("HTML") || up == QLatin1String("HTM")) {
      target->setText(file);
    } else {
      standardMessage(QString::fromUtf8("Nur Webseiten (.html oder .htm) werden unterstützt.") + kCrLf +
                          QLatin1Char('"') + ext + QLatin1Char('"'),
                      BtnOk, IconInformation, kApp, this);
    }
  }
}

// Only the three path boxes and the three swatches have this filter installed, so the second
// branch handles swatch clicks.
bool SaveAsWebDialog::eventFilter(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      // A drag is accepted only if it carries addresses and the box is enabled; otherwise the
      // event goes on to QDialog.
      if (d->mimeData()->hasUrls() && edit->isEnabled()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      QStringList files;
      // Addresses that are not local files are dropped here; if none are left, dropFiles does
      // nothing, although the drop was accepted.
      for (const QUrl& u : d->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
      d->acceptProposedAction();
      dropFiles(edit, files);
      return true;
    }
  } else if (w && e->type() == QEvent::MouseButtonRelease) {
    // A release with any mouse button opens the colour chooser for that swatch.
    pickColor(w);
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void SaveAsWebDialog::keyPressEvent(QKeyEvent* e) {
  // Esc makes the page through the make button, so it never rejects the dialog.
  if (e->key() == Qt::Key_Escape) {
    c_.makePageButton->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The window is left through its buttons; only the program ending unasked closes it otherwise.
void SaveAsWebDialog::closeEvent(QCloseEvent* e) {
  // A close from outside the buttons is accepted only while the program is ending; otherwise it is
  // ignored and the dialog stays open.
  if (endingNow())
    e->accept();
  else
    e->ignore();
}

}  // namespace kv
