// The finder window's controls: where each lies and the keyboard's order (finderdialog.ui),
// the data the word-part lists show, how each looks, and what each press does.
#include "finder/finderdialog.h"
#include "finder/finderport.h"

#include "boxes/boxparts.h"
#include "canvas/tilekind.h"
#include "controls/announce.h"
#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/progressbar.h"
#include "controls/readablecolours.h"
#include "core/buttonkeys.h"
#include "core/tabfocus.h"
#include "core/windowhelpers.h"
#include "finder/finderresults.h"
#include "platform/fonts.h"
#include "ui_finderdialog.h"
#include "words/wordsetview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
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
  if (back == quint32(-1)) {
    wantTextColour(w, toQColor(fore));
    return;
  }
  QPalette p = w->palette();
  p.setColor(QPalette::Base, toQColor(back));
  p.setColor(QPalette::Button, toQColor(back));
  p.setColor(QPalette::Window, toQColor(back));
  w->setPalette(p);
  setTextColour(w, readableOn(toQColor(fore), {toQColor(back)}));
}

}  // namespace

// The customize hint with only the title hint leaves a title bar without close, minimize or
// maximize buttons. The dialog is passed to mode_ as its box parent only, not as its QObject
// parent.
FinderDialog::FinderDialog(FinderHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      host_(host),
      mode_(host.words(), this) {
  setObjectName(kForm);
  setWindowTitle(QStringLiteral("Wörter mit ausgewählten Tilvexen suchen"));
  setModal(true);
  setFixedSize(747, 527);
  // The picture is sized from size(), so it must follow setFixedSize. The gradient is drawn over
  // white.
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(Qt::white);
  Gradient g = Gradient::windowBackground();
  g.Draw(background_);
  // Light whatever the desktop's scheme, its texts dark with it.
  fixColours(this, toQColor(g.Color1()));
  // The controls are built before readOnPicture so that it finds every one of them over the
  // picture.
  build();
  readOnPicture(this, background_);
  // A click on a button leaves the keyboard where it was (a list, a number box); Tab reaches
  // every button.
  TabFocusButtons(this);
  // Connected last, so no render reaches the controls before build has given them fonts, colours
  // and models.
  connect(&mode_, &finder::FinderMode::viewChanged, this, &FinderDialog::render);
}

// The menus are created in buildMenus without a parent, so nothing else deletes them.
FinderDialog::~FinderDialog() {
  // Menus are top-level widgets: they go with the window.
  delete stemMenu_;
  delete foundMenu_;
}

// Joined with carriage returns, each empty string becomes a blank line. The last line names
// kMaxHandOver, the same limit handOverAllowed checks.
QString FinderDialog::helpText() {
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

void FinderDialog::build() {
  Ui::FinderLayout ui;
  // ui only lives during this call, so every widget pointer needed later is copied into controls_
  // here.
  ui.setupUi(this);
  nameIndexedControls(this);
  buildLooks(ui);
  buildSearchTypes(ui);

  // The lists go into controls_ before buildLists and buildWordPartButtons, which read them from
  // there.
  controls_.prefixList = ui.ListPrefix;
  controls_.stemList = ui.List1;
  controls_.suffixList = ui.ListSuffix;
  controls_.foundList = ui.List2;
  buildLists();
  buildWordPartButtons(ui);
  buildSearch(ui);
  buildWordChoice(ui);

  // The menus come after buildLists because buildMenus connects to controls_.stemList.
  buildMenus();
  for (QWidget* v : {static_cast<QWidget*>(controls_.stemList), static_cast<QWidget*>(controls_.foundList)})
    v->installEventFilter(this);

  // The state the mode starts from.
  showCount(controls_.foundCountLabel, QStringLiteral("Wörter:"), shown_.foundCount);
  showCount(controls_.markedCountLabel, QStringLiteral("Ausgewählt:"), shown_.markedCount);
  controls_.progressBar->setMax(shown_.barMax);
}

// A press acts with the left button only; what the other buttons do is said where they do it.
void FinderDialog::onLeftPress(FinderButton* b, std::function<void()> act) {
  // act is moved into the lambda. Middle and right presses do nothing.
  connect(b, &FinderButton::mouseDown, this, [act = std::move(act)](Qt::MouseButton mb) {
    if (mb == Qt::LeftButton) act();
  });
}

void FinderDialog::onAnyPress(FinderButton* b, std::function<void(int button)> act) {
  // The button code is passed on, and the handler decides what each button does.
  connect(b, &FinderButton::mouseDown, this, [act = std::move(act)](Qt::MouseButton mb) { act(buttonCode(mb)); });
}

// The fonts and the gradient behind the boxes and captions, and the help text.
void FinderDialog::buildLooks(const Ui::FinderLayout& ui) {
  // Translucent group boxes let the window's gradient show through them.
  for (QGroupBox* g : findChildren<QGroupBox*>()) g->setAttribute(Qt::WA_TranslucentBackground);
  const QFont sans825 = mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
  for (FinderButton* b : findChildren<FinderButton*>()) b->setFont(sans825);
  for (QCheckBox* c : findChildren<QCheckBox*>()) {
    c->setFont(sans825);
    // The gradient shows around the box and its caption.
    c->setAttribute(Qt::WA_TranslucentBackground);
  }
  // These captions and the two "X" labels are translucent so they lie on the gradient.
  for (QLabel* l : {ui.LblCaption, ui.Label6, ui.Label7, ui.Label1, ui.Label3, ui.Label2, ui.Label4, ui.Label8})
    l->setAttribute(Qt::WA_TranslucentBackground);

  QLabel* help = ui.LblCaption;
  // The help text passes through boxes::labelText before it is shown, and is drawn in blue over
  // the gradient.
  help->setText(boxes::labelText(helpText()));
  help->setFont(mappedFont(QStringLiteral("Arial"), 9));
  setColours(help, quint32(-1), kBlue);
}

void FinderDialog::buildSearchTypes(const Ui::FinderLayout& ui) {
  searchTypes_ = new QButtonGroup(this);
  const struct {
    QPushButton* button;
    quint32 back, fore;
  } typeButtons[] = {{ui.OptSearchType_0_, PrefixBack, PrefixText},
                     {ui.OptSearchType_1_, StemBack, StemText},
                     {ui.OptSearchType_2_, SuffixBack, SuffixText}};
  // Ids 0, 1 and 2 match SearchRequest's Prefixes, Stems and Suffixes, in the same order as the
  // colours.
  for (int k = 0; k < 3; ++k) {
    const auto& d = typeButtons[k];
    d.button->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    // Each type button shows its list's back colour, with the fore colour passed through
    // readableOn against it. A checked button gets an inset black border.
    d.button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px outset gray; }"
                                           "QPushButton:checked { border: 2px inset black; }")
                                .arg(toQColor(d.back).name(), readableOn(toQColor(d.fore), {toQColor(d.back)}).name()));
    searchTypes_->addButton(d.button, k);
    controls_.searchTypes[k] = d.button;
  }
  // The stem type starts checked, like SearchRequest's default type.
  searchTypes_->button(1)->setChecked(true);
}

