#include "finder/frmchoosetilvex.h"

#include "boxes/boxes.h"
#include "boxes/boxparts.h"
#include "canvas/tilekind.h"
#include "controls/fixedcolours.h"
#include "controls/readablecolours.h"
#include "controls/ccommondialog.h"
#include "controls/cframe.h"
#include "controls/cgradient.h"
#include "controls/qlprogressbar.h"
#include "core/filehelpers.h"
#include "core/nofocus.h"
#include "finder/finderpicks.h"
#include "finder/finderport.h"
#include "finder/finderresults.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "words/waitcursor.h"
#include "words/wordsetview.h"
#include "words/wordsstate.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");
const QString kForm = QStringLiteral("frmChooseTilvex");
constexpr quint32 kBlue = 0xFF0000;  // Windows value: blue

QRect tw(int left, int top, int width, int height) {
  auto px = [](int t) { return qRound(t / double(vb::TwipsPerPixel)); };
  return QRect(px(left), px(top), px(width), px(height));
}

const char* const kChooseTilvexOwner = "Form frmChooseTilvex";

int buttonNumber(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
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

// ---------------------------------------------------------------- the found words

class frmChooseTilvex::FoundModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(words_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= words_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return words_.at(index.row());
    return {};
  }
  // The list shares the words (no copy) and drops its marks with the old ones.
  void setWords(const QStringList& words) {
    beginResetModel();
    words_ = words;
    endResetModel();
  }

 private:
  QStringList words_;
};

// ---------------------------------------------------------------- building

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
  for (words::WordSet* s : {&stems_, &prefixes_, &suffixes_}) s->setVisible(true);
  build();
  readOnPicture(this, background_);
  HookNoFocusAll(this);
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

  listPrefix_ = list("ListPrefix", prefixes_, PrefixBack, PrefixText, QRect(2175, 285, 915, 4860));
  listPrefix_->setAccessibleName(QStringLiteral("Präfixe"));
  list1_ = list("List1", stems_, StemBack, StemText, QRect(3120, 285, 1305, 4860));
  list1_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
  list1_->setAccessibleName(QStringLiteral("Tilvexe"));
  listSuffix_ = list("ListSuffix", suffixes_, SuffixBack, SuffixText, QRect(4455, 285, 915, 4860));
  listSuffix_->setAccessibleName(QStringLiteral("Suffixe"));
  list2_ = new QListView(this);
  list2_->setObjectName(QStringLiteral("List2"));
  model_ = new FoundModel(list2_);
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

  // Adding word parts.
  const struct {
    const char* name;
    const char* caption;
    const char* tip;
    int l, w;
  } adders[] = {{"Check18", "Präfix", "Präfix hinzufügen", 2325, 720},
                {"Check17", "Tilvex", "Tilvex hinzufügen / Tilvex-Liste laden", 3255, 960},
                {"Check19", "Suffix", "Suffix hinzufügen", 4575, 720}};
  for (const auto& a : adders) {
    FinderButton* b = button(a.name, QString::fromUtf8(a.caption), QRect(a.l, 5490, a.w, 255));
    b->setToolTip(QString::fromUtf8(a.tip));
    b->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
    setColours(b, quint32(-1), kBlue);
  }
  connect(control<FinderButton>(QStringLiteral("Check17")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check17_MouseDown(buttonNumber(b)); });
  connect(control<FinderButton>(QStringLiteral("Check18")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check18_MouseDown(buttonNumber(b)); });
  connect(control<FinderButton>(QStringLiteral("Check19")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check19_MouseDown(buttonNumber(b)); });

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
  } randoms[] = {{"Check14", "Text1", 2325, 6660, 2445, 6960, "Präfixe"},
                 {"Check12", "Text3", 3480, 6675, 3690, 6960, "Tilvexe"},
                 {"Check13", "Text2", 4560, 6675, 4755, 6975, "Suffixe"}};
  for (const auto& d : randoms) {
    FinderButton* b = button(d.name, QStringLiteral("Zufall"), QRect(d.l, d.t, 720, 255));
    b->setAccessibleName(QStringLiteral("Zufall: ") + QString::fromUtf8(d.what));
    auto* box = new QLineEdit(QStringLiteral("10"), this);
    box->setObjectName(QLatin1String(d.box));
    box->setMaxLength(2);
    box->setGeometry(tw(d.bl, d.bt, 465, 285));
    box->setAccessibleName(QStringLiteral("Anzahl ") + QString::fromUtf8(d.what));
  }
  connect(control<FinderButton>(QStringLiteral("Check12")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check12_MouseDown(buttonNumber(b)); });
  connect(control<FinderButton>(QStringLiteral("Check13")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check13_MouseDown(buttonNumber(b)); });
  connect(control<FinderButton>(QStringLiteral("Check14")), &FinderButton::mouseDown, this,
          [this](Qt::MouseButton b) { Check14_MouseDown(buttonNumber(b)); });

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

  connect(button("Check4", QStringLiteral("Wörter suchen"), QRect(5790, 2265, 1320, 690)), &FinderButton::mouseDown,
          this, [this](Qt::MouseButton b) { Check4_MouseDown(buttonNumber(b)); });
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

  connect(button("Check5", QStringLiteral("Zufällige Wörter"), QRect(8070, 5205, 1815, 420)), &FinderButton::mouseDown,
          this, [this](Qt::MouseButton b) { Check5_MouseDown(buttonNumber(b)); });
  auto* num = new QLineEdit(QStringLiteral("1"), this);
  num->setObjectName(QStringLiteral("TxtNumWords"));
  num->setMaxLength(3);
  num->setGeometry(tw(10065, 5370, 495, 285));
  num->setAccessibleName(QStringLiteral("Anzahl zufälliger Wörter"));
  checkBox("ChkUsePrefixes", QStringLiteral("Mit ausgewählten Präfixen"), QRect(8085, 6000, 2800, 255));
  checkBox("ChkUseSuffixes", QStringLiteral("Mit ausgewählten Suffixen"), QRect(8085, 6270, 2800, 255));
  label8_ = stopMark("Label8", QStringLiteral("Auswahl abbrechen"), QRect(10650, 5340, 360, 360));

  connect(button("Check1", QStringLiteral("Abschreiben: Alle Wörter"), QRect(7575, 7215, 1170, 690)),
          &FinderButton::mouseDown, this, [this](Qt::MouseButton b) { Check1_MouseDown(buttonNumber(b)); });
  connect(button("Check3", QStringLiteral("Abschreiben: Ausgewählte Wörter"), QRect(8850, 7215, 1170, 690)),
          &FinderButton::mouseDown, this, [this](Qt::MouseButton b) { Check3_MouseDown(buttonNumber(b)); });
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
  // The state the mode starts from.
  showCount(label3_, shown_.foundCount);
  showCount(label4_, shown_.markedCount);
  bar_->setMax(shown_.barMax);
}

