/*
 * Supplies a TipsPort that ignores every request and reports no tip as visible, for callers that
 * run before the tips are attached.
 */
#include "words/tipsport.h"

namespace kv {
namespace {

class NoTips final : public TipsPort {
 public:
  void ShowLexiconTip2(const QString&, const QString&) override {}
  void ShowVokalTip(const QString&, const QString&) override {}
  void showLexiconTip() override {}
  void showVokalTip() override {}
  void tipPictureClicked() override {}
  bool tipVisible() const override { return false; }
  void hideTip() override {}
};

}  // namespace

TipsPort& tipsNone() {
  // One shared instance serves all callers.
  static NoTips none;
  return none;
}

}  // namespace kv