// Adding word parts, random picks and marking all or none in the three lists.
void FinderDialog::buildWordPartButtons(const Ui::FinderLayout& ui) {
  // The right button on "Tilvex" loads stem lists.
  controls_.addStemButton = ui.Check17;
  controls_.addPrefixButton = ui.Check18;
  controls_.addSuffixButton = ui.Check19;
  // The three add buttons answer every mouse button and pass its code on.
  onAnyPress(controls_.addPrefixButton, [this](int button) { addPrefix(button); });
  onAnyPress(controls_.addStemButton, [this](int button) { addStemOrLoadStems(button); });
  onAnyPress(controls_.addSuffixButton, [this](int button) { addSuffix(button); });
  for (FinderButton* b : {controls_.addPrefixButton, controls_.addStemButton, controls_.addSuffixButton}) {
    b->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
    setColours(b, quint32(-1), kBlue);
  }

  // Random picks, as many as the box under each button asks for.
  const struct {
    FinderButton* button;
    WordSetView* list;
    QLineEdit* count;
  } pickers[] = {{ui.Check14, controls_.prefixList, ui.Text1},
                 {ui.Check12, controls_.stemList, ui.Text3},
                 {ui.Check13, controls_.suffixList, ui.Text2}};
  // The arrays keep the order prefix, stem, suffix, as searchTypes does.
  for (int k = 0; k < 3; ++k) {
    controls_.pickButtons[k] = pickers[k].button;
    controls_.pickCounts[k] = pickers[k].count;
  }
  // p is captured by value, so each lambda keeps its own list and number box.
  for (const auto& p : pickers) onLeftPress(p.button, [this, p] { pickInList(p.list, p.count); });

  const struct {
    FinderButton* button;
    WordSetView* list;
    bool on;
  } markers[] = {{ui.Check6, controls_.prefixList, true}, {ui.Check7, controls_.prefixList, false},
                 {ui.Check10, controls_.stemList, true},  {ui.Check11, controls_.stemList, false},
                 {ui.Check8, controls_.suffixList, true}, {ui.Check9, controls_.suffixList, false}};
  for (int k = 0; k < 3; ++k) {
    // Even entries mark all and odd entries mark none, one pair per list: for k = 1, entries 2 and
    // 3 are the stem list's pair.
    controls_.markAllButtons[k] = markers[2 * k].button;
    controls_.markNoneButtons[k] = markers[2 * k + 1].button;
  }
  for (const auto& m : markers) {
    m.button->setFont(mappedFont(QStringLiteral("Arial"), 11.25, true));
    setColours(m.button, quint32(-1), kBlue);
    WordSetView* target = m.list;
    const bool on = m.on;
    // The prefix and suffix pairs act on any mouse button.
    const bool leftOnly = target == controls_.stemList;  // the stem list's pair answers the left button only
    connect(m.button, &FinderButton::mouseDown, this, [target, on, leftOnly](Qt::MouseButton mb) {
      if (leftOnly && mb != Qt::LeftButton) return;
      markAll(target, on);
    });
  }
}

