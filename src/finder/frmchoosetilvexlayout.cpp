// The finder window's controls: where each lies (frmchoosetilvex.ui, and the frames and the
// word-part lists made here with their data), how it looks, and which handler each mouse press
// reaches.
#include "finder/frmchoosetilvex.h"

#include "boxes/boxparts.h"
#include "canvas/tilekind.h"
#include "controls/cframe.h"
#include "controls/cgradient.h"
#include "controls/fixedcolours.h"
#include "controls/qlprogressbar.h"
#include "controls/readablecolours.h"
#include "core/buttonkeys.h"
#include "core/tabfocus.h"
#include "core/windowhelpers.h"
#include "finder/finderresults.h"
#include "platform/fonts.h"
#include "ui_frmchoosetilvex.h"
#include "words/wordsetview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

namespace kv {
namespace {

const QString kForm = QStringLiteral("frmChooseTilvex");
constexpr quint32 kBlue = 0xFF0000;  // Windows value: blue

// Without a back colour of its own (-1) the control lies on the window's gradient: its text is
// made readable there once the window is built.
void setColours(QWidget* w, quint32 back, quint32 fore) {
  // quint32(-1) marks a control with no back colour of its own: it keeps the window's palette and
  // only asks for a text colour.
  if (back == quint32(-1)) {
    wantTextColour(w, toQColor(fore));
    return;
  }
  // With its own back colour, Base, Button and Window all take it, so list bodies, button faces
  // and plain widgets are filled alike; the text colour is then chosen to be readable against that
  // one colour.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, toQColor(back));
  p.setColor(QPalette::Button, toQColor(back));
  p.setColor(QPalette::Window, toQColor(back));
  w->setPalette(p);
  setTextColour(w, readableOn(toQColor(fore), {toQColor(back)}));
}

}  // namespace

// The flags leave out a close box, since CustomizeWindowHint drops the defaults and only the title
// hint is given back. mode_ is built from the host's words before the body runs, so buildLists can
// take its sets.
frmChooseTilvex::frmChooseTilvex(FinderHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      host_(host),
      mode_(host.words(), this) {
  setObjectName(kForm);
  setWindowTitle(QStringLiteral("Wörter mit ausgewählten Tilvexen suchen"));
  setModal(true);
  setFixedSize(747, 527);
  // The gradient picture takes size(), so it must come after setFixedSize; readOnPicture runs only
  // after build(), once every control exists on it.
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(Qt::white);
  CGradient g = CGradient::windowBackground();
  g.Draw(background_);
  // Light whatever the desktop's scheme, its texts dark with it.
  fixColours(this, toQColor(g.Color1()));
  build();
  readOnPicture(this, background_);
  // A click on a button leaves the keyboard where it was (a list, a number box); Tab reaches
  // every button.
  TabFocusButtons(this);
  // viewChanged is connected only after build, so any change of the mode's view reaches a window
  // whose controls all exist.
  connect(&mode_, &finder::FinderMode::viewChanged, this, &frmChooseTilvex::render);
}

frmChooseTilvex::~frmChooseTilvex() {
  // Menus are top-level widgets: they go with the window.
  delete mnuChooseTilvex_;
  // Both menus are made without a parent in buildMenus, so nothing else deletes them.
  delete mnuChooseWords_;
}

WordSetView* frmChooseTilvex::list(const char* name, words::WordSet& set, quint32 back, quint32 fore,
                                   const QRect& place) {
  // The view shows a set that belongs to mode_ and is parented to the window, which deletes it;
  // ExtendedSelection gives the Shift and Ctrl marking the help text promises.
  auto* v = new WordSetView(&set, this);
  v->setObjectName(QLatin1String(name));
  v->setSelectionMode(QAbstractItemView::ExtendedSelection);
  v->setGeometry(place);
  v->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  v->setItemDelegate(new WholeEntryDelegate(v));
  setColours(v, back, fore);
  return v;
}

QString frmChooseTilvex::helpText() {
  // Lines are joined with a bare carriage return and passed through boxes::labelText in build;
  // each empty QString becomes a blank line between the steps.
  return QStringList{
      QStringLiteral("1. Drücke einen der drei Morphemschalter."),
      QString(),
      QStringLiteral("Präfix: \"Vorsilbe\""),
      QStringLiteral("Tilvex: \"Wortstamm\""),
      QStringLiteral("Suffix: \"Endung\""),
      QString(),
      QStringLiteral(
          "2. Markiere in der gewählten Liste alle gewünschten Morpheme oder lasse sie durch Zufall auswählen."),
      QString(),
      QStringLiteral(
          "Bei einer umfangreicheren Auswahl kannst du in beiden Listen die Tasten \"Umschalt\" und \"Strg\" benutzen"),
      QString(),
      QStringLiteral("3. Klicke auf \"Wörter suchen\""),
      QString(),
      QStringLiteral(
          "4. Unter \"Auswählen\" kannst du Wörter mit markierten Präfixen/Suffixen aus der Liste herausfiltern."),
      QString(),
      QStringLiteral("Max. %1 Wörter benutzen.").arg(finder::kMaxHandOver)}
      .join(u'\r');
}

// Order matters here. The frames come before setupUi so they lie below. The lists are made before
// the markers and menus that use listPrefix_, list1_, listSuffix_ and list2_. The keyboard order
// is set only after every named control exists.
void frmChooseTilvex::build() {
  // Group boxes first, so that every control lies above them.
  frames_ = std::make_unique<cFrame>();
  const struct {
    const char* caption;
    QRect place;
  } groups[] = {{"Benutzerdefinierte Auswahl", {144, 346, 215, 75}},
                {"Zufällige Auswahl", {144, 423, 215, 88}},
                {"Suchen", {381, 0, 99, 310}},
                {"Auswählen", {504, 0, 236, 444}}};
  for (const auto& g : groups)
    frames_->Create(this, g.place.x(), g.place.y(), g.place.width(), g.place.height(), QString::fromUtf8(g.caption));

  // ui is local: it holds only pointers to controls that setupUi parents to this window, so the
  // widgets outlive it and the members keep the pointers they need.
  Ui::FinderLayout ui;
  ui.setupUi(this);
  nameIndexedControls(this);
  const QFont sans825 = mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
  for (FinderButton* b : findChildren<FinderButton*>()) b->setFont(sans825);
  for (QCheckBox* c : findChildren<QCheckBox*>()) {
    c->setFont(sans825);
    // The gradient shows around the box and its caption.
    c->setAttribute(Qt::WA_TranslucentBackground);
  }
  for (QLabel* l : {ui.LblCaption, ui.Label6, ui.Label7, ui.Label1, ui.Label3, ui.Label2, ui.Label4, ui.Label8})
    l->setAttribute(Qt::WA_TranslucentBackground);

  QLabel* help = ui.LblCaption;
  help->setText(boxes::labelText(helpText()));
  help->setFont(mappedFont(QStringLiteral("Arial"), 9));
  setColours(help, quint32(-1), kBlue);

  // Search type.
  auto* types = new QButtonGroup(this);
  const struct {
    QPushButton* button;
    quint32 back, fore;
  } typeButtons[] = {{ui.OptSearchType_0_, PrefixBack, PrefixText},
                     {ui.OptSearchType_1_, StemBack, StemText},
                     {ui.OptSearchType_2_, SuffixBack, SuffixText}};
  // The group makes the three type buttons exclusive, with ids 0, 1 and 2 in the prefix, stem,
  // suffix order of typeButtons.
  for (int k = 0; k < 3; ++k) {
    const auto& d = typeButtons[k];
    d.button->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Each type button takes its list's colours through a style sheet and is drawn inset when
    // checked; its text colour is made readable against that back colour.
    d.button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px outset gray; }"
                                           "QPushButton:checked { border: 2px inset black; }")
                                .arg(toQColor(d.back).name(), readableOn(toQColor(d.fore), {toQColor(d.back)}).name()));
    types->addButton(d.button, k);
  }
  // Id 1, the stem button, starts checked.
  types->button(1)->setChecked(true);

  // listPrefix_, list1_, listSuffix_ and list2_ are null until this call, and the markers and
  // menus below take them.
  buildLists(ui.List2);

  // A press reaches its handler with the button's number.
  using Handler = void (frmChooseTilvex::*)(int);
  // buttonCode turns the Qt mouse button into the number each handler takes; the member pointer
  // lets one lambda shape serve every button.
  const auto onPress = [this](FinderButton* b, Handler handler) {
    connect(b, &FinderButton::mouseDown, this,
            [this, handler](Qt::MouseButton mb) { (this->*handler)(buttonCode(mb)); });
  };

  // Adding word parts.
  for (const auto& [b, press] : {std::pair{ui.Check18, &frmChooseTilvex::Check18_MouseDown},
                                 std::pair{ui.Check17, &frmChooseTilvex::Check17_MouseDown},
                                 std::pair{ui.Check19, &frmChooseTilvex::Check19_MouseDown}}) {
    b->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
    setColours(b, quint32(-1), kBlue);
    onPress(b, press);
  }

  // Random picks in the three lists.
  onPress(ui.Check14, &frmChooseTilvex::Check14_MouseDown);
  onPress(ui.Check12, &frmChooseTilvex::Check12_MouseDown);
  onPress(ui.Check13, &frmChooseTilvex::Check13_MouseDown);

  // Marking all or none.
  const struct {
    FinderButton* button;
    WordSetView* list;
    bool on;
  } markers[] = {{ui.Check6, listPrefix_, true}, {ui.Check7, listPrefix_, false}, {ui.Check10, list1_, true},
                 {ui.Check11, list1_, false},    {ui.Check8, listSuffix_, true},  {ui.Check9, listSuffix_, false}};
  for (const auto& m : markers) {
    m.button->setFont(mappedFont(QStringLiteral("Arial"), 11.25, true));
    setColours(m.button, quint32(-1), kBlue);
    WordSetView* target = m.list;
    const bool on = m.on;
    // For the stem pair, a right or middle press returns early; the prefix and suffix pairs act on
    // any button.
    const bool leftOnly = target == list1_;  // the stem list's pair answers the left button only
    // target and on are copied into the lambda, so the markers table need not outlive build.
    connect(m.button, &FinderButton::mouseDown, this, [target, on, leftOnly](Qt::MouseButton mb) {
      if (leftOnly && mb != Qt::LeftButton) return;
      markAll(target, on);
    });
  }

  bar_ = ui.sProgressBar;
  bar_->applyProgramLook();

  // The "X"s that stop a running search or pick, hidden until one runs.
  label6_ = ui.Label6;
  label8_ = ui.Label8;
  for (QLabel* l : {label6_, label8_}) {
    l->setFont(mappedFont(QStringLiteral("Arial"), 14.25, true));
    // These labels send no signal: a click on them reaches the window's own eventFilter.
    l->installEventFilter(this);
  }
  label7_ = ui.Label7;

  // Search.
  auto* filters = new QButtonGroup(this);
  const QList<QPushButton*> filterButtons = {ui.OptWordFilter_0_, ui.OptWordFilter_1_, ui.OptWordFilter_2_,
                                             ui.OptWordFilter_3_, ui.OptWordFilter_4_};
  // Five exclusive filter buttons get ids 0 to 4 in list order.
  for (int k = 0; k < 5; ++k) {
    filterButtons[k]->setFont(sans825);
    setColours(filterButtons[k], quint32(-1), kBlue);
    filters->addButton(filterButtons[k], k);
  }
  // The first filter starts checked.
  filters->button(0)->setChecked(true);

  onPress(ui.Check4, &frmChooseTilvex::Check4_MouseDown);
  // Check21's handler takes no number, so any mouse button clears; the menu item "Alle Wörter
  // löschen" calls the same method.
  connect(ui.Check21, &FinderButton::mouseDown, this, [this](Qt::MouseButton) { Check21_MouseDown(); });

  // Choosing among the words found.
  for (QLabel* l : {ui.Label1, ui.Label2}) l->setFont(mappedFont(QStringLiteral("Arial"), 9.75));
  label3_ = ui.Label3;
  label4_ = ui.Label4;
  for (QLabel* l : {label3_, label4_}) l->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));

  onPress(ui.Check5, &frmChooseTilvex::Check5_MouseDown);
  onPress(ui.Check1, &frmChooseTilvex::Check1_MouseDown);
  onPress(ui.Check3, &frmChooseTilvex::Check3_MouseDown);
  // Check2 listens to clicked rather than mouseDown, so it acts on release over the button and
  // also from the keyboard.
  connect(ui.Check2, &QPushButton::clicked, this, [this] { Check2_Click(); });

  buildMenus();
  setKeyboardOrder();
  // list1_ and list2_ report to the window's eventFilter; list2_'s viewport got a filter in
  // buildLists as well, since a list's mouse events arrive at its viewport.
  for (QWidget* v : {static_cast<QWidget*>(list1_), static_cast<QWidget*>(list2_)}) v->installEventFilter(this);

  // The state the mode starts from.
  showCount(label3_, shown_.foundCount);
  showCount(label4_, shown_.markedCount);
  bar_->setMax(shown_.barMax);
}

