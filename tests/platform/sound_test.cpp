#include <gtest/gtest.h>

#include "platform/sound.h"
#include "support/fakes.h"
#include "support/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>

using namespace kv;

TEST(Sound, TheBuiltInSoundsArePcmWaves) {
  int count = 0;
  for (int id = 100; id <= 125; ++id) {
    const QString path = resourceSoundPath(id);
    if (id < 101 || id > 124 || id == 116) {
      EXPECT_TRUE(path.isEmpty()) << id;
      continue;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray head = f.read(44);
    EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ") << id;
    EXPECT_EQ(head[20], 1) << id;  // PCM
    ++count;
  }
  EXPECT_EQ(count, 23);
}

// The player itself must accept every sound, not only its header: a truncated or misdeclared
// data chunk would leave the learner without that sound.
TEST(Sound, EveryBuiltInSoundLoadsInThePlayer) {
  for (int id = 101; id <= 124; ++id) {
    if (id == 116) continue;
    QSoundEffect effect;
    effect.setSource(QUrl(QStringLiteral("qrc") + resourceSoundPath(id)));
    QElapsedTimer t;
    t.start();
    while (effect.status() != QSoundEffect::Ready && effect.status() != QSoundEffect::Error &&
           t.elapsed() < test::kHangDeadlineMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(effect.status(), QSoundEffect::Ready) << id;
  }
}

TEST(Sound, PlayResSoundGoesThroughTheService) {
  test::Fakes f;
  PlayResSound(101);
  PlayResSound(118);
  EXPECT_EQ(f.sound.resources, (std::vector<int>{101, 118}));
}

// The real service on a machine without an audio device (as in CI): sounds that replace
// each other must neither fail nor leave anything behind that breaks the program's end. A
// crash or hang at exit fails this test program as a whole.
TEST(Sound, RealServiceReplacesSoundsSafely) {
  for (int id : {101, 118, 110}) {
    ASSERT_FALSE(resourceSoundPath(id).isEmpty());
    sound().playResource(id);
    QCoreApplication::processEvents();
  }
  sound().playFile("/nonexistent/file.wav");
  sound().stop();
  SUCCEED();
}
