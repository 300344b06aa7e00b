/*
 * Supplies the object returned by wordBoxNone(): every query answers false or null, and every
 * command does nothing.
 */
#include "words/wordboxport.h"

namespace kv {
namespace {

class NoWordBox final : public WordBoxPort {
 public:
  void acceptTileDrag(bool, int) override {}
  void dropTileText(const QString&, bool) override {}
  bool vowelBoxSet(int) const override { return false; }
  void setVowelBox(int, bool) override {}
  void applyVowelBoxes() override {}
  void prepareVowelExercise(int) override {}
  void showDictionaryView(bool) override {}
  void chooseStemLists() override {}
  void focusWordBox() override {}
  Dropper* wordBox() const override { return nullptr; }
  WordSetView* wordListView() const override { return nullptr; }
};

}  // namespace

WordBoxPort& wordBoxNone() {
  // A function-local static, so all callers share one instance that lives until the program ends.
  static NoWordBox none;
  return none;
}

}  // namespace kv