// The three word-part lists, made here with the mode's sets, and the found words' list.
void frmChooseTilvex::buildLists(QListView* found) {
  // Lists span 145 to 206, 208 to 295 and 297 to 358 (x plus width), 2 pixels apart and inside the
  // 144 to 359 span of the group boxes below them.
  listPrefix_ = list("ListPrefix", mode_.prefixes(), PrefixBack, PrefixText, QRect(145, 19, 61, 324));
  listPrefix_->setAccessibleName(QStringLiteral("Präfixe"));
  list1_ = list("List1", mode_.stems(), StemBack, StemText, QRect(208, 19, 87, 324));
  list1_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
  list1_->setAccessibleName(QStringLiteral("Tilvexe"));
  listSuffix_ = list("ListSuffix", mode_.suffixes(), SuffixBack, SuffixText, QRect(297, 19, 61, 324));
  listSuffix_->setAccessibleName(QStringLiteral("Suffixe"));
  list2_ = found;
  // The model is parented to list2_ and goes with it.
  model_ = new FoundWordsModel(list2_);
  list2_->setModel(model_);
  list2_->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  list2_->setItemDelegate(new WholeEntryDelegate(list2_));
  list2_->viewport()->installEventFilter(this);
  // Marks set from the keyboard (arrows with Shift, Ctrl+A) count as well as those of the mouse.
  connect(list2_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { mode_.marksChanged(markedCount(list2_)); });
}

