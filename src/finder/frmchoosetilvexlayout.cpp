// The finder window's controls: where each lies (in the twips of its first design), how it
// looks, and which handler each mouse press reaches.
#include "finder/frmchoosetilvex.h"

#include "boxes/boxparts.h"
#include "canvas/tilekind.h"
#include "controls/cframe.h"
#include "controls/cgradient.h"
#include "controls/fixedcolours.h"
#include "controls/qlprogressbar.h"
#include "controls/readablecolours.h"
#include "core/tabfocus.h"
#include "finder/finderresults.h"
#include "platform/fonts.h"
#include "platform/vb.h"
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

QRect tw(int left, int top, int width, int height) {
  auto px = [](int t) { return qRound(t / double(vb::TwipsPerPixel)); };
  return QRect(px(left), px(top), px(width), px(height));
}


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

frmChooseTilvex::frmChooseTilvex(FinderHost& host, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      host_(host),
      mode_(host.words(), this) {
  setObjectName(kForm);
  setWindowTitle(QStringLiteral("Wörter mit ausgewählten Tilvexen suchen"));
  setModal(true);
  const QRect r = tw(0, 0, 11205, 7905);
  setFixedSize(r.size());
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
  connect(&mode_, &finder::FinderMode::viewChanged, this, &frmChooseTilvex::render);
}

frmChooseTilvex::~frmChooseTilvex() {
  // Menus are top-level widgets: they go with the window.
  delete mnuChooseTilvex_;
  delete mnuChooseWords_;
}

FinderButton* frmChooseTilvex::button(const char* name, const QString& caption, const QRect& twips, QWidget* parent) {
  auto* b = new FinderButton(caption, parent ? parent : this);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
  b->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25));
  return b;
}

QCheckBox* frmChooseTilvex::checkBox(const char* name, const QString& caption, const QRect& twips) {
  auto* c = new QCheckBox(caption, this);
  c->setObjectName(QLatin1String(name));
  c->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
  c->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25));
  c->setAccessibleName(caption);
  // The gradient shows around the box and its caption.
  c->setAttribute(Qt::WA_TranslucentBackground);
  return c;
}

QLabel* frmChooseTilvex::label(const char* name, const QString& caption, const QRect& twips) {
  auto* l = new QLabel(caption, this);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
  l->setAttribute(Qt::WA_TranslucentBackground);
  return l;
}

QLabel* frmChooseTilvex::stopMark(const char* name, const QString& accessibleName, const QRect& twips) {
  QLabel* l = label(name, QStringLiteral("X"), twips);
  l->setFrameShape(QFrame::Box);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(mappedFont(QStringLiteral("Arial"), 14.25, true));
  l->setAccessibleName(accessibleName);
  l->hide();
  l->installEventFilter(this);
  return l;
}

WordSetView* frmChooseTilvex::list(const char* name, words::WordSet& set, quint32 back, quint32 fore,
                                   const QRect& twips) {
  auto* v = new WordSetView(&set, this);
  v->setObjectName(QLatin1String(name));
  v->setSelectionMode(QAbstractItemView::ExtendedSelection);
  v->setGeometry(tw(twips.x(), twips.y(), twips.width(), twips.height()));
  v->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  v->setItemDelegate(new WholeEntryDelegate(v));
  setColours(v, back, fore);
  return v;
}

QString frmChooseTilvex::helpText() {
  return QStringList{
      QStringLiteral("1. Drücke einen der drei Morphemschalter."),
      QString(),
      QStringLiteral("Präfix: \"Vorsilbe\""),
      QStringLiteral("Tilvex: \"Wortstamm\""),
      QStringLiteral("Suffix: \"Endung\""),
      QString(),
      QStringLiteral("2. Markiere in der gewählten Liste alle gewünschten Morpheme oder lasse sie durch Zufall auswählen."),
      QString(),
      QStringLiteral("Bei einer umfangreicheren Auswahl kannst du in beiden Listen die Tasten \"Umschalt\" und \"Strg\" benutzen"),
      QString(),
      QStringLiteral("3. Klicke auf \"Wörter suchen\""),
      QString(),
      QStringLiteral("4. Unter \"Auswählen\" kannst du Wörter mit markierten Präfixen/Suffixen aus der Liste herausfiltern."),
      QString(),
      QStringLiteral("Max. %1 Wörter benutzen.").arg(finder::kMaxHandOver)}
      .join(u'\r');
}

