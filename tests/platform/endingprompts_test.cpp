// While the program ends unasked the prompt service shows nothing, and a box the end cut short
// answers as its close box would: the caller goes on with the way out, never with a button
// nobody pressed. What a box hands back otherwise: the text typed composed, the files chosen as
// the system names them.
#include "platform/program.h"
#include "platform/programexit.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {
// A real prompt service of the test's own whose handlers answer "the first button, something
// typed" and count their calls; `during` runs inside the handler, as the loop of a shown box
// would run the end.
struct CountingPrompts {
  WidgetPrompts service;
  int shown = 0;
  std::function<void()> during;
  CountingPrompts() {
    for (PromptKind k : {PromptKind::StandardMessage, PromptKind::MBox, PromptKind::NameInput, PromptKind::OpenFile})
      service.setHandler(k, [this](const PromptRequest& r) {
        ++shown;
        if (during) during();
        PromptAnswer a;
        a.button = r.kind == PromptKind::StandardMessage ? AnsYes : 0;
        a.text = QStringLiteral("Anna");
        a.files = {QStringLiteral("/tmp/a.tvq")};
        return a;
      });
  }
};

PromptRequest request(PromptKind kind, int buttons = 0) {
  PromptRequest r;
  r.kind = kind;
  r.buttons = buttons;
  return r;
}
}  // namespace

TEST(EndingPrompts, NothingShowsAndEveryBoxAnswersItsWayOut) {
  const struct {
    const char* name;
    PromptRequest request;
    int button;
  } cases[] = {
      {"OK", request(PromptKind::StandardMessage, BtnOk), AnsOk},
      {"OK / Abbrechen", request(PromptKind::StandardMessage, BtnOkCancel), AnsCancel},
      {"Abbrechen / Wiederholen / Ignorieren", request(PromptKind::StandardMessage, BtnAbortRetryIgnore), AnsAbort},
      {"Ja / Nein / Abbrechen", request(PromptKind::StandardMessage, BtnYesNoCancel), AnsCancel},
      {"Ja / Nein", request(PromptKind::StandardMessage, BtnYesNo), AnsNo},
      {"Wiederholen / Abbrechen", request(PromptKind::StandardMessage, BtnRetryCancel), AnsCancel},
      {"the program's own box", request(PromptKind::MBox, 4), 1},
      {"name prompt", request(PromptKind::NameInput), 1},
      {"file dialog", request(PromptKind::OpenFile), 1},
  };
  for (bool endsDuringTheBox : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (endsDuringTheBox ? ", end while shown" : ", end before"));
      program().reset();
      CountingPrompts p;
      if (endsDuringTheBox)
        p.during = [] { setEndingNow(); };
      else
        setEndingNow();
      const PromptAnswer a = p.service.ask(c.request);
      EXPECT_EQ(p.shown, endsDuringTheBox ? 1 : 0);
      EXPECT_TRUE(a.cancelled);
      EXPECT_EQ(a.button, c.button);
      EXPECT_TRUE(a.text.isEmpty());
      EXPECT_TRUE(a.files.isEmpty());
    }
  }
  // Before the end the boxes answer as they are answered.
  program().reset();
  CountingPrompts p;
  const PromptAnswer a = p.service.ask(request(PromptKind::StandardMessage, BtnYesNo));
  EXPECT_EQ(p.shown, 1);
  EXPECT_EQ(a.button, AnsYes);
  EXPECT_FALSE(a.cancelled);
  program().reset();
}

// A file's name goes on as the dialog gave it, also one whose umlaut is a letter and a mark:
// composed, it would name its twin. What was typed is text and comes composed.
TEST(Prompts, TypedTextComesComposedAndChosenFilesAsNamed) {
  const QString apart = QString::fromUtf8("/tmp/Wo\xCC\x88rter/Natur.txt");
  WidgetPrompts service;
  const PromptKind kinds[] = {PromptKind::OpenFile, PromptKind::SaveFile, PromptKind::WordInput};
  for (PromptKind k : kinds)
    service.setHandler(k, [&](const PromptRequest&) {
      PromptAnswer a;
      a.text = apart;
      a.files = {apart};
      return a;
    });
  for (PromptKind k : kinds) {
    const PromptAnswer a = service.ask(request(k));
    EXPECT_EQ(a.files, QStringList{apart}) << int(k);
    EXPECT_EQ(a.text, QString::fromUtf8("/tmp/W\xC3\xB6rter/Natur.txt")) << int(k);
  }
}