// List1's menu holds one remove item. List2's items come from a table in which separatorBefore
// draws a line above the clear item and above the save item.
void frmChooseTilvex::buildMenus() {
  // The two list menus.
  mnuChooseTilvex_ = new QMenu(QStringLiteral("List1"));
  mnuChooseTilvex_->setObjectName(QStringLiteral("mnuChooseTilvex"));
  mnuDelTilvex_ =
      mnuChooseTilvex_->addAction(QStringLiteral("Tilvex entfernen"), this, [this] { mnuDelTilvex_Click(); });
  mnuDelTilvex_->setObjectName(QStringLiteral("mnuDelTilvex"));
  mnuChooseWords_ = new QMenu(QStringLiteral("List2"));
  mnuChooseWords_->setObjectName(QStringLiteral("mnuChooseWords"));
  const struct {
    const char* name;
    const char* caption;
    void (frmChooseTilvex::*slot)();
    bool separatorBefore;
  } items[] = {{"mnuSelectAll", "Alle Wörter auswählen", &frmChooseTilvex::mnuSelectAll_Click, false},
               {"mnuUnSelectAll", "Auswahl rückgängig machen", &frmChooseTilvex::mnuUnSelectAll_Click, false},
               {"mnuClearList", "Alle Wörter löschen", &frmChooseTilvex::Check21_MouseDown, true},
               {"mnuSaveSelWords", "Ausgewählte Wörter speichern", &frmChooseTilvex::mnuSaveSelWords_Click, true},
               {"mnuCopySelWords", "Ausgewählte Wörter kopieren", &frmChooseTilvex::mnuCopySelWords_Click, false}};
  for (const auto& it : items) {
    if (it.separatorBefore) mnuChooseWords_->addSeparator();
    auto slot = it.slot;
    // Each action belongs to its menu, and the window deletes both menus in its destructor, so no
    // action outlives the window its lambda calls into.
    mnuChooseWords_->addAction(QString::fromUtf8(it.caption), this, [this, slot] { (this->*slot)(); })
        ->setObjectName(QLatin1String(it.name));
  }

  // The stem list's own mouseDown carries the position, which List1_MouseDown receives with the
  // button's number; the modifiers are dropped.
  connect(list1_, &WordSetView::mouseDown, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { List1_MouseDown(buttonCode(b), p); });
}

