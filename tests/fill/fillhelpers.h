#pragma once
// A scripted window around the real canvas state for the filling tests: fixed inner size,
// tool-bar values, and a record of the snapshots, backups and progress captions asked for.
#include "canvas/canvasops.h"
#include "canvas/canvasstate.h"
#include "core/settingsstore.h"
#include "fill/fillapi.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "platform/program.h"
#include "support/fakes.h"
#include "support/material.h"
#include "words/wordsstate.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <random>

namespace kv::test {

struct TestHost : HeadlessFillHost {
  // The registry's, looked up on each use: the fixture starts every case with fresh ones.
  CanvasState& board() const override { return canvasState(); }
  WordsState& words() const override { return wordsState(); }
  QSize size{1024, 700};
  QString count = QStringLiteral("20");
  int all = 0;
  int snapshots = 0, backups = 0, pumps = 0, undos = 0, redos = 0, tips = 0;
  bool tipShown = false;
  bool cancel = false;
  bool xVisible = false;
  std::vector<QString> captions;  // of the progress bar, each as it changed
  std::vector<SpreadView> views;
  // Runs in every pause between two steps of long work, where the window's events would run.
  std::function<void()> onPump;

  QSize area() const override { return size; }
  // What the window would show of the canvas: all of it unless a test says otherwise.
  ShownPart shown;
  ShownPart shownPart() const override { return shown; }
  bool gone = false;  // the window was closed in a pause
  bool alive() const override { return !gone; }
  // The steps one after another with a pause between two, so a test can act in any of them.
  void runSteps(Step step, std::function<void()> done) override {
    while (!step()) {
      ++pumps;
      if (onPump) onPump();
    }
    if (done) done();
  }
  QString countBoxText() const override { return count; }
  int allBox() const override { return all; }
  void render(const SpreadView& v) override {
    views.push_back(v);
    if (v.progressVisible && (captions.empty() || captions.back() != v.caption())) captions.push_back(v.caption());
    xVisible = v.cancelVisible;
  }
  bool cancelRequested() const override { return cancel; }
  void setCancelRequested(bool on) override { cancel = on; }
  void setCollBuffer() override {
    ++snapshots;
    HeadlessFillHost::setCollBuffer();
  }
  void writeBackup() override { ++backups; }
  void undo() override {
    ++undos;
    HeadlessFillHost::undo();
  }
  void redo() override {
    ++redos;
    HeadlessFillHost::redo();
  }
  bool tipVisible() const override { return tipShown; }
  void showLexiconTip() override { ++tips; }
};

// Stems, prefixes and suffixes of `n` entries each and home rows of 20 places on the host.
inline void loadWords(FillHost& host, int stems = 20, int prefixes = 20, int suffixes = 20) {
  auto& w = wordsState();
  w.TilvexList.clear();
  w.PrefixList.clear();
  w.SuffixList.clear();
  for (int i = 0; i < stems; ++i) w.TilvexList.add(QStringLiteral("stem%1").arg(i));
  for (int i = 0; i < prefixes; ++i) w.PrefixList.add(QStringLiteral("pre%1").arg(i));
  for (int i = 0; i < suffixes; ++i) w.SuffixList.add(QStringLiteral("suf%1").arg(i));
  HomeRows& h = host.homeRows();
  h.clear();
  for (int i = 0; i < HomeRows::Places; ++i) {
    h.PrefixLeftColl << homePrefixX(i);
    h.PrefixTopColl << 5;
    h.PrefixTextColl << w.PrefixList.toStringList().value(i);
    h.SuffixLeftColl << homeSuffixX(i);
    h.SuffixTopColl << 580;
    h.SuffixTextColl << w.SuffixList.toStringList().value(i);
  }
}

inline MorphemeColl& tiles() { return canvasState().MorphemeColl; }
inline QString caption(int k) { return canvasState().counters.caption(k); }

inline TileRef put(int x, int y, const QString& text, int kind) {
  return CanvasDrawTilvex(canvasState(), x, y, text, backOfKind(kind), textOfKind(kind));
}

// Texts of one kind, in collection order.
inline QStringList textsOf(int kind) {
  QStringList out;
  for (const auto& t : tiles())
    if (t->kind() == kind) out << t->txt();
  return out;
}

struct FillFixture : ::testing::Test {
  TempEnv env;
  Fakes fakes;
  TestHost host;
  void SetUp() override {
    program().reset();
    settings().setCheck(QStringLiteral("NoOverlapOnStart"), 0);
    settings().setCheck(QStringLiteral("FillAffix"), 0);
    settings().setCheck(QStringLiteral("SoundOnActions"), 1);
    settings().setCheck(QStringLiteral("ConfirmBeforeErase"), 1);
    loadWords(host);
    PressKindButton(canvasState(), KindAll);
  }
  void draws(std::initializer_list<double> v) { fakes.random.values.assign(v.begin(), v.end()); }
  // A long repeatable run of spread-out draws, for the searches of the placers.
  void varied(int n = 200000) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    fakes.random.values.clear();
    for (int i = 0; i < n; ++i) fakes.random.values.push_back(d(gen));
  }
  int asked(PromptKind kind) const { return int(fakes.prompts.askedOf(kind).size()); }
  QString lastText() const { return fakes.prompts.asked.empty() ? QString() : fakes.prompts.asked.back().text; }
};

}  // namespace kv::test