void frmChooseTilvex::setCopyingState() { mode_.setForStemGame(false); }
void frmChooseTilvex::setStemGameState() { mode_.setForStemGame(true); }

void frmChooseTilvex::render(const finder::FinderView& v) {
  control<QWidget>(QStringLiteral("Check1"))->setVisible(v.allWordsButton);
  auto* check3 = control<FinderButton>(QStringLiteral("Check3"));
  check3->setText(v.markedButton);
  check3->setAccessibleName(v.markedButton);
  if (v.busy && !wait_) wait_.emplace();
  if (!v.busy) wait_.reset();
  for (const char* name : {"List2", "Check1", "Check2", "Check3", "Check5", "Check20", "TxtNumWords", "ChkUsePrefixes",
                           "ChkUseSuffixes"})
    control<QWidget>(QLatin1String(name))->setEnabled(v.inputsEnabled);
  if (v.listLocked != shown_.listLocked) {
    list2_->setUpdatesEnabled(!v.listLocked);
    if (!v.listLocked) list2_->update();
  }
  if (v.foundRevision != shown_.foundRevision) model_->setWords(mode_.found().words());
  if (v.marksRevision != shown_.marksRevision) setMarks(list2_, mode_.pickedMarks());
  list2_->setToolTip(v.foundTip);

  bar_->setVisible(v.barVisible);
  if (v.barMax != shown_.barMax || v.barValue != shown_.barValue) {
    // The mode keeps the value within the range; going through the bottom keeps it so here.
    bar_->setValue(bar_->Min());
    bar_->setMax(v.barMax);
    bar_->setValue(v.barValue);
  }
  if (v.barCaption != shown_.barCaption) bar_->setCaptionCustom(v.barCaption);
  label6_->setVisible(v.searchStop);
  label7_->setVisible(v.stemShown);
  label7_->setText(v.stem);
  label8_->setVisible(v.pickStop);
  if (v.foundCount != shown_.foundCount) showCount(label3_, v.foundCount);
  if (v.markedCount != shown_.markedCount) showCount(label4_, v.markedCount);
  shown_ = v;
}