void frmChooseTilvex::setKeyboardOrder() {
  // The keyboard's order: the search type, the word-part lists and what lies under them, the
  // search, then the found words and what acts on them, the way out last.
  const char* const order[] = {"OptSearchType(0)",
                               "OptSearchType(1)",
                               "OptSearchType(2)",
                               "ListPrefix",
                               "List1",
                               "ListSuffix",
                               "Check18",
                               "Check17",
                               "Check19",
                               "ChkUseLangVokal",
                               "ChkUseKurzVokal",
                               "ChkUseAdjektiv",
                               "ChkUseNomen",
                               "Check14",
                               "Text1",
                               "Check12",
                               "Text3",
                               "Check13",
                               "Text2",
                               "Check6",
                               "Check7",
                               "Check10",
                               "Check11",
                               "Check8",
                               "Check9",
                               "OptWordFilter(0)",
                               "OptWordFilter(1)",
                               "OptWordFilter(2)",
                               "OptWordFilter(3)",
                               "OptWordFilter(4)",
                               "Check4",
                               "ChkClearListBefore",
                               "Check21",
                               "List2",
                               "Check5",
                               "TxtNumWords",
                               "ChkUsePrefixes",
                               "ChkUseSuffixes",
                               "Check1",
                               "Check3",
                               "Check2"};
  // Adjacent names are chained: 41 names give 40 setTabOrder calls, and k + 1 < size stops before
  // the last name, which has no successor.
  for (size_t k = 0; k + 1 < std::size(order); ++k)
    setTabOrder(control<QWidget>(QLatin1String(order[k])), control<QWidget>(QLatin1String(order[k + 1])));
}

}  // namespace kv
