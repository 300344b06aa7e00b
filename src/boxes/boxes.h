#pragma once
// The program's four boxes. They are modal and return nothing: the answer is left in
// MBoxResult() (0 first button or Enter, 1 second button or Esc) or IBoxResult() (the typed
// text, "" when cancelled), which the caller reads right after the call. Every box goes
// through the prompt service, so tests answer them with the prompt fake.
#include <QString>

namespace kv {

struct BoxesState {
  int mboxResult = 0;
  QString iboxResult;
};

int& MBoxResult();
QString& IBoxResult();

// Button codes: 0 "OK"; 3 "OK"/"Abbrechen"; 4 "Yes"/"No"; 6 "Exit"/"No way !";
// 8 "Save"/"Don't Save"; 9 "Load"/"Don't Load". With `show` false no box appears and the
// answer is 0. Style: "PREFIX" (default), "TILVEX", "SUFFIX", "CONFIRM" ...
void ShowMBox(const QString& prompt, bool show, int buttons, const QString& title = QString(),
              const QString& style = QString());
// Picture: "smiley", "write" or "info".
void ShowInfoBox(const QString& prompt, int buttons, const QString& title,
                 const QString& picture);
// kind 1 prefix, 2 stem, 3 suffix; x, y: the click in screen pixels.
void ShowTileInput(const QString& prompt, int kind, const QString& defaultText = QString(),
                   const QString& title = QString(), double x = 0, double y = 0);
// mode 1 shows the caption; at most 20 typed characters; always centred on the screen.
void ShowWordInput(const QString& caption, int mode, const QString& defaultText = QString(),
                   const QString& title = QString(), double x = 0, double y = 0);

}  // namespace kv