// ---------------------------------------------------------------- window events

void frmChooseTilvex::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

void frmChooseTilvex::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Form_Activate();
}

void frmChooseTilvex::closeEvent(QCloseEvent* e) {
  // The title bar's close and Alt+F4 do nothing: the window is left through its buttons.
  if (outcome_ == Outcome::Open) e->ignore();
  else QDialog::closeEvent(e);
}

void frmChooseTilvex::reject() {}

bool frmChooseTilvex::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && list2_ && o == list2_->viewport()) {
    auto* me = static_cast<QMouseEvent*>(e);
    List2_MouseDown(buttonNumber(me->button()), me->globalPosition().toPoint());
    // The right button opens the menu and leaves the marks as they are.
    if (me->button() == Qt::RightButton) return true;
  }
  if (e->type() == QEvent::MouseButtonRelease) {
    if (o == label6_) Label6_Click();
    else if (o == label8_) Label8_Click();
    else if (list2_ && o == list2_->viewport()) List2_MouseUp();
  }
  return QDialog::eventFilter(o, e);
}

void frmChooseTilvex::Form_Activate() {
  if (listsCopied_) return;
  const WordsState& w = host_.words();
  stems_.addAll(w.TilvexList.toStringList());
  prefixes_.addAll(w.PrefixList.toStringList());
  suffixes_.addAll(w.SuffixList.toStringList());
  listsCopied_ = true;
}

// ---------------------------------------------------------------- marks

namespace {
// The marked rows as ranges that do not overlap, in list order.
std::vector<std::pair<int, int>> markedRanges(const QAbstractItemView* view) {
  std::vector<std::pair<int, int>> out;
  if (!view || !view->selectionModel()) return out;
  for (const QItemSelectionRange& r : view->selectionModel()->selection()) out.emplace_back(r.top(), r.bottom());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

QStringList frmChooseTilvex::markedEntries(const QAbstractItemView* view) {
  QStringList out;
  const QAbstractItemModel* m = view ? view->model() : nullptr;
  if (!m) return out;
  int next = 0;  // guards against a row counted twice
  for (const auto& [top, bottom] : markedRanges(view))
    for (int row = std::max(top, next); row <= bottom && row < m->rowCount(); ++row) {
      out << m->data(m->index(row, 0)).toString();
      next = row + 1;
    }
  return out;
}

int frmChooseTilvex::markedCount(const QAbstractItemView* view) {
  int n = 0, next = 0;
  for (const auto& [top, bottom] : markedRanges(view)) {
    const int from = std::max(top, next);
    if (bottom >= from) n += bottom - from + 1;
    next = std::max(next, bottom + 1);
  }
  return n;
}

void frmChooseTilvex::markAll(QAbstractItemView* view, bool on) {
  if (!view || !view->selectionModel()) return;
  const int n = view->model()->rowCount();
  if (!on || n == 0) {
    view->selectionModel()->clearSelection();
    return;
  }
  view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(n - 1, 0)),
                                 QItemSelectionModel::ClearAndSelect);
}

