#pragma once
// The main window offscreen over a small program folder, with the words attached.
#include "canvas/canvasstate.h"
#include "support/material.h"
#include "core/settingsstore.h"
#include "mainwindow/frmmain.h"
#include "platform/settingsarea.h"
#include "mainwindow/wiring.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "words/frmmsnstyle.h"
#include "words/wordsets.h"
#include "words/wordsui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

inline QByteArray crlfLines(const QStringList& l) {
  return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    put("text/Hauptbausteine.Txt", {"haus", "lauf", "hand", "bau"});
    put("facit/Hauptbausteine.lex", {"Haus", "Hausaufgabe", "Baum", "Straße", "verlauf", "Essen", "essen"});
    QStringList p, s;
    for (int i = 1; i <= 20; ++i) p << QStringLiteral("p%1").arg(i), s << QStringLiteral("s%1").arg(i);
    put("affix/prefix.afx", p);
    put("affix/suffix.afx", s);
    put("text kurz lang/kurzer Stammvokal.Txt", {"hand", "kind"});
    put("text kurz lang/langer Stammvokal.Txt", {"lauf", "bau"});
    env = std::make_unique<TempEnv>(prog.path());
    for (auto [k, v] : {std::pair{"NoOverlapOnStart", "0"}, {"FillAffix", "0"}, {"ShowWelcomeMsg", "0"},
                        {"UseLexTip", "0"}, {"NumTilvex", "3"}})
      settingsarea::save(QStringLiteral("Settings"), QLatin1String(k), QLatin1String(v));
    // The copying exercise and the games are scripted neighbours on the wiring board.
    w = std::make_unique<frmMain>(canvasState(), wordsState());
    w->ports().copying = &copying;
    w->ports().games = &games;
    w->setCommandLine({});
    w->Form_Load();
    w->show();
    w->activateWindow();
    // Focus moves only inside the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ui = w->wordMaterial().ui;
    ASSERT_NE(ui, nullptr);
    fakes.prompts.asked.clear();
    fakes.sound.resources.clear();
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }

  QString root() const { return prog.path() + QStringLiteral("/"); }
  QString put(const QString& relative, const QStringList& lines) {
    return TempEnv::writeFile(root() + relative, crlfLines(lines));
  }
  WordsState& st() { return wordsState(); }
  QWidget* ctl(const char* name) const { return w->control(QLatin1String(name)); }
  QAbstractButton* button(const char* name) const { return qobject_cast<QAbstractButton*>(ctl(name)); }
  void type(const QString& word) { ui->Dropper1()->setCaption(word); }
  // Runs the word check on `word` and closes its notice again.
  void check(const QString& word) {
    type(word);
    ui->Command2_MouseDown(1);
    if (auto* n = ui->existingNotice(); n && n->AlertTimer()->isActive()) n->AlertTimer_Tick();
  }
  std::vector<PromptRequest> asked(PromptKind k) const {
    std::vector<PromptRequest> r;
    for (const auto& a : fakes.prompts.asked)
      if (a.kind == k) r.push_back(a);
    return r;
  }

  QTemporaryDir prog;
  std::unique_ptr<TempEnv> env;
  Fakes fakes;
  FakeCopying copying;
  FakeGames games;
  std::unique_ptr<frmMain> w;
  WordsUi* ui = nullptr;
};

}  // namespace kv::test
