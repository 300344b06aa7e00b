#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/drag.h"
#include "canvas/menucommands.h"
#include "canvas/tilechanges.h"
#include "controls/ccommondialog.h"
#include "core/buttonkeys.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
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
#include "words/wordcheckmode.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");

const log::Scope kCommand2Log("Command2_MouseDown");
void trace(const QString& marker) { kCommand2Log.enter(QStringLiteral(". Line: ") + marker); }

// Seconds a notice stays: the stored setting's leading number, rounded; 1 when never stored
// or stored empty (an emptied options field would otherwise close every notice at once).
int noticeSeconds() {
  const QString stored = SettingsStore::storedValue(Setting::VerifyWinTime);
  return stored.trimmed().isEmpty() ? 1 : vb::cint(vb::val(stored));
}

const char* const kListNames[] = {"LexiconList",       "TilvexList",       "PrefixList",       "SuffixList",
                                  "PseudoWordList",    "CorrectWordList",  "kurzvokalList",    "langvokalList",
                                  "GameCollectedList", "TilvexReTypeList", "PrefixReTypeList", "SuffixReTypeList"};

words::WordSet& setByName(WordsState& st, const QString& name) {
  words::WordSet* sets[] = {&st.LexiconList,       &st.TilvexList,       &st.PrefixList,       &st.SuffixList,
                            &st.PseudoWordList,    &st.CorrectWordList,  &st.kurzvokalList,    &st.langvokalList,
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
    : QObject(mainWindow),
      words_(words),
      board_(board),
      main_(mainWindow),
      controls_(controls),
      checkMode_(new words::WordCheckMode(this)) {
  setObjectName(QStringLiteral("WordsUi"));
  connect(checkMode_, &words::WordCheckMode::viewChanged, this, &WordsUi::render);
  // A copying exercise that the word check paused runs on once the notice has gone.
  connect(checkMode_, &words::WordCheckMode::madeWay, this, [this] {
    if (!games().running()) copying().setScrollerScroll(true);
  });
  attach();
}

WordsUi::~WordsUi() = default;

void WordsUi::handPorts(const WordsPorts& ports) { ports_.take(ports); }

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
    // Gone at once: a placeholder left for a later deletion would still be among the
    // window's children, under the same name, until the event loop next runs.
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
  c.checkModeButton = find(QStringLiteral("Option1(0)"));
  for (int i = 0; i < 2; ++i)
    c.vowelBoxes[i] = qobject_cast<QAbstractButton*>(find(QStringLiteral("ChkVokal(%1)").arg(i)));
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
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
              CorrectWordList_MouseDown(buttonCode(b), p);
            });
  }
  if (lexView_) {
    lexView_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
    // A loader that hides the dictionary (new stem lists, a session with its dictionary)
    // closes the view properly, so the word check and the word box work again.
    if (auto* m = qobject_cast<WordSetModel*>(lexView_->model()))
      connect(m, &WordSetModel::visibilityRequested, this, [this](bool visible) {
        if (!visible && !togglingView_ && text2_ && !text2_->isHidden()) closeDictionaryView();
      });
    connect(lexView_, &WordSetView::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) {
      LexiconList_MouseDown(buttonCode(b), p);
    });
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
  connect(start, &QAction::triggered, this, [this] { copying().copyWordListFromDictionaryView(); });
  mnuLex_->addSeparator();
  QAction* finder = mnuLex_->addAction(QStringLiteral("Auswahlfenster"));
  finder->setObjectName(QStringLiteral("mnuAddTilvexToRetypeList"));
  connect(finder, &QAction::triggered, this, [this] { copying().chooseWordsToCopy(); });
  mnuLex_->addSeparator();
  add(mnuLex_, "mnuCloseLex", QStringLiteral("Schließen"), &WordsUi::mnuCloseLex_Click);
}

