#pragma once
// What the word check needs of the program around it, and the ports of its neighbours it
// calls. The wiring hands them to the word check's controller when the main window loads;
// until then (and in tests that hand nothing) the stand-ins answer: no exercise, no game, no
// tip, no refill.
#include "words/copyingport.h"
#include "words/gameport.h"
#include "words/tipsport.h"

namespace kv {

// Operations of the window around the word check that belong to other subsystems.
class WordsHost {
 public:
  virtual ~WordsHost() = default;
  // Lays the stems and the home rows anew (vowels: from the vowel mode's stem list).
  virtual void refill(bool vowels) = 0;
};

struct WordsPorts {
  WordsHost* host = nullptr;
  CopyingPort* copying = nullptr;
  GamePort* games = nullptr;
  TipsPort* tips = nullptr;

  // Takes the ports `handed` names; a null entry keeps the one held.
  void take(const WordsPorts& handed);
  // Each port, or its stand-in while none is handed.
  WordsHost& hostOrNone() const;
  CopyingPort& copyingOrNone() const;
  GamePort& gamesOrNone() const;
  TipsPort& tipsOrNone() const;
};

}  // namespace kv
