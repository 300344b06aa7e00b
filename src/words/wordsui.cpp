#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/drag.h"
#include "canvas/menucommands.h"
#include "canvas/tilechanges.h"
#include "controls/ccommondialog.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
#include "platform/eventpump.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "platform/vb.h"
#include "words/dropper.h"
#include "words/frmmsnstyle.h"
#include "words/frmplayvokal.h"
#include "words/vokaltable.h"
#include "words/waitcursor.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");

const log::Scope kCommand2Log("Command2_MouseDown");
void trace(const QString& marker) { kCommand2Log.enter(QStringLiteral(". Line: ") + marker); }

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

QString quoted(const QString& word) { return QStringLiteral("\"") + word + QStringLiteral("\"\r\n"); }

// Selects a field's whole text as the focus arrives, once.
class SelectOnFocusIn : public QObject {
 public:
  static constexpr const char* kName = "selectOnFocusIn";
  explicit SelectOnFocusIn(QLineEdit* field) : QObject(field) { setObjectName(QLatin1String(kName)); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      static_cast<QLineEdit*>(o)->selectAll();
      o->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

// Gives the field the focus with its whole text selected, so that typing replaces it. When its
// window is not active yet (a menu that ran the command is still closing), the field takes the
// keys only later, and a line edit drops its selection as its window turns active: the text is
// selected again as the focus arrives.
void focusSelectingAll(QLineEdit* field) {
  field->setFocus();
  if (field->window()->focusWidget() != field) return;
  field->selectAll();
  if (field->hasFocus()) return;
  if (!field->findChild<QObject*>(QLatin1String(SelectOnFocusIn::kName), Qt::FindDirectChildrenOnly))
    field->installEventFilter(new SelectOnFocusIn(field));
}

// Seconds a notice stays: the stored setting's leading number, rounded; 1 when never stored
// or stored empty (an emptied options field would otherwise close every notice at once).
int noticeSeconds() {
  const QString stored = SettingsStore::storedValue(Setting::VerifyWinTime);
  return stored.trimmed().isEmpty() ? 1 : vb::cint(vb::val(stored));
}

const char* const kListNames[] = {"LexiconList",    "TilvexList",      "PrefixList",        "SuffixList",
                                  "PseudoWordList", "CorrectWordList", "kurzvokalList",     "langvokalList",
                                  "GameCollectedList", "TilvexReTypeList", "PrefixReTypeList", "SuffixReTypeList"};

words::WordSet& setByName(WordsState& st, const QString& name) {
  words::WordSet* sets[] = {&st.LexiconList,    &st.TilvexList,      &st.PrefixList,       &st.SuffixList,
                            &st.PseudoWordList, &st.CorrectWordList, &st.kurzvokalList,    &st.langvokalList,
                            &st.GameCollectedList, &st.TilvexReTypeList, &st.PrefixReTypeList, &st.SuffixReTypeList};
  for (int i = 0; i < 12; ++i)
    if (name == QLatin1String(kListNames[i])) return *sets[i];
  return st.LexiconList;
}

}  // namespace

const std::vector<QString>& wordListNames() {
  static const std::vector<QString> names(std::begin(kListNames), std::end(kListNames));
  return names;
}

WordsUi::WordsUi(QWidget* mainWindow, WordsState& words, CanvasState& board, const WordsControls& controls)
    : QObject(mainWindow), words_(words), board_(board), main_(mainWindow), controls_(controls) {
  setObjectName(QStringLiteral("WordsUi"));
  attach();
  words_.ui = this;
}

WordsUi::~WordsUi() = default;

void WordsUi::handPorts(const WordsPorts& ports) { ports_.take(ports); }

void WordsUi::enable(QWidget* control, bool on) {
  if (control) control->setEnabled(on);
}

WordSetView* WordsUi::adoptList(const QString& name, words::WordSet& set) {
  const auto found = controls_.lists.find(name);
  QWidget* old = found == controls_.lists.end() ? nullptr : found->second.data();
  auto* view = qobject_cast<WordSetView*>(old);
  if (view && view->wordSet() != &set) view = nullptr;
  // The window builds its lists through makeWordList; any other control of that name (a
  // window built without the factory) gets a view on the set in its place.
  if (!view) {
    view = new WordSetView(&set, old ? old->parentWidget() : main_.data());
    view->setObjectName(name);
  }
  if (old && old != view) {
    view->setGeometry(old->geometry());
    view->setToolTip(old->toolTip());
    view->setFont(old->font());
    // Gone at once: a placeholder left for a later deletion could vanish while the window
    // is being shown and a pending event pass runs inside it.
    delete old;
  }
  // List boxes are white with the system's window text.
  QPalette pal = view->palette();
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  view->setPalette(pal);
  set.setVisible(false);
  view->setVisible(false);
  return view;
}

WordsControls findWordsControls(const QWidget& host) {
  auto find = [&host](const QString& name) { return host.findChild<QWidget*>(name); };
  WordsControls c;
  c.wordBox = qobject_cast<Dropper*>(find(QStringLiteral("Dropper1")));
  c.dictionarySearch = qobject_cast<QLineEdit*>(find(QStringLiteral("Text2")));
  c.checkButton = find(QStringLiteral("Command2"));
  c.dictionaryButton = find(QStringLiteral("Command3"));
  c.wordListButton = find(QStringLiteral("Command4"));
  c.clearButton = find(QStringLiteral("Command5"));
  c.stemButton = find(QStringLiteral("Check2"));
  c.stemCountCheck = find(QStringLiteral("Check1"));
  c.stemCountBox = find(QStringLiteral("Text1"));
  c.stemListLabel = qobject_cast<QLabel*>(find(QStringLiteral("Label3")));
  c.collectedCount = qobject_cast<QLabel*>(find(QStringLiteral("Label1")));
  c.checkModeButton = find(QStringLiteral("Option1(0)"));
  for (int i = 0; i < 2; ++i) c.vowelBoxes[i] = qobject_cast<QAbstractButton*>(find(QStringLiteral("ChkVokal(%1)").arg(i)));
  c.toolBar = find(QStringLiteral("Picture1"));
  c.alphabetTip = find(QStringLiteral("PicAlpha"));
  c.copyingStrip = find(QStringLiteral("MsgScroller"));
  for (const QString& name : wordListNames()) c.lists[name] = find(name);
  return c;
}

QListView* makeWordList(WordsState& words, const QString& name, QWidget* parent) {
  auto* view = new WordSetView(&setByName(words, name), parent);
  view->setObjectName(name);
  return view;
}

void WordsUi::attach() {
  for (const char* n : kListNames) {
    const QString name = QLatin1String(n);
    WordSetView* v = adoptList(name, setByName(words_, name));
    if (name == QLatin1String("LexiconList")) lexView_ = v;
    if (name == QLatin1String("CorrectWordList")) correctView_ = v;
  }
  if (correctView_) {
    correctView_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
    // The word list writes in the desktop's colour.
    QPalette pal = correctView_->palette();
    pal.setColor(QPalette::Text, QColor(0, 78, 152));
    correctView_->setPalette(pal);
    connect(correctView_, &WordSetView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { CorrectWordList_MouseDown(buttonCode(b), p); });
  }
  if (lexView_) {
    lexView_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
    // A loader that hides the dictionary (new stem lists, a session with its dictionary)
    // closes the view properly, so the word check and the word box work again.
    if (auto* m = qobject_cast<WordSetModel*>(lexView_->model()))
      connect(m, &WordSetModel::visibilityRequested, this, [this](bool visible) {
        if (!visible && !togglingView_ && text2_ && !text2_->isHidden()) closeDictionaryView();
      });
    connect(lexView_, &WordSetView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { LexiconList_MouseDown(buttonCode(b), p); });
  }

  dropper_ = controls_.wordBox;
  if (dropper_) connect(dropper_, &Dropper::EnterPress, this, &WordsUi::Dropper1_EnterPress);
  text2_ = controls_.dictionarySearch;
  if (text2_) connect(text2_, &QLineEdit::textChanged, this, [this] { Text2_Change(); });

  for (QWidget* w : {controls_.checkButton.data(), controls_.dictionaryButton.data(), controls_.wordListButton.data(),
                     controls_.clearButton.data(), controls_.stemButton.data()})
    if (w) w->installEventFilter(this);
  for (int i = 0; i < 2; ++i) {
    chkVokal_[i] = controls_.vowelBoxes[i];
    if (!chkVokal_[i]) continue;
    chkVokal_[i]->setCheckable(true);
    chkVokal_[i]->installEventFilter(this);
    connect(chkVokal_[i], &QAbstractButton::toggled, this, [this, i] { ChkVokal_Click(i); });
  }

  buildMenus();
}

void WordsUi::buildMenus() {
  auto add = [this](QMenu* m, const char* name, const QString& caption, void (WordsUi::*fn)()) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, fn);
  };
  QWidget* owner = main_;
  mnuTest_ = new QMenu(owner);
  mnuTest_->setObjectName(QStringLiteral("mnuTest"));
  add(mnuTest_, "mnuEditWord", QStringLiteral("Wort bearbeiten"), &WordsUi::mnuEditWord_Click);
  mnuTest_->addSeparator();
  add(mnuTest_, "mnuDeleteWord", QStringLiteral("Wort entfernen"), &WordsUi::mnuDeleteWord_Click);
  add(mnuTest_, "mnuDeleteAllWords", QStringLiteral("Alle Wörter entfernen"), &WordsUi::mnuDeleteAllWords_Click);
  mnuTest_->addSeparator();
  add(mnuTest_, "mnuMoveUp", QStringLiteral("Wort darüber markieren"), &WordsUi::mnuMoveUp_Click);
  add(mnuTest_, "mnuMoveDown", QStringLiteral("Wort darunter markieren"), &WordsUi::mnuMoveDown_Click);
  mnuTest_->addSeparator();
  add(mnuTest_, "mnuAddWord", QStringLiteral("Wort hinzufügen"), &WordsUi::mnuAddWord_Click);
  mnuTest_->addSeparator();
  add(mnuTest_, "mnuCloseTheList", QStringLiteral("Schließen"), &WordsUi::mnuCloseTheList_Click);

  mnuTest2_ = new QMenu(owner);
  mnuTest2_->setObjectName(QStringLiteral("mnuTest2"));
  add(mnuTest2_, "mnuAddWord2", QStringLiteral("Wort hinzufügen"), &WordsUi::mnuAddWord2_Click);

  mnuLex_ = new QMenu(QStringLiteral("Lex"), owner);
  mnuLex_->setObjectName(QStringLiteral("mnuLex"));
  add(mnuLex_, "mnuShowTip", QStringLiteral("Tipp zeigen"), &WordsUi::mnuShowTip_Click);
  mnuLex_->addSeparator();
  add(mnuLex_, "mnuAddToRetypeList", QString::fromUtf8("Ausgewähltes Wort zur Wörterliste hinzufügen"),
      &WordsUi::mnuAddToRetypeList_Click);
  add(mnuLex_, "mnuClearRetypeList", QString::fromUtf8("Alle Wörter der Wörterliste löschen"),
      &WordsUi::mnuClearRetypeList_Click);
  QAction* start = mnuLex_->addAction(QStringLiteral("Abschreiben der Wörterliste starten"));
  start->setObjectName(QStringLiteral("mnuStartRetypeFromList"));
  connect(start, &QAction::triggered, this, [this] {
    copying().mnuStartRetypeFromList_Click();
  });
  mnuLex_->addSeparator();
  QAction* finder = mnuLex_->addAction(QStringLiteral("Auswahlfenster"));
  finder->setObjectName(QStringLiteral("mnuAddTilvexToRetypeList"));
  connect(finder, &QAction::triggered, this, [this] {
    copying().mnuAddTilvexToRetypeList_Click();
  });
  mnuLex_->addSeparator();
  add(mnuLex_, "mnuCloseLex", QStringLiteral("Schließen"), &WordsUi::mnuCloseLex_Click);
}