bool WordsUi::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // Space, Return or a menu key typed on a focused button is a press of that button.
  const std::optional<ButtonKeyPress> key =
      qobject_cast<QAbstractButton*>(watched) ? buttonPressOfKey(event) : std::nullopt;
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || key;
  const QString name = watched->objectName();
  // A switched-off button does nothing, whichever mouse button presses it.
  if (press && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isEnabled()) return false;
  const int code = key ? key->button : press ? buttonCode(static_cast<QMouseEvent*>(event)->button()) : 0;
  if (name.startsWith(QLatin1String("ChkVokal("))) {
    const int index = name == QLatin1String("ChkVokal(1)") ? 1 : 0;
    auto* box = qobject_cast<QAbstractButton*>(watched);
    const bool release = type == QEvent::MouseButtonRelease;
    if (!box || (!press && !release)) return false;
    const int b = key ? key->button : buttonCode(static_cast<QMouseEvent*>(event)->button());
    if (b != 1 || key) {
      if (press) ChkVokal_MouseDown(index, b);
      // A key has no release to wait for: the box changes at once.
      if (key && b == 1) box->toggle();
      return true;
    }
    // The left click is carried out here: the other box is cleared as the button goes down,
    // and this box changes once the button has come up over it.
    auto* m = static_cast<QMouseEvent*>(event);
    if (press) {
      box->setDown(true);
      ChkVokal_MouseDown(index, 1);
    } else if (box->isDown()) {
      box->setDown(false);
      if (box->rect().contains(m->position().toPoint())) box->toggle();
    }
    return true;
  }
  if (name == QLatin1String("Check2")) {
    // The button looks pressed while its command runs and springs back after it. The press
    // stays here: the command disables the button while its file dialog is open, so the
    // button would miss its own release and stay down.
    if (press) {
      QPointer<QAbstractButton> b = qobject_cast<QAbstractButton*>(watched);
      if (b) b->setDown(true);
      if (code == 2)
        chooseStemLists();
      else
        Check2_MouseDown(code);
      if (b) b->setDown(false);
      return true;
    }
    return type == QEvent::MouseButtonRelease;
  }
  // The word-check, dictionary, word-list and clear buttons act when a button goes down.
  if (press) {
    if (name == QLatin1String("Command2"))
      Command2_MouseDown(code);
    else if (name == QLatin1String("Command3"))
      Command3_MouseDown(code);
    else if (name == QLatin1String("Command4"))
      Command4_MouseDown(code);
    else if (name == QLatin1String("Command5"))
      Command5_MouseDown(code);
    else if (key)
      return false;  // a key on another control goes on to it
    return true;
  }
  if (type == QEvent::MouseButtonRelease) return true;
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- word box

void WordsUi::focusWordBox() {
  if (dropper_) dropper_->setFocus();
}

void WordsUi::selectWordIfFocused() {
  // A wrong word stays in the box, selected, so that typing replaces it.
  if (!dropper_ || !dropper_->field()->hasFocus()) return;
  dropper_->setSelStart(0);
  dropper_->setSelLength(int(dropper_->Caption().size()));
}

void WordsUi::Dropper1_EnterPress() {
  log::Scope("Dropper1_EnterPress").enter();
  // Enter reaches the word box only while it has the focus. While a verdict is shown the word
  // entered is not lost (in a game it may be the last one): the verdict makes way for its
  // check. The clear button is off while word lists are prepared, and then Enter checks
  // nothing.
  QWidget* c5 = controls_.clearButton;
  const bool empty = !dropper_ || dropper_->Caption().isEmpty();
  if (checkMode_->enterPressed(empty, c5 && !c5->isEnabled()) == words::WordCheckMode::Enter::Check)
    runLogged(log::Scope("Dropper1_EnterPress").tail(), [this] { checkTypedWord(); });
}

void WordsUi::acceptTileDrag(bool fromProxy, int state) {
  if (!dropper_) return;
  runLogged(log::Scope("Dropper1_DraagOver").tail(), [&] {
    if (state == 0 && fromProxy)
      dropper_->Highlight();
    else if (state == 1)
      dropper_->UnHighlight();
  });
}

void WordsUi::dropTileText(const QString& proxyCaption, bool fromProxy) {
  log::Scope("Dropper1_DragDrop").enter();
  if (!dropper_) return;
  dropper_->UnHighlight();
  if (!fromProxy) return;
  dropper_->setCaption(TrimBlanks(dropper_->Caption()) + TrimBlanks(proxyCaption));
  const QString tail = log::Scope("Dropper1_DragDrop").tail();
  if (SettingsStore::storedSet(Setting::GameSoundOnTimeOut)) runLogged(tail, [] { PlayResSound(107); });
  board_.DragCheckMode = board_.drag.modeButton == 0;
  runLogged(tail, [&board = board_] { DoOnDrop(board); });
}

void WordsUi::Command5_MouseDown(int button) {
  log::Scope("Command5_MouseDown").enter();
  if (!dropper_) return;
  words::ClearPress press;
  press.button = button;
  press.boxEmpty = dropper_->Caption().isEmpty();
  press.dictionaryShown = lexiconShown();
  press.clearSound = settings().gameSoundOnTimeOut();
  press.capitalSound = settings().soundOnAllReTyped();
  runSteps(words::clearButtonSteps(press), dropper_->Caption(), {}, log::Scope("Command5_Mousedown").tail());
}

// ---------------------------------------------------------------- word check

void WordsUi::setVowelModesFromBoxes() {
  const words::VowelModes m =
      words::vowelModesFromBoxes(chkVokal(0), chkVokal(1), {words_.KurzVokalMode, words_.LangVokalMode});
  words_.KurzVokalMode = m.shortVowels;
  words_.LangVokalMode = m.longVowels;
}

void WordsUi::Command2_MouseDown(int button, int) {
  if (button == 1) {
    checkTypedWord();
  } else if (button == 2) {
    log::Scope("Command2_MouseDown").enter();
    setVowelModesFromBoxes();
    if (!games().running() && !copying().running()) dictionarySearch();
  }
}

