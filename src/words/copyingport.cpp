/*
 * Stands in for the copying exercise while none is attached: every query answers false and every
 * command does nothing, so callers need no null checks.
 */
#include "words/copyingport.h"

namespace kv {
namespace {

class NoCopying final : public CopyingPort {
 public:
  bool running() const override { return false; }
  bool preparing() const override { return false; }
  bool pseudoWords() const override { return false; }
  void FillScroller(const QString&, const QString&) override {}
  void setScrollerEnabled(bool) override {}
  void setScrollerScroll(bool) override {}
  void wordListChanged(bool) override {}
  void clearStrip() override {}
  void setScrollerAllowPan(bool) override {}
  void setScrollerToolTip(const QString&) override {}
  void setScrollerSpeed(int) override {}
  void startCopying(CopySource) override {}
  void stopCopying() override {}
  void copyWordListFromDictionaryView() override {}
  void chooseWordsToCopy() override {}
  void RetypeWithChoosenTilvex(const QStringList&) override {}
};

}  // namespace

CopyingPort& copyingNone() {
  // One function-local instance, built on the first call and shared by every caller for the rest
  // of the program.
  static NoCopying none;
  return none;
}

}  // namespace kv