bool WordsUi::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const QString name = watched->objectName();
  // A switched-off button does nothing, whichever mouse button presses it.
  if (press && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isEnabled()) return false;
  if (name.startsWith(QLatin1String("ChkVokal("))) {
    const int index = name == QLatin1String("ChkVokal(1)") ? 1 : 0;
    auto* box = qobject_cast<QAbstractButton*>(watched);
    const bool release = type == QEvent::MouseButtonRelease;
    if (!box || (!press && !release)) return false;
    auto* m = static_cast<QMouseEvent*>(event);
    const int b = buttonCode(m->button());
    if (b != 1) {
      if (press) ChkVokal_MouseDown(index, b);
      return true;
    }
    // The left click is carried out here: clearing the other box reloads the stems and lets
    // events through, and a release that comes in meanwhile would leave the box looking
    // pressed without changing its value. The box changes once the press is handled and the
    // button has come up over it.
    if (press) {
      box->setDown(true);
      vowelPress_[index] = true;
      vowelReleased_[index] = false;
      QPointer<QAbstractButton> guard(box);
      ChkVokal_MouseDown(index, 1);
      if (!guard) return true;
      vowelPress_[index] = false;
      if (vowelReleased_[index]) {
        box->setDown(false);
        if (vowelReleaseInside_[index]) box->toggle();
      }
      return true;
    }
    const bool inside = box->rect().contains(m->position().toPoint());
    if (vowelPress_[index]) {
      vowelReleased_[index] = true;
      vowelReleaseInside_[index] = inside;
    } else if (box->isDown()) {
      box->setDown(false);
      if (inside) box->toggle();
    }
    return true;
  }
  if (name == QLatin1String("Check2")) {
    // The button looks pressed while its command runs and springs back after it. The press
    // stays here: the command disables the button and lets events through, so the button
    // would miss its own release and stay down.
    if (press) {
      QPointer<QAbstractButton> b = qobject_cast<QAbstractButton*>(watched);
      if (b) b->setDown(true);
      const int code = buttonCode(static_cast<QMouseEvent*>(event)->button());
      if (code == 2) chooseStemLists();
      else Check2_MouseDown(code);
      if (b) b->setDown(false);
      return true;
    }
    return type == QEvent::MouseButtonRelease;
  }
  // The word-check, dictionary, word-list and clear buttons act when a button goes down.
  if (press) {
    const int b = buttonCode(static_cast<QMouseEvent*>(event)->button());
    if (name == QLatin1String("Command2")) Command2_MouseDown(b);
    else if (name == QLatin1String("Command3")) Command3_MouseDown(b);
    else if (name == QLatin1String("Command4")) Command4_MouseDown(b);
    else if (name == QLatin1String("Command5")) Command5_MouseDown(b);
    return true;
  }
  if (type == QEvent::MouseButtonRelease) return true;
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- word box

