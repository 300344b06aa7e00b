// The main window's tests share this: a program folder of small word files for each test, its
// own user folders and fakes, and the window loaded on them.
#pragma once

#include <gtest/gtest.h>
#include "support/material.h"

#include "canvas/canvasops.h"
#include "canvas/menucommands.h"
#include "canvas/menukeys.h"
#include "canvas/menus.h"
#include "canvas/mousehandler.h"
#include "canvas/tilechanges.h"
#include "controls/commondialogs.h"
#include "core/corestate.h"
#include "core/settingsstore.h"
#include "core/startsequence.h"
#include "fill/fillcommands.h"
#include "fill/fillmath.h"
#include "fill/homerows.h"
#include "fill/placer.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/programstart.h"
#include "mainwindow/wiring.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/menucomponent.h"
#include "platform/program.h"
#include "platform/settingsarea.h"
#include "platform/singleinstance.h"
#include "platform/textcodec.h"
#include "printing/printing.h"
#include "session/sessionfile.h"
#include "session/sessionio.h"
#include "support/fakeports.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "words/wordsstate.h"
#include "words/wordsui.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QApplication>
#include <QSet>
#include <QUrl>
#include <memory>
#include "mainwindow/toolbarrender.h"
#include "support/wait.h"

namespace mainwindowtest {

using namespace kv;

// A preparation's lock on the tool bar, as a copying exercise's view asks for it.
inline void lockToolBarForPreparing(kv::MainWindow& m, bool locked) {
  kv::CopyingView v;
  v.toolBarEnabled = !locked;
  kv::toolBarRenderOf(m).copyingChanged(v);
}

inline QByteArray lines(const QStringList& l) {
  return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

inline QStringList numbered(const QString& stem, int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i) l << stem + QString::number(i);
  return l;
}

// A program folder with small word files; each test gets its own, and its own user folders.
struct MainWindowTest : ::testing::Test {
  QTemporaryDir prog;
  std::unique_ptr<test::TempEnv> env;
  test::Fakes fakes;
  CoreState start;  // what the start of the run found, handed to the windows `load` makes
  std::unique_ptr<MainWindow> w;
  std::vector<int>& endCodes = fakes.exit.codes;  // the requests to end the process at once

  QString folder() const { return prog.path() + QLatin1Char('/'); }
  QString stemList() const { return folder() + QStringLiteral("text/Hauptbausteine.Txt"); }
  QString dictionary() const { return folder() + QStringLiteral("facit/Hauptbausteine.lex"); }
  QString prefixes() const { return folder() + QStringLiteral("affix/prefix.afx"); }
  QString suffixes() const { return folder() + QStringLiteral("affix/suffix.afx"); }

  void SetUp() override {
    test::TempEnv::writeFile(stemList(), lines({"Haus", "Baum", "Kind", "Tisch", "Wald"}));
    test::TempEnv::writeFile(dictionary(), lines({"Haus", "Hausaufgabe", "Baum", "Baum"}));
    test::TempEnv::writeFile(prefixes(), lines(numbered(QStringLiteral("p"), 20)));
    test::TempEnv::writeFile(suffixes(), lines(numbered(QStringLiteral("s"), 20)));
    test::TempEnv::writeFile(folder() + QStringLiteral("text kurz lang/kurzer Stammvokal.Txt"), lines({"Kind"}));
    test::TempEnv::writeFile(folder() + QStringLiteral("text kurz lang/langer Stammvokal.Txt"), lines({"Baum"}));
    env = std::make_unique<test::TempEnv>(prog.path());
    set("NoOverlapOnStart", "0");
    set("FillAffix", "0");
    set("ShowWelcomeMsg", "0");
    set("UseLexTip", "0");
    set("NumTilvex", "5");
  }
  void TearDown() override {
    w.reset();
    env.reset();
  }
  void set(const char* key, const QString& value) {
    settingsarea::save(QStringLiteral("Settings"), QString::fromLatin1(key), value);
  }
  // `neighbours` puts scripted ports on the window's wiring board before it loads.
  MainWindow& load(const std::function<void(Ports&)>& neighbours = {}) {
    w = std::make_unique<MainWindow>(canvasState(), wordsState());
    w->setStartState(start);
    if (neighbours) neighbours(w->ports());
    w->setCommandLine({});
    w->prepare();
    return *w;
  }
  QString caption(int k) const { return canvasState().counters.caption(k); }
  const MorphemeColl& tiles() const { return canvasState().MorphemeColl; }
};

}  // namespace mainwindowtest
