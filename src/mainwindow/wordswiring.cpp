// The word check: its controls on the tool bar, its menu entries, its host and the ports of
// the copying exercise, the games and the tips.
#include "fill/fillapi.h"
#include "fill/fillops.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/wiring.h"
#include "words/wordsui.h"

#include <QPointer>

namespace kv {

namespace {
// Belongs to the window, whose fill it runs.
class WordsWindowHost : public QObject, public WordsHost {
 public:
  explicit WordsWindowHost(frmMain& w) : QObject(&w), window_(w) {}
  void refill(bool vowels) override {
    MenuHost& h = fillHostOf(window_);
    if (vowels) Refill_Vokals(h);
    else Refill(h);
  }

 private:
  frmMain& window_;
};
// The controls the words take over, found on the window by the names it gave them.
WordsControls wordsControlsOf(frmMain& w) {
  auto find = [&w](const char* name) { return w.control(QLatin1String(name)); };
  WordsControls c;
  c.wordBox = qobject_cast<Dropper*>(find("Dropper1"));
  c.dictionarySearch = qobject_cast<QLineEdit*>(find("Text2"));
  c.checkButton = find("Command2");
  c.dictionaryButton = find("Command3");
  c.wordListButton = find("Command4");
  c.clearButton = find("Command5");
  c.stemButton = find("Check2");
  c.stemCountCheck = find("Check1");
  c.stemCountBox = find("Text1");
  c.stemListLabel = qobject_cast<QLabel*>(find("Label3"));
  c.collectedCount = qobject_cast<QLabel*>(find("Label1"));
  c.checkModeButton = find("Option1(0)");
  for (int i = 0; i < 2; ++i) c.vowelBoxes[i] = qobject_cast<QAbstractButton*>(w.control(QStringLiteral("ChkVokal(%1)").arg(i)));
  c.toolBar = find("Picture1");
  c.alphabetTip = find("PicAlpha");
  c.copyingStrip = find("MsgScroller");
  for (const QString& name : wordListNames()) c.lists[name] = w.control(name);
  return c;
}
}  // namespace

void wireWords(frmMain& w, const Ports& board) {
  WordsState& words = w.wordMaterial();
  WordsUi* ui = words.ui;
  if (!ui) ui = new WordsUi(&w, words, w.board(), wordsControlsOf(w));
  // Made after the controller: a window deletes its children in the order they came, so the
  // host outlives the controller.
  ui->handPorts({new WordsWindowHost(w), board.copying, board.games, board.tips});
  registerWordsCommands(w.board(), *ui);
}

}  // namespace kv