void WordsUi::focusWordBox(bool selectIfFocused) {
  if (!dropper_) return;
  dropper_->setEnabled(true);
  dropper_->show();
  dropper_->setFocus();
  if (selectIfFocused) selectWordIfFocused();
}

void WordsUi::selectWordIfFocused() {
  // A wrong word stays in the box, selected, so that typing replaces it.
  if (!dropper_ || !dropper_->field()->hasFocus()) return;
  dropper_->setSelStart(0);
  dropper_->setSelLength(int(dropper_->Caption().size()));
}

void WordsUi::Dropper1_EnterPress() {
  log::Scope("Dropper1_EnterPress").enter();
  // Enter reaches the word box only while it has the focus; the clear button is off while a
  // notice is up or word lists are prepared, and then Enter checks nothing.
  // An Enter while a check runs (its notice lets events through) waits for that check to
  // file its word; checking at once would check the same word a second time inside it.
  if (checkDepth_ > 0) {
    checkAfterNotice_ = true;
    return;
  }
  QWidget* c5 = controls_.clearButton;
  if (c5 && !c5->isEnabled()) {
    // A word entered while a verdict is shown is not lost (in a game it may be the last
    // one): the verdict makes way, and the word is checked once the check that showed it
    // has finished.
    frmMsnStyle* n = existingNotice();
    if (!n || !n->isVisible()) return;
    checkAfterNotice_ = true;
    if (checkDepth_ == 0) QMetaObject::invokeMethod(this, &WordsUi::checkEnteredWord, Qt::QueuedConnection);
    return;
  }
  runLogged(log::Scope("Dropper1_EnterPress").tail(), [this] { Command2_MouseDown(1); });
}