// The search's bar, its "X"s, its choices and its buttons.
void FinderDialog::buildSearch(const Ui::FinderLayout& ui) {
  controls_.progressBar = ui.sProgressBar;
  controls_.progressBar->applyProgramLook();

  // The "X"s that stop a running search or pick, hidden until one runs.
  controls_.stopSearchX = ui.Label6;
  controls_.stopPickX = ui.Label8;
  for (QLabel* l : {controls_.stopSearchX, controls_.stopPickX}) {
    l->setFont(mappedFont(QStringLiteral("Arial"), 14.25, true));
    // Presses on the two "X" labels reach the dialog's event filter.
    l->installEventFilter(this);
  }
  controls_.searchedStemLabel = ui.Label7;

  controls_.longVowels = ui.ChkUseLangVokal;
  controls_.shortVowels = ui.ChkUseKurzVokal;
  controls_.adjectives = ui.ChkUseAdjektiv;
  controls_.nouns = ui.ChkUseNomen;
  controls_.clearBefore = ui.ChkClearListBefore;
  wordFilters_ = new QButtonGroup(this);
  const QList<QPushButton*> filterButtons = {ui.OptWordFilter_0_, ui.OptWordFilter_1_, ui.OptWordFilter_2_,
                                             ui.OptWordFilter_3_, ui.OptWordFilter_4_};
  const QFont sans825 = mappedFont(QStringLiteral("MS Sans Serif"), 8.25);
  // Ids 0 to 4 follow the order of the filter buttons. Id 0 starts checked.
  for (int k = 0; k < 5; ++k) {
    filterButtons[k]->setFont(sans825);
    setColours(filterButtons[k], quint32(-1), kBlue);
    wordFilters_->addButton(filterButtons[k], k);
    controls_.wordFilters[k] = filterButtons[k];
  }
  wordFilters_->button(0)->setChecked(true);

  controls_.searchButton = ui.Check4;
  controls_.clearFoundButton = ui.Check21;
  // The search starts on a left press only, while the clear button empties the found words on any
  // button.
  onLeftPress(controls_.searchButton, [this] { search(); });
  connect(controls_.clearFoundButton, &FinderButton::mouseDown, this, [this](Qt::MouseButton) { mode_.clearFound(); });
}

