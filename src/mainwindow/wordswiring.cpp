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
class WordsWindowHost : public WordsHost {
 public:
  void refill(bool vowels) override {
    if (!window) return;
    MenuHost& h = fillHostOf(*window);
    if (vowels) Refill_Vokals(h);
    else Refill(h);
  }
  QPointer<frmMain> window;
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
  static WordsWindowHost host;
  host.window = &w;
  handWordsPorts({&host, board.copying, board.games, board.tips});
  if (!w.wordMaterial().ui) new WordsUi(&w, w.wordMaterial(), wordsControlsOf(w));
  registerWordsCommands();
}

}  // namespace kv