void WordsUi::checkEnteredWord() {
  if (!std::exchange(checkAfterNotice_, false)) return;
  // Nothing typed since the last verdict: nothing to check.
  if (!dropper_ || dropper_->Caption().isEmpty()) return;
  if (frmMsnStyle* n = existingNotice(); n && n->isVisible()) n->cutShort();
  QWidget* c5 = controls_.clearButton;
  if (c5 && !c5->isEnabled()) return;  // word lists are being prepared
  runLogged(log::Scope("Dropper1_EnterPress").tail(), [this] { Command2_MouseDown(1); });
}

void WordsUi::Dropper1_DragOver(bool fromProxy, int state) {
  if (!dropper_) return;
  runLogged(log::Scope("Dropper1_DraagOver").tail(), [&] {
    if (state == 0 && fromProxy) dropper_->Highlight();
    else if (state == 1) dropper_->UnHighlight();
  });
}

void WordsUi::Dropper1_DragDrop(const QString& proxyCaption, bool fromProxy) {
  log::Scope("Dropper1_DragDrop").enter();
  if (!dropper_) return;
  dropper_->UnHighlight();
  if (!fromProxy) return;
  dropper_->setCaption(TrimBlanks(dropper_->Caption()) + TrimBlanks(proxyCaption));
  // No new drag to the word box may start while events run below.
  board_.DragCheckMode = false;
  QPointer<WordsUi> self(this);
  DoEvents();
  if (!self) return;
  const QString tail = log::Scope("Dropper1_DragDrop").tail();
  if (SettingsStore::storedSet(Setting::GameSoundOnTimeOut)) {
    runLogged(tail, [] { PlayResSound(107); });
    DoEvents();
    if (!self) return;
  }
  board_.DragCheckMode = board_.drag.modeButton == 0;
  runLogged(tail, [&board = board_] { DoOnDrop(board); });
}

