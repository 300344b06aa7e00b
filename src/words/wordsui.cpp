#include "words/wordsui.h"

#include "boxes/boxes.h"
#include "canvas/canvaserror.h"
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "canvas/drag.h"
#include "canvas/menucommands.h"
#include "canvas/tilechanges.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "controls/inputfields.h"
#include "core/buttonkeys.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "words/dropper.h"
#include "words/vokaltable.h"
#include "words/vowelsoundsdialog.h"
#include "words/waitcursor.h"
#include "words/wordcheckmode.h"
#include "words/wordchecknotice.h"
#include "words/wordsets.h"
#include "words/wordsetview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <functional>

namespace kv {
namespace {

const QString kApp = QStringLiteral("Kalvento");

const log::Scope kCheckLog("Command2_MouseDown");
void trace(const QString& marker) { kCheckLog.enter(QStringLiteral(". Line: ") + marker); }

// Seconds a notice stays: the stored setting's leading number, rounded; 1 when never stored
// or stored empty (an emptied options field would otherwise close every notice at once).
int noticeSeconds() {
  const QString stored = SettingsStore::storedValue(Setting::VerifyWinTime);
  return stored.trimmed().isEmpty() ? 1 : convert::cint(convert::val(stored));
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

// A mouse button going down on a button, or Space, Return or a menu key typed on it (as the
// mouse button it stands for: 1 left, 2 right), is a press: the button acts as it goes down
// and keeps its release. A switched-off button does nothing, whichever mouse button presses it.
class ButtonPresses : public QObject {
 public:
  // `heldDown`: the button looks pressed while `pressed` runs and springs back after it. The
  // press stays with the filter: a command that disables the button while its file dialog is
  // open would otherwise leave it down, missing its own release.
  // Belongs to `owner`, whose `pressed` it calls: the presses stop reaching it when either goes.
  ButtonPresses(QObject* owner, QAbstractButton* button, std::function<void(int)> pressed, bool heldDown = false)
      : QObject(owner), pressed_(std::move(pressed)), heldDown_(heldDown) {
    button->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const std::optional<int> code = pressCode(event);
    if (!code) return event->type() == QEvent::MouseButtonRelease;
    QPointer<QAbstractButton> b = qobject_cast<QAbstractButton*>(watched);
    if (!b || !b->isEnabled()) return false;
    if (heldDown_) b->setDown(true);
    pressed_(*code);
    if (heldDown_ && b) b->setDown(false);
    return true;
  }
  // The mouse button a press of `event` stands for; none when it is no press.
  static std::optional<int> pressCode(QEvent* event) {
    if (const std::optional<ButtonKeyPress> key = buttonPressOfKey(event)) return key->button;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return {};
    return buttonCode(static_cast<QMouseEvent*>(event)->button());
  }

 private:
  std::function<void(int)> pressed_;
  bool heldDown_;
};

// A vowel box's presses. The left click is carried out here: the other box is cleared as the
// button goes down, and this box changes once the button has come up over it (a key has no
// release to wait for: the box changes at once). The other presses act as they go down.
class VowelBoxPresses : public QObject {
 public:
  // `settled` runs once a press has done all it does (a left click as it completes).
  VowelBoxPresses(QObject* owner, QAbstractButton* box, std::function<void(int)> pressed, std::function<void()> settled)
      : QObject(owner), pressed_(std::move(pressed)), settled_(std::move(settled)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Not while the box is being destroyed: it is no button then.
    auto* box = qobject_cast<QAbstractButton*>(watched);
    if (!box) return false;
    const std::optional<ButtonKeyPress> key = buttonPressOfKey(event);
    const auto type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || key;
    if (press && !box->isEnabled()) return false;
    if (!press && type != QEvent::MouseButtonRelease) return false;
    auto* mouse = key ? nullptr : static_cast<QMouseEvent*>(event);
    const int b = key ? key->button : buttonCode(mouse->button());
    if (b != 1 || key) {
      if (press) pressed_(b);
      if (key && b == 1) box->toggle();
      if (press) settled_();
      return true;
    }
    if (press) {
      box->setDown(true);
      pressed_(1);
    } else if (box->isDown()) {
      box->setDown(false);
      if (box->rect().contains(mouse->position().toPoint())) box->toggle();
      settled_();
    }
    return true;
  }

 private:
  std::function<void(int)> pressed_;
  std::function<void()> settled_;
};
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

QListView* makeWordList(WordsState& words, const QString& name, QWidget* parent) {
  auto* view = new WordSetView(&setByName(words, name), parent);
  view->setObjectName(name);
  return view;
}

void WordsUi::attach() {
  for (const char* n : kListNames) {
    const QString name = QLatin1String(n);
    WordSetView* v = adoptList(name, setByName(words_, name));
    if (name == QLatin1String("LexiconList")) dictionaryView_ = v;
    if (name == QLatin1String("CorrectWordList")) wordListView_ = v;
  }
  if (wordListView_) {
    wordListView_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
    // The word list writes in the desktop's colour.
    QPalette pal = wordListView_->palette();
    pal.setColor(QPalette::Text, QColor(0, 78, 152));
    wordListView_->setPalette(pal);
    connect(wordListView_, &WordSetView::mouseDown, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { wordListPressed(buttonCode(b), p); });
  }
  if (dictionaryView_) {
    dictionaryView_->setToolTip(QStringLiteral("Rechtsklick: Menü zeigen"));
    // A loader that hides the dictionary (new stem lists, a session with its dictionary)
    // closes the view properly, so the word check and the word box work again.
    if (auto* m = qobject_cast<WordSetModel*>(dictionaryView_->model()))
      connect(m, &WordSetModel::visibilityRequested, this, [this](bool visible) {
        if (!visible && !togglingView_ && searchBox_ && !searchBox_->isHidden()) closeDictionaryView();
      });
    connect(
        dictionaryView_, &WordSetView::mouseDown, this,
        [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint& p) { dictionaryViewPressed(buttonCode(b), p); });
  }

  wordBox_ = controls_.wordBox;
  if (wordBox_) connect(wordBox_, &Dropper::EnterPress, this, &WordsUi::checkOnEnter);
  searchBox_ = controls_.searchBox;
  if (searchBox_) {
    KeepComposed(searchBox_);
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { findTypedInDictionary(); });
  }

  const std::pair<QAbstractButton*, void (WordsUi::*)(int)> buttons[] = {
      {controls_.checkButton, &WordsUi::checkButtonPressed},
      {controls_.dictionaryButton, &WordsUi::dictionaryButtonPressed},
      {controls_.wordListButton, &WordsUi::wordListButtonPressed},
      {controls_.clearButton, &WordsUi::clearButtonPressed}};
  for (const auto& [button, pressed] : buttons)
    if (button) new ButtonPresses(this, button, [this, pressed = pressed](int b) { (this->*pressed)(b); });
  if (QAbstractButton* stems = controls_.stemButton)
    new ButtonPresses(
        this, stems, [this](int b) { stemButtonPressed(b); }, true);
  for (int i = 0; i < 2; ++i) {
    vowelBoxes_[i] = controls_.vowelBoxes[i];
    if (!vowelBoxes_[i]) continue;
    vowelBoxes_[i]->setCheckable(true);
    new VowelBoxPresses(
        this, vowelBoxes_[i], [this, i](int b) { vowelBoxPressed(i, b); }, [this] { vowelBoxPressSettled(); });
    connect(vowelBoxes_[i], &QAbstractButton::toggled, this, &WordsUi::applyVowelBoxes);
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
  wordListMenu_ = new QMenu(owner);
  wordListMenu_->setObjectName(QStringLiteral("mnuTest"));
  add(wordListMenu_, "mnuEditWord", QStringLiteral("Wort bearbeiten"), &WordsUi::editSelectedWord);
  wordListMenu_->addSeparator();
  add(wordListMenu_, "mnuDeleteWord", QStringLiteral("Wort entfernen"), &WordsUi::deleteSelectedWord);
  add(wordListMenu_, "mnuDeleteAllWords", QStringLiteral("Alle Wörter entfernen"), &WordsUi::deleteAllWords);
  wordListMenu_->addSeparator();
  add(wordListMenu_, "mnuMoveUp", QStringLiteral("Wort darüber markieren"), &WordsUi::moveWordUp);
  add(wordListMenu_, "mnuMoveDown", QStringLiteral("Wort darunter markieren"), &WordsUi::moveWordDown);
  wordListMenu_->addSeparator();
  add(wordListMenu_, "mnuAddWord", QStringLiteral("Wort hinzufügen"), &WordsUi::addWord);
  wordListMenu_->addSeparator();
  add(wordListMenu_, "mnuCloseTheList", QStringLiteral("Schließen"), &WordsUi::closeWordList);

  emptyListMenu_ = new QMenu(owner);
  emptyListMenu_->setObjectName(QStringLiteral("mnuTest2"));
  add(emptyListMenu_, "mnuAddWord2", QStringLiteral("Wort hinzufügen"), &WordsUi::addWordToEmptyList);

  dictionaryMenu_ = new QMenu(QStringLiteral("Lex"), owner);
  dictionaryMenu_->setObjectName(QStringLiteral("mnuLex"));
  add(dictionaryMenu_, "mnuShowTip", QStringLiteral("Tipp zeigen"), &WordsUi::showDictionaryTip);
  dictionaryMenu_->addSeparator();
  add(dictionaryMenu_, "mnuAddToRetypeList", QString::fromUtf8("Ausgewähltes Wort zur Wörterliste hinzufügen"),
      &WordsUi::addSelectedToWordList);
  add(dictionaryMenu_, "mnuClearRetypeList", QString::fromUtf8("Alle Wörter der Wörterliste löschen"),
      &WordsUi::clearWordList);
  QAction* start = dictionaryMenu_->addAction(QStringLiteral("Abschreiben der Wörterliste starten"));
  start->setObjectName(QStringLiteral("mnuStartRetypeFromList"));
  connect(start, &QAction::triggered, this, [this] { copying().copyWordListFromDictionaryView(); });
  dictionaryMenu_->addSeparator();
  QAction* finder = dictionaryMenu_->addAction(QStringLiteral("Auswahlfenster"));
  finder->setObjectName(QStringLiteral("mnuAddTilvexToRetypeList"));
  connect(finder, &QAction::triggered, this, [this] { copying().chooseWordsToCopy(); });
  dictionaryMenu_->addSeparator();
  add(dictionaryMenu_, "mnuCloseLex", QStringLiteral("Schließen"), &WordsUi::toggleDictionaryView);
}

// ---------------------------------------------------------------- word box

void WordsUi::focusWordBox() {
  if (wordBox_) wordBox_->setFocus();
}

void WordsUi::selectWordIfFocused() {
  // A wrong word stays in the box, selected, so that typing replaces it.
  if (!wordBox_ || !wordBox_->field()->hasFocus()) return;
  wordBox_->setSelStart(0);
  wordBox_->setSelLength(int(wordBox_->Caption().size()));
}

void WordsUi::checkOnEnter() {
  log::Scope("Dropper1_EnterPress").enter();
  // Enter reaches the word box only while it has the focus. While a verdict is shown the word
  // entered is not lost (in a game it may be the last one): the verdict makes way for its
  // check. The clear button is off while word lists are prepared, and then Enter checks
  // nothing.
  QWidget* clear = controls_.clearButton;
  const bool empty = !wordBox_ || wordBox_->Caption().isEmpty();
  if (checkMode_->enterPressed(empty, clear && !clear->isEnabled()) == words::WordCheckMode::Enter::Check)
    runLogged(log::Scope("Dropper1_EnterPress").tail(), [this] { checkTypedWord(); });
}

void WordsUi::acceptTileDrag(bool fromProxy, int state) {
  if (!wordBox_) return;
  runLogged(log::Scope("Dropper1_DraagOver").tail(), [&] {
    if (state == 0 && fromProxy)
      wordBox_->Highlight();
    else if (state == 1)
      wordBox_->UnHighlight();
  });
}

void WordsUi::dropTileText(const QString& proxyCaption, bool fromProxy) {
  log::Scope("Dropper1_DragDrop").enter();
  if (!wordBox_) return;
  wordBox_->UnHighlight();
  if (!fromProxy) return;
  wordBox_->setCaption(TrimBlanks(wordBox_->Caption()) + TrimBlanks(proxyCaption));
  const QString tail = log::Scope("Dropper1_DragDrop").tail();
  if (SettingsStore::storedSet(Setting::GameSoundOnTimeOut)) runLogged(tail, [] { PlayResSound(107); });
  board_.DragCheckMode = board_.drag.modeButton == 0;
  runLogged(tail, [&board = board_] { DoOnDrop(board); });
}

void WordsUi::clearButtonPressed(int button) {
  log::Scope("Command5_MouseDown").enter();
  if (!wordBox_) return;
  words::ClearPress press;
  press.button = button;
  press.boxEmpty = wordBox_->Caption().isEmpty();
  press.dictionaryShown = lexiconShown();
  press.clearSound = settings().gameSoundOnTimeOut();
  press.capitalSound = settings().soundOnAllReTyped();
  runSteps(words::clearButtonSteps(press), wordBox_->Caption(), {}, log::Scope("Command5_Mousedown").tail());
}

// ---------------------------------------------------------------- word check

void WordsUi::setVowelModesFromBoxes() {
  const words::VowelModes m =
      words::vowelModesFromBoxes(vowelBoxSet(0), vowelBoxSet(1), {words_.KurzVokalMode, words_.LangVokalMode});
  words_.KurzVokalMode = m.shortVowels;
  words_.LangVokalMode = m.longVowels;
}

void WordsUi::checkButtonPressed(int button) {
  if (button == 1) {
    checkTypedWord();
  } else if (button == 2) {
    log::Scope("Command2_MouseDown").enter();
    setVowelModesFromBoxes();
    if (!games().running() && !copying().running()) searchTypedWord();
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

void WordsUi::speakVowelVerdict(const words::CheckDecision& d, const QString& word) {
  if (!main_) return;
  if (!verdictSpeaker_) verdictSpeaker_ = makeSpeaker(main_, QStringLiteral("Vokalansage"));
  const words::NoticeText t = words::noticeFor(d, word, word);
  QString said = (t.line1 + t.word + u' ' + t.line2).simplified();
  if (d.verdict == words::Verdict::Right && games().running())
    said += QStringLiteral(" Richtige Wörter: %1").arg(words_.GameCollectedList.count());
  announce(verdictSpeaker_, t.title, said);
}

void WordsUi::render(const words::WordCheckView& view) {
  // The tool bar's buttons follow the view on the tool bar's own render.
  if (view.inputEnabled != rendered_.inputEnabled || view.noticeNumber != rendered_.noticeNumber)
    board_.CanvasInputEnabled = view.inputEnabled;
  if (view.noticeShown || noticeWindow_) noticeWindow()->render(view);
  rendered_ = view;
}

WordCheckNotice* WordsUi::existingNotice() const { return noticeWindow_; }

WordCheckNotice* WordsUi::noticeWindow() {
  if (!noticeWindow_) {
    noticeWindow_ = new WordCheckNotice(main_);
    noticeWindow_->setNeighbours({controls_.toolBar, controls_.strip});
    connect(noticeWindow_, &WordCheckNotice::closeClicked, checkMode_, &words::WordCheckMode::closeNow);
  }
  return noticeWindow_;
}

void WordsUi::checkWord() {
  if (!wordBox_) return;
  const bool empty = wordBox_->Caption().isEmpty();
  const QString tail = log::Scope("Command2_Mousedown").tail();
  runSteps(words::checkIntakeSteps(empty, settings().trimEnteredWords()), QString(), {}, tail);
  if (empty) return;
  const QString word = wordBox_->Caption();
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
        wordBox_->setCaption(TrimBlanks(wordBox_->Caption()));
        break;
      case Step::InitCapBox:
        wordBox_->setCaption(InitCap(wordBox_->Caption()));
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
        if (PlayTheVokal(word))
          speakVowelVerdict(d, word);
        else
          notice(noticeText());
        break;
      case Step::Sound:
        runLogged(failureTail, [id = s.sound] { PlayResSound(id); });
        if (d.verdict == words::Verdict::OtherVowel) speakVowelVerdict(d, word);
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
        wordBox_->setCaption(QString());
        break;
      case Step::FocusBox:
        focusWordBox();
        break;
      case Step::SelectBox:
        selectWordIfFocused();
        break;
      case Step::ClearSearch:
        if (searchBox_) {
          searchBox_->setText(QString());
          searchBox_->setFocus();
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