void frmChooseTilvex::setMarks(QAbstractItemView* view, const std::vector<char>& marks) {
  if (!view || !view->selectionModel()) return;
  const int n = std::min(view->model()->rowCount(), int(marks.size()));
  QItemSelection sel;
  for (int i = 0; i < n;) {
    if (!marks[size_t(i)]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < n && marks[size_t(j + 1)]) ++j;
    sel.select(view->model()->index(i, 0), view->model()->index(j, 0));
    i = j + 1;
  }
  view->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// ---------------------------------------------------------------- the search

void frmChooseTilvex::Check4_MouseDown(int button) {
  if (button != 1) return;
  finder::SearchRequest r;
  const auto ticked = [this](const char* name) { return control<QCheckBox>(QLatin1String(name))->isChecked(); };
  // The pressed search type is looked for in the order stem, prefix, suffix.
  r.type = -1;
  for (int type : {1, 0, 2})
    if (r.type < 0 && control<QPushButton>(QStringLiteral("OptSearchType(%1)").arg(type))->isChecked()) r.type = type;
  r.markedStems = markedEntries(list1_);
  r.allStems = stems_.toStringList();
  r.markedPrefixes = markedEntries(listPrefix_);
  r.markedSuffixes = markedEntries(listSuffix_);
  r.longVowels = ticked("ChkUseLangVokal");
  r.shortVowels = ticked("ChkUseKurzVokal");
  r.adjective = ticked("ChkUseAdjektiv");
  r.noun = ticked("ChkUseNomen");
  r.clearBefore = ticked("ChkClearListBefore");
  for (int k = 0; k < 5; ++k)
    if (control<QPushButton>(QStringLiteral("OptWordFilter(%1)").arg(k))->isChecked()) r.filter = k;
  mode_.search(r);
}

void frmChooseTilvex::Label6_Click() { mode_.stopSearch(); }

void frmChooseTilvex::Label8_Click() { mode_.stopPick(); }

void frmChooseTilvex::setFoundWords(const QStringList& words) { mode_.setFoundWords(words); }

void frmChooseTilvex::showCount(QLabel* label, const QString& count) {
  // The counts sit in narrow places: six digits do not fit there at the labels' own size.
  label->setFont(wholeFont(mappedFont(QStringLiteral("Arial"), 9.75, true), count, label->width()));
  label->setText(count);
}

// ---------------------------------------------------------------- random picks

void frmChooseTilvex::listPick(QAbstractItemView* view, const char* box) {
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  const int picks = finder::pickCount(control<QLineEdit>(QLatin1String(box))->text());
  setMarks(view, finder::pickEntries(view->model()->rowCount(), picks, rng()));
}

void frmChooseTilvex::Check12_MouseDown(int button) {
  if (button == 1) listPick(list1_, "Text3");
}
void frmChooseTilvex::Check13_MouseDown(int button) {
  if (button == 1) listPick(listSuffix_, "Text2");
}
void frmChooseTilvex::Check14_MouseDown(int button) {
  if (button == 1) listPick(listPrefix_, "Text1");
}

void frmChooseTilvex::Check5_MouseDown(int button) {
  if (button != 1) return;
  finder::PickRequest r;
  r.count = control<QLineEdit>(QStringLiteral("TxtNumWords"))->text();
  r.markedPrefixes = markedEntries(listPrefix_);
  r.markedSuffixes = markedEntries(listSuffix_);
  r.withPrefixes = control<QCheckBox>(QStringLiteral("ChkUsePrefixes"))->isChecked();
  r.withSuffixes = control<QCheckBox>(QStringLiteral("ChkUseSuffixes"))->isChecked();
  mode_.pickWords(r);
}

// ---------------------------------------------------------------- word parts

void frmChooseTilvex::addWordPart(int button, words::WordSet& target, const QString& kind, const QString& listName,
                                  const QString& prompt, const QString& title, const char* procedure) {
  log::Scope(procedure, kChooseTilvexOwner).enter();
  if (button != 1) return;
  WordSetView* view = &target == &stems_ ? list1_ : &target == &prefixes_ ? listPrefix_ : listSuffix_;
  if (!view->currentIndex().isValid()) return;
  const QWidget* at = control<QWidget>(listName);
  const QPoint p = at->mapToGlobal(QPoint(0, 0));
  const QString typed = ShowWordInput(prompt, 1, kind, title, p.x(), p.y());
  if (typed.isEmpty()) return;
  // The membership test leaves the answer in capitals, as the box's callers have always seen it.
  const bool listed = target.findExact(typed) >= 0;
  IBoxResult() = text::ucase(typed);
  if (listed) return;
  target.add(typed);
}

void frmChooseTilvex::Check17_MouseDown(int button) {
  if (button == 2) {
    log::Scope("Check17_MouseDown", kChooseTilvexOwner).enter();
    loadStemLists();
    return;
  }
  addWordPart(button, stems_, QStringLiteral("Tilvex"), QStringLiteral("List1"),
              QStringLiteral("Bitte gib ein Tilvex ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Tilvex-Liste vorkommt!"),
              QStringLiteral("Tilvex hinzufügen"), "Check17_MouseDown");
}

void frmChooseTilvex::Check18_MouseDown(int button) {
  addWordPart(button, prefixes_, QStringLiteral("Präfix"), QStringLiteral("List1"),
              QStringLiteral("Bitte gib ein Präfix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Präfix-Liste vorkommt!"),
              QStringLiteral("Präfix hinzufügen"), "Check18_MouseDown");
}

void frmChooseTilvex::Check19_MouseDown(int button) {
  addWordPart(button, suffixes_, QStringLiteral("Suffix"), QStringLiteral("ListSuffix"),
              QStringLiteral("Bitte gib ein Suffix ein.\rEs wird aber nur dann in deine Liste aufgenommen, wenn es "
                             "noch nicht in der Suffix-Liste vorkommt!"),
              QStringLiteral("Suffix hinzufügen"), "Check19_MouseDown");
}

void frmChooseTilvex::loadStemLists() {
  QWidget* check17 = control<QWidget>(QStringLiteral("Check17"));
  check17->setEnabled(false);
  QString dir;
  QStringList names;
  {
    words::WaitCursor wait;
    cCommonDialog dlg;
    dlg.setDialogTitle(QString::fromUtf8("Tilvex-Listen laden (mehrere möglich)"));
    dlg.setHwnd(this);
    dlg.setCancelError(true);
    dlg.setFlags(cdlAllowMultiselect);
    dlg.setInitDir(folders::appFolder() + QStringLiteral("text"));
    dlg.setFilter(QStringLiteral("Textdateien (*.txt)|*.txt"));
    dlg.setFilterIndex(1);
    try {
      dlg.ShowOpen();
    } catch (const VbError& e) {
      check17->setEnabled(true);
      if (e.number() != vb::ErrUserCancel) log::error(e.number(), e.description(), 0, log::Scope("Check17_MouseDown", kChooseTilvexOwner).tail());
      return;
    }
    if (dlg.Filename().isEmpty()) {
      check17->setEnabled(true);
      return;
    }
    int count = 0;
    dlg.ParseMultiFileName(dir, names, count);
  }
  stems_.clear();
  for (const QString& name : names) FillChooseTilvexList(dir.isEmpty() ? name : dir + u'/' + name);
  check17->setEnabled(true);
}

void frmChooseTilvex::FillChooseTilvexList(const QString& path) {
  log::Scope("FillChooseTilvexList", kChooseTilvexOwner).enter();
  if (!FileExists(path)) return;
  if (const std::optional<QStringList> add = finder::readStemList(path)) stems_.addAll(*add);
}

bool frmChooseTilvex::Duplicate(const QString& word) const { return mode_.found().contains(word); }

void frmChooseTilvex::List1_MouseDown(int button, const QPoint& globalPos) {
  log::Scope("List1_MouseDown", kChooseTilvexOwner).enter();
  if (button != 2 || stems_.isEmpty()) return;
  // The menu acts on the stem that was right-clicked, not on the list's current entry, which
  // may be another one the learner never sees marked. A click below the last stem offers
  // nothing to remove.
  menuStem_ = QPersistentModelIndex(list1_->indexAt(list1_->viewport()->mapFromGlobal(globalPos)));
  mnuDelTilvex_->setEnabled(menuStem_.isValid());
  mnuChooseTilvex_->popup(globalPos);
}

void frmChooseTilvex::mnuDelTilvex_Click() {
  log::Scope("mnuDelTilvex_Click", kChooseTilvexOwner).enter();
  const QPersistentModelIndex stem = std::exchange(menuStem_, QPersistentModelIndex());
  if (!stem.isValid() || stem.row() >= stems_.count()) return;
  stems_.removeAt(stem.row());
}

// ---------------------------------------------------------------- results

void frmChooseTilvex::List2_MouseDown(int button, const QPoint& globalPos) {
  log::Scope("List2_MouseDown", kChooseTilvexOwner).enter();
  if (button == 2 && mode_.found().count() > 0) mnuChooseWords_->popup(globalPos);
}

void frmChooseTilvex::List2_MouseUp() { mode_.marksChanged(markedCount(list2_)); }

void frmChooseTilvex::Check21_MouseDown() { mode_.clearFound(); }

void frmChooseTilvex::mnuSelectAll_Click() { markAll(list2_, true); }

void frmChooseTilvex::mnuUnSelectAll_Click() { markAll(list2_, false); }

QStringList frmChooseTilvex::markedForMenu(const QString& verb) {
  if (mode_.found().count() == 0) {
    standardMessage(QString::fromUtf8("Es gibt keine Wörter zum ") + verb + QLatin1Char('.'), BtnOk,
                    IconWarning, kApp, this);
    return {};
  }
  const QStringList marked = markedEntries(list2_);
  if (marked.isEmpty())
    standardMessage(QString::fromUtf8("Bitte markiere zuerst die Wörter, die du ") + verb.toLower() +
                        QStringLiteral(" willst."),
                    BtnOk, IconWarning, kApp, this);
  return marked;
}

void frmChooseTilvex::mnuCopySelWords_Click() {
  const QStringList marked = markedForMenu(QStringLiteral("Kopieren"));
  if (!marked.isEmpty()) QGuiApplication::clipboard()->setText(finder::joinWords(marked));
}

void frmChooseTilvex::mnuSaveSelWords_Click() {
  const QStringList marked = markedForMenu(QStringLiteral("Speichern"));
  if (!marked.isEmpty()) Save_Result(marked);
}

void frmChooseTilvex::Save_Result(const QStringList& words) {
  log::Scope("Save_Result", kChooseTilvexOwner).enter();
  QString file;
  {
    cCommonDialog dlg;
    dlg.setDialogTitle(QStringLiteral("Ausgewählte Wörter speichern"));
    dlg.setCancelError(true);
    dlg.setHwnd(this);
    // A new file may be named, and replacing one that exists is asked first.
    dlg.setFlags(cdlPathMustExist | cdlOverwritePrompt);
    dlg.setInitDir(finder::exportStartFolder());
    dlg.setFilter(QStringLiteral("Textdateien (*.txt)|*.txt"));
    dlg.setFilterIndex(1);
    dlg.setDefaultExt(QStringLiteral("*.txt"));
    try {
      dlg.ShowSave();
    } catch (const VbError& e) {
      if (e.number() != vb::ErrUserCancel) log::error(e.number(), e.description(), 0, log::Scope("Save_Result", kChooseTilvexOwner).tail());
      return;
    }
    file = dlg.Filename();
  }
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
  QString error;
  if (!finder::writeWordFile(file, words, finder::WordFileLayout::fromSettings(), &error)) {
    log::error(75, QStringLiteral("Path/File access error"), 0, log::Scope("Save_Result", kChooseTilvexOwner).tail());
    standardMessage(QString::fromUtf8("Die ausgewählten Wörter konnten nicht gespeichert werden.") +
                        (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                    BtnOk, IconWarning, kApp + QStringLiteral(" - Fehler"), this);
    return;
  }
  finder::rememberExportFolder(file);
}

// ---------------------------------------------------------------- leaving

void frmChooseTilvex::handOver(const QStringList& words, Outcome outcome) {
  // The opener hands them on once the window is gone: the learner's word list is the
  // copying exercise's to set aside and give back.
  chosen_ = words;
  unload(outcome);
}

void frmChooseTilvex::unload(Outcome outcome) {
  outcome_ = outcome;
  mode_.leave();
  UnhookNoFocusAll(this);
  done(0);
}

void frmChooseTilvex::Check1_MouseDown(int button) {
  if (button != 1) return;
  if (const std::optional<QStringList> words = mode_.chooseAll()) handOver(*words, Outcome::AllWords);
}

void frmChooseTilvex::Check3_MouseDown(int button) {
  if (button != 1) return;
  if (const std::optional<QStringList> words = mode_.chooseMarked(markedEntries(list2_)))
    handOver(*words, Outcome::MarkedWords);
}

void frmChooseTilvex::Check2_Click() {
  host_.clearRetypeSelectedWords();
  unload(Outcome::Cancelled);
}

}  // namespace kv