void WordsUi::Command5_MouseDown(int button) {
  log::Scope("Command5_MouseDown").enter();
  if (!dropper_) return;
  if (button == 1) {
    dropper_->setCaption(QString());
    focusWordBox(false);
    if (lexiconShown() && text2_) {
      text2_->show();
      text2_->setText(QString());
      text2_->setFocus();
    }
    if (settings().gameSoundOnTimeOut()) runLogged(log::Scope("Command5_Mousedown").tail(), [] { PlayResSound(105); });
    DoEvents();
  } else if (button == 2) {
    if (!dropper_->Caption().isEmpty()) {
      dropper_->setCaption(InitCap(dropper_->Caption()));
      focusWordBox(false);
      if (settings().soundOnAllReTyped()) runLogged(log::Scope("Command5_Mousedown").tail(), [] { PlayResSound(111); });
    } else {
      ShowInfoBox(QStringLiteral("Gib bitte ein Wort ein"), 3, kApp, QStringLiteral("WRITE"));
      DoEvents();
      focusWordBox(false);
    }
  }
}

// ---------------------------------------------------------------- word check

void WordsUi::setVowelModesFromBoxes() {
  const bool k = chkVokal(0), l = chkVokal(1);
  if (!k && !l) {
    words_.KurzVokalMode = words_.LangVokalMode = false;
  } else if (k && !l) {
    words_.KurzVokalMode = true;
    words_.LangVokalMode = false;
  } else if (!k && l) {
    words_.KurzVokalMode = false;
    words_.LangVokalMode = true;
  }
}

void WordsUi::Command2_MouseDown(int button, int) {
  log::Scope("Command2_MouseDown").enter();
  setVowelModesFromBoxes();
  if (button == 1) {
    checkWord();
  } else if (button == 2) {
    if (!games().running() && !copying().running()) dictionarySearch();
  }
}

void WordsUi::notice(const QString& title, const QString& line1, const QString& word, const QString& line2,
                     int soundId, bool right) {
  lastNotice_ = {title, line1, quoted(word), line2, noticeSeconds(), soundId, right, right};
  ++noticeCount_;
  const Notice n = lastNotice_;
  frmMsnStyle* window = noticeWindow();
  window->setNeighbours({controls_.toolBar, controls_.copyingStrip, controls_.checkButton, controls_.clearButton,
                         controls_.wordListButton, controls_.dictionaryButton});
  window->setPorts(ports_);
  window->Display(n.title, n.line1, n.word, n.line2, n.seconds, n.soundId, n.wordBold, n.showSmiley);
}

frmMsnStyle* WordsUi::existingNotice() const { return noticeWindow_; }

frmMsnStyle* WordsUi::noticeWindow() {
  if (!noticeWindow_) noticeWindow_ = new frmMsnStyle(main_, board_);
  return noticeWindow_;
}

void WordsUi::checkWord() {
  if (!dropper_) return;
  // An Enter while this check's notice opens waits until the check has filed its word.
  ++checkDepth_;
  const auto done = qScopeGuard([this, self = QPointer<WordsUi>(this)] {
    if (!self) return;
    if (--checkDepth_ == 0 && checkAfterNotice_)
      QMetaObject::invokeMethod(this, &WordsUi::checkEnteredWord, Qt::QueuedConnection);
  });
  if (dropper_->Caption().isEmpty()) {
    ShowInfoBox(QStringLiteral("Gib bitte ein Wort ein"), 3, kApp + QStringLiteral(": Wortkontrolle"),
                QStringLiteral("WRITE"));
    return;
  }
  trace(QStringLiteral("50"));
  if (settings().trimEnteredWords()) {
    trace(QStringLiteral("70"));
    dropper_->setCaption(TrimBlanks(dropper_->Caption()));
  }
  const QString word = dropper_->Caption();
  words::CheckSituation now;
  now.madeUpWords = copying().pseudoWords();
  now.shortVowelMode = words_.KurzVokalMode;
  now.longVowelMode = words_.LangVokalMode;
  now.exerciseRunning = copying().running();
  now.gameRunning = games().running();
  const words::CheckDecision d = words::decideWordCheck(words_, word, now);
  switch (d.list) {
    case words::CheckList::MadeUpWords: madeUpCheck(word, d); break;
    case words::CheckList::ShortVowels:
    case words::CheckList::LongVowels: vowelCheck(word, d); break;
    case words::CheckList::Dictionary: dictionaryCheck(word, d); break;
  }
}

void WordsUi::fileToGame(const QString& word, const words::CheckDecision& d, bool extraTrace) {
  if (!games().running()) return;
  trace(QStringLiteral("270"));
  if (!d.collectForGame) return;
  trace(QStringLiteral("Before Add"));
  words_.GameCollectedList.add(word);
  trace(QStringLiteral("After Add"));
  if (QLabel* l1 = controls_.collectedCount)
    l1->setText(QString::number(words_.GameCollectedList.count()));
  trace(QStringLiteral("310"));
  if (extraTrace) trace(QStringLiteral("320"));
}

