// An alert without a look of its own speaks only as it is told to, while its owner shows: it
// never shows nameless with its owner, nor says again, as the owner shows anew, what it was
// told before.
#include "controls/announce.h"
#include "support/a11yevents.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace kv;
using namespace kv::test;

namespace {

QStringList alerts(const A11yEvents& heard) {
  QStringList out;
  for (const A11yShow& e : heard.alerts()) out << e.name + QLatin1Char('|') + e.description;
  return out;
}

}  // namespace

TEST(Speaker, SpeaksOnlyWhatItIsToldWhileItsOwnerShows) {
  QWidget window;
  auto* owner = new QWidget(&window);
  QWidget* speaker = makeSpeaker(owner, QStringLiteral("Ansage"));
  A11yEvents heard;

  window.show();
  EXPECT_EQ(alerts(heard), QStringList()) << "nameless with its window";

  announce(speaker, QStringLiteral("Abschreiben: Haus"), QStringLiteral("Haus"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Haus|Haus"});
  heard.clear();
  announce(speaker, QStringLiteral("Abschreiben: Baum"), QStringLiteral("Baum"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Baum|Baum"});

  // Told while its owner is hidden: not heard then, nor as the owner shows again.
  for (QWidget* hidden : {owner, static_cast<QWidget*>(&window)}) {
    SCOPED_TRACE(hidden == owner ? "owner hidden" : "window hidden");
    hidden->hide();
    announce(speaker, QStringLiteral("Abschreiben: Kind"), QStringLiteral("Kind"));
    heard.clear();
    hidden->show();
    EXPECT_EQ(alerts(heard), QStringList());
    EXPECT_TRUE(speaker->isHidden());
  }
  announce(speaker, QStringLiteral("Abschreiben: Kind"), QStringLiteral("Kind"));
  EXPECT_EQ(alerts(heard), QStringList{"Abschreiben: Kind|Kind"});
}