// Choosing among the words found and handing them over.
void FinderDialog::buildWordChoice(const Ui::FinderLayout& ui) {
  for (QLabel* l : {ui.Label1, ui.Label2}) l->setFont(mappedFont(QStringLiteral("Arial"), 9.75));
  controls_.foundCountLabel = ui.Label3;
  controls_.markedCountLabel = ui.Label4;
  for (QLabel* l : {controls_.foundCountLabel, controls_.markedCountLabel})
    l->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  // The search result is spoken through this speaker.
  resultSpeaker_ = makeSpeaker(this, QStringLiteral("Suchergebnis"));

  controls_.wordPickCount = ui.TxtNumWords;
  controls_.withPrefixes = ui.ChkUsePrefixes;
  controls_.withSuffixes = ui.ChkUseSuffixes;
  controls_.allWordsButton = ui.Check1;
  controls_.markedWordsButton = ui.Check3;
  controls_.pickWordsButton = ui.Check5;
  controls_.cancelButton = ui.Check2;
  controls_.removeDuplicatesButton = ui.Check20;
  onLeftPress(controls_.pickWordsButton, [this] { pickWords(); });
  onLeftPress(controls_.allWordsButton, [this] { handOverAll(); });
  onLeftPress(controls_.markedWordsButton, [this] { handOverMarked(); });
  // Cancel reacts to a full click, not to mouseDown like the other buttons here.
  connect(controls_.cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
  const FinderControls& c = controls_;
  // Gathered after every pointer in it has been set above, so the found list and the hand-over
  // controls can be switched as one group.
  lockedWhileBusy_ = {c.foundList,         c.allWordsButton,  c.cancelButton,
                      c.markedWordsButton, c.pickWordsButton, c.removeDuplicatesButton,
                      c.wordPickCount,     c.withPrefixes,    c.withSuffixes};
}

// The three word-part lists show the mode's sets; the found words' list a plain model.
void FinderDialog::buildLists() {
  const struct {
    WordSetView* list;
    words::WordSet* set;
    quint32 back, fore;
  } parts[] = {{controls_.prefixList, &mode_.prefixes(), PrefixBack, PrefixText},
               {controls_.stemList, &mode_.stems(), StemBack, StemText},
               {controls_.suffixList, &mode_.suffixes(), SuffixBack, SuffixText}};
  for (const auto& p : parts) {
    // Each view shows one of mode_'s sets directly rather than a copy.
    p.list->setWordSet(p.set);
    p.list->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
    // The delegate is parented to its list and goes with it.
    p.list->setItemDelegate(new WholeEntryDelegate(p.list));
    // Only the word-part lists get a real back colour, so they paint their own background instead
    // of lying on the gradient.
    setColours(p.list, p.back, p.fore);
  }
  // The model is parented to the found list.
  model_ = new FoundWordsModel(controls_.foundList);
  controls_.foundList->setModel(model_);
  controls_.foundList->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  controls_.foundList->setItemDelegate(new WholeEntryDelegate(controls_.foundList));
  // Mouse presses on a list view arrive at its viewport, so the filter is installed there as well
  // as on the view.
  controls_.foundList->viewport()->installEventFilter(this);
  // Marks set from the keyboard (arrows with Shift, Ctrl+A) count as well as those of the mouse.
  connect(controls_.foundList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { countMarkedFound(); });
}

void FinderDialog::buildMenus() {
  // The two list menus.
  stemMenu_ = new QMenu(QStringLiteral("List1"));
  stemMenu_->setObjectName(QStringLiteral("mnuChooseTilvex"));
  // The action is kept in removeStemAction_ so it can be reached after the menu is built.
  removeStemAction_ = stemMenu_->addAction(QStringLiteral("Tilvex entfernen"), this, [this] { removeMenuStem(); });
  removeStemAction_->setObjectName(QStringLiteral("mnuDelTilvex"));
  foundMenu_ = new QMenu(QStringLiteral("List2"));
  foundMenu_->setObjectName(QStringLiteral("mnuChooseWords"));
  const struct {
    const char* name;
    const char* caption;
    std::function<void()> act;
    bool separatorBefore;
  } items[] = {{"mnuSelectAll", "Alle Wörter auswählen", [this] { markAllFound(true); }, false},
               {"mnuUnSelectAll", "Auswahl rückgängig machen", [this] { markAllFound(false); }, false},
               {"mnuClearList", "Alle Wörter löschen", [this] { mode_.clearFound(); }, true},
               {"mnuSaveSelWords", "Ausgewählte Wörter speichern", [this] { saveMarkedWords(); }, true},
               {"mnuCopySelWords", "Ausgewählte Wörter kopieren", [this] { copyMarkedWords(); }, false}};
  // A separator goes before "Alle Wörter löschen" and before "Ausgewählte Wörter speichern".
  // Captions are decoded as UTF-8 for their umlauts, and the names are plain ASCII.
  for (const auto& it : items) {
    if (it.separatorBefore) foundMenu_->addSeparator();
    foundMenu_->addAction(QString::fromUtf8(it.caption), this, it.act)->setObjectName(QLatin1String(it.name));
  }

  // Any mouse button on the stem list reaches openStemMenu with its code and position. The
  // modifiers are dropped.
  connect(controls_.stemList, &WordSetView::mouseDown, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { openStemMenu(buttonCode(b), p); });
}

}  // namespace kv