void WordsUi::toCopyingExercise(const QString& marker, const QString& word, const QString& kind) {
  // The exercise takes the right word off its line, which stands still meanwhile.
  trace(marker);
  copying().setScrollerScroll(false);
  copying().FillScroller(word, kind);
}

void WordsUi::dictionaryCheck(const QString& word, const words::CheckDecision& d) {
  QPointer<WordsUi> self(this);
  if (d.verdict == words::Verdict::Right) {
    trace(QStringLiteral("120"));
    copying().setScrollerEnabled(false);
    // Filed before the notice: a game that ends while the notice shows has this word, which
    // was entered while it ran.
    fileToGame(word, d, true);
    notice(QStringLiteral("Richtig!"), QStringLiteral("Das gesuchte Wort \r\n"), ProperCase(words_, word),
           QStringLiteral("ist richtig."), 101, true);
    if (!self) return;
    if (d.filing != words::Filing::CopyingExercise) {
      trace(QStringLiteral("160"));
      if (d.filing == words::Filing::WordList) words_.CorrectWordList.add(word);
    } else {
      toCopyingExercise(QStringLiteral("210"), word, d.exerciseKind);
      DoEvents();
      if (!self) return;
      if (dropper_) dropper_->setCaption(QString());
    }
    if (dropper_) dropper_->setCaption(QString());
    focusWordBox(false);
  } else {
    trace(QStringLiteral("390"));
    notice(QStringLiteral("Wort nicht gefunden"), QStringLiteral("Das gesuchte Wort \r\n"), word,
           QStringLiteral(" steht nicht im Wörterbuch."), 102, false);
    if (!self) return;
    DoEvents();
    if (!self) return;
    trace(QStringLiteral("420"));
    focusWordBox(false);
    trace(QStringLiteral("440"));
    selectWordIfFocused();
    trace(QStringLiteral("470"));
  }
}

void WordsUi::madeUpCheck(const QString& word, const words::CheckDecision& d) {
  QPointer<WordsUi> self(this);
  if (d.verdict == words::Verdict::Right) {
    copying().setScrollerEnabled(false);
    trace(QStringLiteral("520"));
    notice(QStringLiteral("Richtig!"), QStringLiteral("Das Unsinnswort \r\n"), word,
           QStringLiteral("ist richtig abgeschrieben."), 101, true);
    if (!self) return;
    if (d.filing == words::Filing::CopyingExercise) toCopyingExercise(QStringLiteral("550"), word, d.exerciseKind);
    if (dropper_) dropper_->setCaption(QString());
    focusWordBox(false);
  } else {
    trace(QStringLiteral("620"));
    notice(QStringLiteral("Wort nicht gefunden"), QStringLiteral("Das Unsinnswort \r\n"), word,
           QStringLiteral(" steht nicht in der Wörterliste."), 102, false);
    if (!self) return;
    trace(QStringLiteral("640"));
    DoEvents();
    if (!self) return;
    focusWordBox(true);
  }
}

void WordsUi::vowelCheck(const QString& word, const words::CheckDecision& d) {
  QPointer<WordsUi> self(this);
  const bool shortVowel = d.list == words::CheckList::ShortVowels;
  if (d.verdict == words::Verdict::Right) {
    copying().setScrollerEnabled(false);
    trace(QStringLiteral("520"));
    fileToGame(word, d, false);  // before the sound, as above
    // The recording is the answer; where none plays (sounds off, a stem without one) the
    // learner gets the notice instead.
    if (!PlayTheVokal(word)) {
      notice(QStringLiteral("Richtig!"), QStringLiteral("Der Wortstamm \r\n"), word,
             shortVowel ? QStringLiteral("hat einen kurzen Vokal.") : QStringLiteral("hat einen langen Vokal."), 101,
             true);
      if (!self) return;
    }
    if (d.filing != words::Filing::CopyingExercise) {
      if (d.filing == words::Filing::WordList) words_.CorrectWordList.add(word);
    } else {
      toCopyingExercise(QStringLiteral("550"), word, d.exerciseKind);
      if (!self) return;
    }
    if (dropper_) dropper_->setCaption(QString());
    focusWordBox(false);
    return;
  }
  if (d.verdict == words::Verdict::OtherVowel) {
    trace(QStringLiteral("620"));
    if (SettingsStore::storedSet(Setting::SoundOnActions)) {
      PlayResSound(124);
    } else {
      notice(QStringLiteral("Falscher Vokal"), QStringLiteral("Der Wortstamm \r\n"), word,
             shortVowel ? QStringLiteral("hat keinen kurzen Vokal.") : QStringLiteral("hat keinen langen Vokal."), 102,
             false);
      if (!self) return;
    }
    DoEvents();
    if (!self) return;
    trace(QStringLiteral("640"));
  } else {
    ShowInfoBox(QStringLiteral("Bitte schreibe einen Wortstamm"), 3, kApp + QStringLiteral(": Lang-/Kurzvokale"),
                QStringLiteral("WRITE"));
  }
  DoEvents();
  if (!self) return;
  focusWordBox(true);
}