void WordsUi::checkTypedWord() {
  log::Scope("Command2_MouseDown").enter();
  setVowelModesFromBoxes();
  checkWord();
}

void WordsUi::notice(const words::NoticeText& text) {
  const int seconds = noticeSeconds();
  lastNotice_ = {text.title, text.line1, text.word, text.line2, seconds, text.soundId, text.right, text.right};
  checkMode_->showNotice(text, seconds, noticeWindow()->openHeightFor(text));
  if (settings().useSounds())
    runLogged(log::Scope("Display", "Form frmMsnStyle").tail(), [id = text.soundId] { PlayResSound(id); });
}

void WordsUi::render(const words::WordCheckView& view) {
  // The tool bar's buttons follow the view on the tool bar's own render.
  if (view.inputEnabled != rendered_.inputEnabled || view.noticeNumber != rendered_.noticeNumber)
    board_.CanvasInputEnabled = view.inputEnabled;
  if (view.noticeShown || noticeWindow_) noticeWindow()->render(view);
  rendered_ = view;
}

frmMsnStyle* WordsUi::existingNotice() const { return noticeWindow_; }

frmMsnStyle* WordsUi::noticeWindow() {
  if (!noticeWindow_) {
    noticeWindow_ = new frmMsnStyle(main_);
    noticeWindow_->setNeighbours({controls_.toolBar, controls_.copyingStrip});
    connect(noticeWindow_, &frmMsnStyle::closeClicked, checkMode_, &words::WordCheckMode::closeNow);
  }
  return noticeWindow_;
}

void WordsUi::checkWord() {
  if (!dropper_) return;
  const bool empty = dropper_->Caption().isEmpty();
  const QString tail = log::Scope("Command2_Mousedown").tail();
  runSteps(words::checkIntakeSteps(empty, settings().trimEnteredWords()), QString(), {}, tail);
  if (empty) return;
  const QString word = dropper_->Caption();
  words::CheckSituation now;
  now.madeUpWords = copying().pseudoWords();
  now.shortVowelMode = words_.KurzVokalMode;
  now.longVowelMode = words_.LangVokalMode;
  now.exerciseRunning = copying().running();
  now.gameRunning = games().running();
  const words::CheckDecision d = words::decideWordCheck(words_, word, now);
  runSteps(words::checkSteps(d, SettingsStore::storedSet(Setting::SoundOnActions)), word, d, tail);
}

void WordsUi::runSteps(const words::BoxSteps& steps, const QString& word, const words::CheckDecision& d,
                       const QString& failureTail) {
  using Step = words::BoxStep;
  // The notice names a right dictionary word as the dictionary writes it.
  auto noticeText = [&] {
    const bool dictionaryRight = d.list == words::CheckList::Dictionary && d.verdict == words::Verdict::Right;
    return words::noticeFor(d, word, dictionaryRight ? ProperCase(words_, word) : word);
  };
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Line:
        trace(s.text);
        break;
      case Step::InfoBox:
        ShowInfoBox(s.text, 3, kApp + s.title, QStringLiteral("WRITE"));
        break;
      case Step::TrimBox:
        dropper_->setCaption(TrimBlanks(dropper_->Caption()));
        break;
      case Step::InitCapBox:
        dropper_->setCaption(InitCap(dropper_->Caption()));
        break;
      case Step::PauseStrip:
        copying().setScrollerEnabled(false);
        break;
      case Step::FileToGame:
        fileToGame(word, d, s.extraLine);
        break;
      case Step::Notice:
        notice(noticeText());
        break;
      // The recording is the answer; where none plays (sounds off, a stem without one) the
      // learner gets the notice instead.
      case Step::VowelRecording:
        if (!PlayTheVokal(word)) notice(noticeText());
        break;
      case Step::Sound:
        runLogged(failureTail, [id = s.sound] { PlayResSound(id); });
        break;
      case Step::AddToWordList:
        words_.CorrectWordList.add(word);
        break;
      // The exercise takes the right word off its line, which stands still meanwhile.
      case Step::ToExercise:
        copying().setScrollerScroll(false);
        copying().FillScroller(word, s.text);
        break;
      case Step::ClearBox:
        dropper_->setCaption(QString());
        break;
      case Step::FocusBox:
        focusWordBox();
        break;
      case Step::SelectBox:
        selectWordIfFocused();
        break;
      case Step::ClearSearch:
        if (text2_) {
          text2_->setText(QString());
          text2_->setFocus();
        }
        break;
    }
  }
}

void WordsUi::fileToGame(const QString& word, const words::CheckDecision& d, bool extraTrace) {
  if (!games().running()) return;
  trace(QStringLiteral("270"));
  if (!d.collectForGame) return;
  trace(QStringLiteral("Before Add"));
  games().wordCollected(word);
  trace(QStringLiteral("After Add"));
  trace(QStringLiteral("310"));
  if (extraTrace) trace(QStringLiteral("320"));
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

}  // namespace kv
