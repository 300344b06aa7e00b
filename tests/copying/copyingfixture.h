#pragma once
// The copying exercise with a scripted window around it.
#include "copying/copyingexercise.h"
#include "core/settingsstore.h"
#include "fakecopyinghost.h"
#include "platform/program.h"
#include "support/fakes.h"
#include "support/material.h"
#include "support/wait.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace kv::test {

class CopyingFixture : public ::testing::Test {
 protected:
  CopyingFixture() {
    program().reset();
    strip = createMsgScroller(nullptr);
    strip->resize(181, 37);
    exercise = std::make_unique<CopyingExercise>(host, ws(), strip, &places);
    ex = &exercise->mode();
    host.attach(*ex);
    QObject::connect(ex, &CopyingMode::viewChanged, [this] {
      if (host.betweenSteps) host.betweenSteps();
    });
    settings().setOption(QStringLiteral("ScrollerLeftUpPos"), true);
    settings().setCheck(QStringLiteral("ShowCorrectListAfterReType"), 1);
    settings().setCheck(QStringLiteral("SoundOnAllReTyped"), 1);
    settings().setCheck(QStringLiteral("ScrollerCanPan"), 1);
    fakes.random.fallback = 0.0;
  }
  ~CopyingFixture() override {
    exercise.reset();
    delete strip;
    program().reset();
  }

  // The window's parts the strip is placed by: a client of 1000 × 600, the tool bar at 520 and
  // 73 high, the word list's left edge at 30.
  static StripPlaces places() { return {{1000, 600}, 520, 73, 30, {}}; }
  WordsState& ws() { return wordsState(); }
  // Lets a preparation that runs in steps come to its end. The deadline only guards against a
  // hang.
  void settle() {
    ASSERT_TRUE(waitUntil([this] { return !ex->preparing(); }));
  }
  // A press of the copying button, and the preparation it starts run to its end.
  void press(int button, int shift) {
    ex->copyButtonPressed(button, shift);
    settle();
  }
  // The learner ticks or unticks vowel box `i` (0 short, 1 long vowels).
  void tick(int i, bool on) {
    host.boxes[i] = on;
    ex->vowelBoxesChanged(host.boxes[0], host.boxes[1]);
  }
  QStringList stripTexts() const { return strip->model().texts(); }
  // The texts of the information boxes shown so far.
  QStringList boxes() const {
    QStringList t;
    for (const auto& r : fakes.prompts.asked) t << r.text;
    return t;
  }

  Fakes fakes;
  FakeCopyingHost host;
  MsgScroller* strip = nullptr;
  std::unique_ptr<CopyingExercise> exercise;
  // The exercise's mode, which the tests drive.
  CopyingMode* ex = nullptr;
};

}  // namespace kv::test