void WordsUi::placeAboveToolBar(QWidget* list) {
  if (!list) return;
  QWidget* bar = controls_.toolBar;
  QWidget* parent = list->parentWidget();
  if (!bar || !parent) return;
  const int barTop = bar->mapTo(main_, QPoint(0, 0)).y() - parent->mapTo(main_, QPoint(0, 0)).y();
  list->move(list->x(), barTop - list->height());
}

bool WordsUi::lexiconShown() const { return words_.LexiconList.isVisible(); }
bool WordsUi::correctShown() const { return words_.CorrectWordList.isVisible(); }

void WordsUi::dictionarySearch() {
  if (!dropper_) return;
  if (dropper_->Caption().isEmpty()) {
    ShowInfoBox(QStringLiteral("Gib bitte ein Wort ein"), 3, kApp + QStringLiteral(": Wortkontrolle"),
                QStringLiteral("WRITE"));
    return;
  }
  if (settings().trimEnteredWords()) dropper_->setCaption(TrimBlanks(dropper_->Caption()));
  placeAboveToolBar(lexView_);
  togglingView_ = true;
  words_.LexiconList.setVisible(!words_.LexiconList.isVisible());
  togglingView_ = false;
  enable(controls_.wordListButton, false);
  if (words_.LexiconList.isVisible()) {
    if (correctShown()) words_.CorrectWordList.setVisible(false);
    if (text2_) text2_->setText(dropper_->Caption());
    dropper_->setCaption(QString());
    if (text2_) {
      text2_->show();
      focusSelectingAll(text2_);
    }
    enable(controls_.checkButton, false);
    enable(controls_.checkModeButton, false);
  } else {
    if (text2_) text2_->hide();
    enable(controls_.checkButton, true);
    enable(controls_.checkModeButton, true);
    enable(controls_.clearButton, true);
  }
}

// ---------------------------------------------------------------- dictionary view

void WordsUi::Command3_MouseDown(int button) {
  log::Scope("Command3_MouseDown").enter();
  QWidget* c3 = controls_.dictionaryButton;
  if (button == 1) {
    placeAboveToolBar(lexView_);
    togglingView_ = true;
    words_.LexiconList.setVisible(!words_.LexiconList.isVisible());
    togglingView_ = false;
    enable(controls_.wordListButton, true);
    if (words_.LexiconList.isVisible()) {
      if (correctShown()) words_.CorrectWordList.setVisible(false);
      if (c3) c3->setToolTip(QStringLiteral("Suchen"));
      if (dropper_) dropper_->setCaption(QString());
      if (text2_) {
        text2_->show();
        focusSelectingAll(text2_);
      }
      enable(controls_.checkButton, false);
      enable(controls_.checkModeButton, false);
    } else {
      closeDictionaryView();
    }
  } else if (button == 2) {
    const QStringList files = chooseFiles(QString::fromUtf8("Wörterbücher laden (mehrere möglich)"),
                                          folders::appFolder() + QStringLiteral("facit"),
                                          QStringLiteral("Wörterbücher (*.lex)|*.lex"));
    if (files.isEmpty()) return;
    // The hourglass only once the files are chosen: it would cover the file dialog as well.
    words::WaitCursor wait;
    if (QLabel* l3 = controls_.stemListLabel) {
      l3->setText(QStringLiteral("[%1]").arg(files.size()));
      l3->adjustSize();
    }
    if (!words_.CorrectWordList.isEmpty()) words_.CorrectWordList.clear();
    // Hiding an open view closes it properly (see attach), so that the word check and the
    // word box work again once the new dictionary is in.
    words_.LexiconList.setVisible(false);
    words_.LexiconList.clear();
    for (const QString& f : files) Fill_Lexicon(words_, f);
  }
}

void WordsUi::closeDictionaryView() {
  if (QWidget* c3 = controls_.dictionaryButton) c3->setToolTip(QStringLiteral("Wörterbuch"));
  if (text2_) text2_->hide();
  enable(controls_.checkButton, true);
  enable(controls_.checkModeButton, true);
  focusWordBox(false);
}

void WordsUi::LexiconList_MouseDown(int button, const QPoint& globalPos) {
  log::Scope("LexiconList_MouseDown").enter();
  if (button == 2 && !words_.LexiconList.isEmpty()) mnuLex_->popup(globalPos);
}