void frmChooseTilvex::build() {
  // Group boxes first, so that every control lies above them.
  frames_ = std::make_unique<cFrame>();
  const struct {
    const char* caption;
    int l, t, w, h;
  } groups[] = {{"Benutzerdefinierte Auswahl", 2160, 5190, 3225, 1125},
                {"Zufällige Auswahl", 2160, 6345, 3225, 1320},
                {"Suchen", 5715, 0, 1480, 4650},
                {"Auswählen", 7560, 0, 3540, 6660}};
  for (const auto& g : groups) {
    const QRect px = tw(g.l, g.t, g.w, g.h);
    frames_->Create(this, px.x(), px.y(), px.width(), px.height(), QString::fromUtf8(g.caption));
  }

  QLabel* help = label("LblCaption", boxes::labelText(helpText()), QRect(105, 45, 1965, 7470));
  help->setWordWrap(true);
  help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  help->setFont(mappedFont(QStringLiteral("Arial"), 9));
  setColours(help, quint32(-1), kBlue);

  // Search type.
  auto* strip = new GradientStrip(this);
  strip->setObjectName(QStringLiteral("Picture1"));
  strip->setGeometry(tw(2190, -15, 3180, 300));
  auto* types = new QButtonGroup(this);
  const struct {
    const char* caption;
    int l, t, w;
    quint32 back, fore;
  } typeButtons[] = {{"Präfix", 15, 30, 855, PrefixBack, PrefixText},
                     {"Tilvex", 945, 30, 1260, StemBack, StemText},
                     {"Suffix", 2265, 45, 885, SuffixBack, SuffixText}};
  for (int k = 0; k < 3; ++k) {
    const auto& d = typeButtons[k];
    auto* b = new QPushButton(QString::fromUtf8(d.caption), strip);
    b->setObjectName(QStringLiteral("OptSearchType(%1)").arg(k));
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setGeometry(tw(d.l, d.t, d.w, 255));
    b->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    b->setAccessibleName(b->text());
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px outset gray; }"
                                    "QPushButton:checked { border: 2px inset black; }")
                         .arg(toQColor(d.back).name(), readableOn(toQColor(d.fore), {toQColor(d.back)}).name()));
    types->addButton(b, k);
  }
  types->button(1)->setChecked(true);

  listPrefix_ = list("ListPrefix", mode_.prefixes(), PrefixBack, PrefixText, QRect(2175, 285, 915, 4860));
  listPrefix_->setAccessibleName(QStringLiteral("Präfixe"));
  list1_ = list("List1", mode_.stems(), StemBack, StemText, QRect(3120, 285, 1305, 4860));
  list1_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
  list1_->setAccessibleName(QStringLiteral("Tilvexe"));
  listSuffix_ = list("ListSuffix", mode_.suffixes(), SuffixBack, SuffixText, QRect(4455, 285, 915, 4860));
  listSuffix_->setAccessibleName(QStringLiteral("Suffixe"));
  list2_ = new QListView(this);
  list2_->setObjectName(QStringLiteral("List2"));
  model_ = new FoundWordsModel(list2_);
  list2_->setModel(model_);
  list2_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list2_->setUniformItemSizes(true);
  list2_->setLayoutMode(QListView::Batched);
  list2_->setBatchSize(2000);
  list2_->setGeometry(tw(7740, 345, 3240, 4350));
  list2_->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  list2_->setItemDelegate(new WholeEntryDelegate(list2_));
  list2_->setAccessibleName(QStringLiteral("Gefundene Wörter"));
  list2_->viewport()->installEventFilter(this);
  // Marks set from the keyboard (arrows with Shift, Ctrl+A) count as well as those of the mouse.
  connect(list2_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { mode_.marksChanged(markedCount(list2_)); });

  // A press reaches its handler with the button's number.
  using Handler = void (frmChooseTilvex::*)(int);
  const auto onPress = [this](FinderButton* b, Handler handler) {
    connect(b, &FinderButton::mouseDown, this, [this, handler](Qt::MouseButton mb) { (this->*handler)(buttonNumber(mb)); });
  };

  // Adding word parts.
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    int l, w;
    Handler press;
  } adders[] = {{"Check18", "Präfix", "Präfix hinzufügen", 2325, 720, &frmChooseTilvex::Check18_MouseDown},
                {"Check17", "Tilvex", "Tilvex hinzufügen / Tilvex-Liste laden", 3255, 960, &frmChooseTilvex::Check17_MouseDown},
                {"Check19", "Suffix", "Suffix hinzufügen", 4575, 720, &frmChooseTilvex::Check19_MouseDown}};
  for (const auto& a : adders) {
    FinderButton* b = button(a.name, QString::fromUtf8(a.caption), QRect(a.l, 5490, a.w, 255));
    b->setToolTip(QString::fromUtf8(a.tip));
    b->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
    setColours(b, quint32(-1), kBlue);
    onPress(b, a.press);
  }

  checkBox("ChkUseLangVokal", QStringLiteral("Langvokal"), QRect(3240, 5760, 1080, 255));
  checkBox("ChkUseKurzVokal", QStringLiteral("Kurzvokal"), QRect(3240, 6045, 1080, 255));
  checkBox("ChkUseAdjektiv", QStringLiteral("Adjektiv"), QRect(4440, 5775, 930, 255))
      ->setToolTip(QStringLiteral("Bitte auch \"Kleinschreibung\" wählen"));
  checkBox("ChkUseNomen", QStringLiteral("Nomen"), QRect(4440, 6030, 930, 255))
      ->setToolTip(QStringLiteral("Bitte auch \"Großschreibung\" wählen"));

  // Random picks in the three lists.
  const struct {
    const char* name;
    const char* box;
    int l, t, bl, bt;
    const char* what;
    Handler press;
  } randoms[] = {{"Check14", "Text1", 2325, 6660, 2445, 6960, "Präfixe", &frmChooseTilvex::Check14_MouseDown},
                 {"Check12", "Text3", 3480, 6675, 3690, 6960, "Tilvexe", &frmChooseTilvex::Check12_MouseDown},
                 {"Check13", "Text2", 4560, 6675, 4755, 6975, "Suffixe", &frmChooseTilvex::Check13_MouseDown}};
  for (const auto& d : randoms) {
    FinderButton* b = button(d.name, QStringLiteral("Zufall"), QRect(d.l, d.t, 720, 255));
    b->setAccessibleName(QStringLiteral("Zufall: ") + QString::fromUtf8(d.what));
    onPress(b, d.press);
    auto* box = new QLineEdit(QStringLiteral("10"), this);
    box->setObjectName(QLatin1String(d.box));
    box->setMaxLength(2);
    box->setGeometry(tw(d.bl, d.bt, 465, 285));
    box->setAccessibleName(QStringLiteral("Anzahl ") + QString::fromUtf8(d.what));
  }

  // Marking all or none.
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    int l, t, w;
    int list;  // 0 prefixes, 1 stems, 2 suffixes
    bool on;
  } markers[] = {{"Check6", "!", "Alle Präfixe markieren", 2310, 7335, 360, 0, true},
                 {"Check7", "x", "Markierung rückgängig", 2655, 7335, 360, 0, false},
                 {"Check10", "!", "Alle Tilvexe markieren", 3450, 7335, 360, 1, true},
                 {"Check11", "x", "Markierung rückgängig", 3810, 7335, 360, 1, false},
                 {"Check8", "!", "Alle Suffixe markieren", 4545, 7350, 345, 2, true},
                 {"Check9", "x", "Markierung rückgängig", 4905, 7350, 360, 2, false}};
  for (const auto& m : markers) {
    FinderButton* b = button(m.name, QString::fromUtf8(m.caption), QRect(m.l, m.t, m.w, 270));
    b->setToolTip(QString::fromUtf8(m.tip));
    b->setAccessibleName(QString::fromUtf8(m.tip));
    b->setFont(mappedFont(QStringLiteral("Arial"), 11.25, true));
    setColours(b, quint32(-1), kBlue);
    WordSetView* target = m.list == 0 ? listPrefix_ : m.list == 1 ? list1_ : listSuffix_;
    const bool on = m.on;
    const bool leftOnly = m.list == 1;  // the stem list's pair answers the left button only
    connect(b, &FinderButton::mouseDown, this, [target, on, leftOnly](Qt::MouseButton mb) {
      if (leftOnly && mb != Qt::LeftButton) return;
      markAll(target, on);
    });
  }

  bar_ = new qlProgressBar(this);
  bar_->setObjectName(QStringLiteral("sProgressBar"));
  bar_->applyProgramLook();
  bar_->setGeometry(tw(2160, 7680, 3330, 180));
  bar_->setVisible(false);

  label6_ = stopMark("Label6", QStringLiteral("Suche abbrechen"), QRect(5670, 7485, 360, 360));
  label7_ = label("Label7", QString(), QRect(5670, 5865, 1500, 255));
  label7_->hide();

  // Search.
  auto* filters = new QButtonGroup(this);
  const char* filterCaptions[] = {"Alle Wörter", "Kurze Wörter", "Lange Wörter", "Kleinschreibung ", "Großschreibung "};
  const int filterTops[] = {315, 705, 1065, 1425, 1785};
  for (int k = 0; k < 5; ++k) {
    auto* b = new QPushButton(QString::fromUtf8(filterCaptions[k]), this);
    b->setObjectName(QStringLiteral("OptWordFilter(%1)").arg(k));
    b->setCheckable(true);
    b->setAutoDefault(false);
    b->setGeometry(tw(5790, filterTops[k], 1320, 375));
    b->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 8.25));
    b->setAccessibleName(b->text().trimmed());
    setColours(b, quint32(-1), kBlue);
    filters->addButton(b, k);
  }
  filters->button(0)->setChecked(true);

  onPress(button("Check4", QStringLiteral("Wörter suchen"), QRect(5790, 2265, 1320, 690)), &frmChooseTilvex::Check4_MouseDown);
  QCheckBox* clear = checkBox("ChkClearListBefore", QStringLiteral("Liste löschen\nvor einer\nneuen Suche"),
                              QRect(5805, 2985, 1335, 810));
  clear->setAccessibleName(QStringLiteral("Liste löschen vor einer neuen Suche"));
  clear->setChecked(true);
  connect(button("Check21", QStringLiteral("Löschen"), QRect(5910, 3885, 1080, 495)), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton) { Check21_MouseDown(); });

  // Choosing among the words found.
  button("Check20", QStringLiteral("Duplikate entfernen"), QRect(8970, 6375, 1575, 345))->hide();
  for (const auto& [name, caption, l, t, w, bold] :
       {std::tuple{"Label1", "Wörter:", 7800, 4755, 700, false}, std::tuple{"Label3", " 0", 8505, 4770, 800, true},
        std::tuple{"Label2", "Ausgewählt:", 9390, 4755, 1200, false}, std::tuple{"Label4", "0", 10605, 4770, 500, true}}) {
    QLabel* l2 = label(name, QString::fromUtf8(caption), QRect(l, t, w, 255));
    l2->setFont(mappedFont(QStringLiteral("Arial"), 9.75, bold));
  }
  label3_ = control<QLabel>(QStringLiteral("Label3"));
  label4_ = control<QLabel>(QStringLiteral("Label4"));
  label3_->setAccessibleName(QStringLiteral("Anzahl der Wörter"));
  label4_->setAccessibleName(QStringLiteral("Anzahl der ausgewählten Wörter"));

  onPress(button("Check5", QStringLiteral("Zufällige Wörter"), QRect(8070, 5205, 1815, 420)), &frmChooseTilvex::Check5_MouseDown);
  auto* num = new QLineEdit(QStringLiteral("1"), this);
  num->setObjectName(QStringLiteral("TxtNumWords"));
  num->setMaxLength(3);
  num->setGeometry(tw(10065, 5370, 495, 285));
  num->setAccessibleName(QStringLiteral("Anzahl zufälliger Wörter"));
  checkBox("ChkUsePrefixes", QStringLiteral("Mit ausgewählten Präfixen"), QRect(8085, 6000, 2800, 255));
  checkBox("ChkUseSuffixes", QStringLiteral("Mit ausgewählten Suffixen"), QRect(8085, 6270, 2800, 255));
  label8_ = stopMark("Label8", QStringLiteral("Auswahl abbrechen"), QRect(10650, 5340, 360, 360));

  onPress(button("Check1", QStringLiteral("Abschreiben: Alle Wörter"), QRect(7575, 7215, 1170, 690)),
          &frmChooseTilvex::Check1_MouseDown);
  onPress(button("Check3", QStringLiteral("Abschreiben: Ausgewählte Wörter"), QRect(8850, 7215, 1170, 690)),
          &frmChooseTilvex::Check3_MouseDown);
  connect(button("Check2", QStringLiteral("Abbrechen"), QRect(10125, 7215, 975, 690)), &QPushButton::clicked, this,
          [this] { Check2_Click(); });

  // The two list menus.
  mnuChooseTilvex_ = new QMenu(QStringLiteral("List1"));
  mnuChooseTilvex_->setObjectName(QStringLiteral("mnuChooseTilvex"));
  mnuDelTilvex_ = mnuChooseTilvex_->addAction(QStringLiteral("Tilvex entfernen"), this, [this] { mnuDelTilvex_Click(); });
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
    mnuChooseWords_->addAction(QString::fromUtf8(it.caption), this, [this, slot] { (this->*slot)(); })
        ->setObjectName(QLatin1String(it.name));
  }

  connect(list1_, &WordSetView::mouseDown, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { List1_MouseDown(buttonNumber(b), p); });
  // The keyboard's order: the search type, the word-part lists and what lies under them, the
  // search, then the found words and what acts on them, the way out last.
  const char* const order[] = {
      "OptSearchType(0)", "OptSearchType(1)", "OptSearchType(2)", "ListPrefix", "List1", "ListSuffix", "Check18",
      "Check17", "Check19", "ChkUseLangVokal", "ChkUseKurzVokal", "ChkUseAdjektiv", "ChkUseNomen", "Check14", "Text1",
      "Check12", "Text3", "Check13", "Text2", "Check6", "Check7", "Check10", "Check11", "Check8", "Check9",
      "OptWordFilter(0)", "OptWordFilter(1)", "OptWordFilter(2)", "OptWordFilter(3)", "OptWordFilter(4)", "Check4",
      "ChkClearListBefore", "Check21", "List2", "Check5", "TxtNumWords", "ChkUsePrefixes", "ChkUseSuffixes", "Check1",
      "Check3", "Check2"};
  for (size_t k = 0; k + 1 < std::size(order); ++k)
    setTabOrder(control<QWidget>(QLatin1String(order[k])), control<QWidget>(QLatin1String(order[k + 1])));
  for (QWidget* v : {static_cast<QWidget*>(list1_), static_cast<QWidget*>(list2_)}) v->installEventFilter(this);

  // The state the mode starts from.
  showCount(label3_, shown_.foundCount);
  showCount(label4_, shown_.markedCount);
  bar_->setMax(shown_.barMax);
}

}  // namespace kv
