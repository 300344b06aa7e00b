#pragma once
// The program's four boxes. They are modal and return their answer: 0 for the first button,
// the information box's picture or Enter, 1 for the second button or Esc; the typed text, ""
// when cancelled or closed. The answer is also left in MBoxResult() or IBoxResult(), the
// boxes' memory of their last answer, which a few windows read or set later on purpose (the
// finder clears it on its presses, the best list leaves the winner's name in it). Nothing
// resets either value when a box is shown: only an answer does.
// Every box goes through the prompt service, so tests answer them with the prompt fake:
// MessageBox/InfoBox answer with PromptAnswer::button (1 = second button or Esc, anything else 0),
// the input boxes with PromptAnswer::text ("" when cancelled).
#include <QString>
#include <functional>

namespace kv {

struct BoxesState {
  int mboxResult = 0;
  QString iboxResult;
};

int& MBoxResult();
QString& IBoxResult();

// Button codes: 0 "OK"; 3 "OK"/"Abbrechen"; 4 "Ja"/"Nein"; 6 "Beenden"/"Auf keinen Fall!";
// 8 "Speichern"/"Nicht speichern"; 9 "Laden"/"Nicht laden"; any other code: one button without caption.
// With `show` false no box appears and the answer is 0. An empty title shows "Kalvento".
// Style, compared exactly: "PREFIX" (also when empty), "TILVEX", "SUFFIX", "HISCORE",
// "RETYPE", "CONFIRM"; any other style keeps the colours of the previous box.
int ShowMBox(const QString& prompt, bool show, int buttons, const QString& title = QString(),
             const QString& style = QString());
// Picture, compared exactly: "SMILEY" (also when empty), "WRITE", "INFO"; any other text
// keeps the picture of the previous call. `buttons` is accepted and has no effect.
// `answered` runs as the box is answered, before it goes (see PromptRequest::answered).
int ShowInfoBox(const QString& prompt, int buttons, const QString& title = QString(),
                const QString& picture = QString(), std::function<void()> answered = {});
// kind 1 prefix, 2 stem, 3 suffix (other kinds: a blue box); x, y: the click in screen
// pixels; the box's bottom-right corner goes just above and left of it, kept on screen.
QString ShowTileInput(const QString& prompt, int kind, const QString& defaultText = QString(),
                      const QString& title = QString(), double x = 0, double y = 0);
// mode 1 shows the caption (other modes show "Add a word"); at most 20 typed characters;
// always centred on the screen whatever x and y say.
QString ShowWordInput(const QString& caption, int mode, const QString& defaultText = QString(),
                      const QString& title = QString(), double x = 0, double y = 0);

}  // namespace kv