void WordsUi::Text2_Change() {
  if (!lexiconShown() || !lexView_ || !text2_) return;
  lexView_->setListIndex(words_.LexiconList.findPrefix(text2_->text()));
}

void WordsUi::mnuShowTip_Click() {
  log::Scope("mnuShowTip_Click").enter();
  tips().ShowLexiconTip2(words_.LexiconPath, QStringLiteral("ONREQUEST"));
}

void WordsUi::mnuAddToRetypeList_Click() {
  log::Scope("mnuAddToRetypeList_Click").enter();
  const int i = lexView_ ? lexView_->ListIndex() : -1;
  if (i < 0) return;
  const QString word = words_.LexiconList.at(i);
  // The word list holds each word once, whatever its capitals.
  if (!ChkForDuplicates(words_, word)) words_.CorrectWordList.add(word);
}

void WordsUi::mnuClearRetypeList_Click() {
  log::Scope("mnuClearRetypeList_Click").enter();
  words_.CorrectWordList.clear();
}

void WordsUi::mnuCloseLex_Click() { Command3_MouseDown(1); }

// ---------------------------------------------------------------- stem lists

QStringList WordsUi::chooseFiles(const QString& title, const QString& folder, const QString& filter) {
  cCommonDialog dlg;
  dlg.setDialogTitle(title);
  dlg.setCancelError(true);
  dlg.setHwnd(main_);
  // Several files, and only files that exist: a name that names nothing must not empty the
  // lists it was meant to replace.
  dlg.setFlags(cdlAllowMultiselect | cdlFileMustExist | cdlPathMustExist);
  dlg.setInitDir(folder);
  dlg.setFilter(filter);
  dlg.setFilterIndex(1);
  try {
    dlg.ShowOpen();
  } catch (const VbError& e) {
    if (e.number() != vb::ErrUserCancel)
      log::Scope("chooseFiles").error(e.number(), e.description(), 0);
    return {};
  }
  QString dir;
  QStringList names;
  int count = 0;
  dlg.ParseMultiFileName(dir, names, count);
  QStringList files;
  for (const QString& n : names) {
    const QString path = dir.isEmpty() ? n : dir + u'/' + n;
    if (!n.isEmpty() && FileExists(path) && QFileInfo(path).isReadable()) files << path;
  }
  return files;
}

void WordsUi::refill(bool vowels) {
  // The filling operations lay the stems and the home rows.
  host().refill(vowels);
}

void WordsUi::chooseStemLists() { Check2_MouseDown(2); }

void WordsUi::Check2_MouseDown(int button) {
  log::Scope("Check2_MouseDown").enter();
  if (button != 1 && button != 2) return;
  QPointer<WordsUi> self(this);
  QWidget* const busy[] = {controls_.stemButton, controls_.stemCountCheck, controls_.stemCountBox};
  for (QWidget* c : busy) enable(c, false);
  // Chosen before the hourglass, which would cover the file dialog as well.
  const QStringList files = button == 2 ? chooseFiles(QStringLiteral("Tilvex-Listen laden (mehrere möglich)"),
                                                      folders::appFolder() + QStringLiteral("text"),
                                                      QStringLiteral("Textdateien (*.txt)|*.txt"))
                                        : QStringList();
  if (!self) return;
  {
    words::WaitCursor wait;
    if (button == 1) {
      DoEvents();
      if (!self) return;
      if (settings().soundOnActions()) PlayResSound(109);
      DoEvents();
      if (!self) return;
      refill(false);
      DoEvents();
      if (!self) return;
      SetCollBuffer(board_);
      DoEvents();
      if (!self) return;
      if (SettingsStore::storedSet(Setting::UseBackup)) announceBackupWanted(board_);
    } else {
      if (!files.isEmpty()) {
        if (QWidget* tip = controls_.alphabetTip) tip->hide();
        QLabel* l3 = controls_.stemListLabel;
        if (l3) {
          l3->setText(QStringLiteral("[%1]").arg(files.size()));
          l3->adjustSize();
        }
        if (!words_.CorrectWordList.isEmpty()) words_.CorrectWordList.clear();
        words_.TilvexList.clear();
        words_.TilvexList.setVisible(false);
        words_.LexiconList.clear();
        for (const QString& f : files) FillTilvexList(words_, f);
        StringUtilities su;
        QString tip;
        if (files.size() == 1) {
          tip = GetOnlyFileName(files.first());
        } else {
          for (const QString& f : files) tip += QStringLiteral("  ") + GetOnlyFileName(f);
        }
        tip = su.RTrimText(tip, QStringLiteral(".txt"), true);
        if (l3) l3->setToolTip(plainToolTip(tip));
        refill(false);
      }
    }
  }
  if (!self) return;
  for (QWidget* c : busy) enable(c, true);
}

}  // namespace kv
