#include "games/bestlistfile.h"

#include "boxes/boxes.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/sound.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace kv::games {

QString BestListFile::path() const { return folders::userFile(texts_.fileName); }

bool BestListFile::read() {
  const QString p = path();
  bool ok = false;
  QString text;
  readFailed_ = false;
  if (QFileInfo::exists(p)) {
    // Ten places are read from the file's start, however large it has grown.
    text = kv::text::readShortList(p, &ok);
    // A list that is there but cannot be read is left alone: writing the default list over
    // it would throw the learners' names away.
    if (!ok) {
      readFailed_ = true;
      return false;
    }
  } else {
    // A list that does not exist yet starts as the default list, on disk as well.
    text = ScoreList::defaults().serialize();
    if (!kv::text::writeTextAtomic(p, text)) {
      readFailed_ = true;
      return false;
    }
  }
  list = ScoreList::parse(text);
  return true;
}

bool BestListFile::writeText(const QString& content, const QString& failure, const QString& trace) {
  const fileio::WriteResult written = fileio::writeAtomic(path(), kv::text::encode(content));
  if (written) return true;
  // The cause is the system's (a full disk, not a refused folder). Its number is for the log:
  // the box says the cause in words a teacher can act on.
  log::error(fileio::errorNumberOf(written), written.reason, 0, trace);
  standardMessage(failure + QStringLiteral("\r\n\r\n") + fileio::causeLines(written), BtnOk, IconWarning,
                  QStringLiteral("Kalvento - Fehler"));
  return false;
}

bool BestListFile::write() { return writeText(list.serialize(), texts_.writeFailure, texts_.writeTrace); }

bool BestListFile::reset() {
  if (ShowMBox(texts_.resetQuestion, true, 3, QStringLiteral("Bestätigen"), QStringLiteral("CONFIRM")) == 1)
    return false;
  return writeText(ScoreList::defaults().serialize(), texts_.resetFailure, texts_.resetTrace);
}

int BestListFile::enter(double points, const QString& promptCaption) {
  read();
  const int place = list.placeFor(points);
  if (place == 0) return 0;
  sound().beep();
  const QString name = AskBestListName(promptCaption);
  list.insert(place, name, points);
  write();
  return place;
}

HighScoreView HighScoreView::of(const ScoreList& list) {
  HighScoreView v;
  for (int p = 1; p <= ScoreList::Places; ++p) {
    v.names[p - 1] = list.at(p).name;
    v.scores[p - 1] = ScoreList::scoreText(list.at(p).score);
  }
  return v;
}

void ShowHighScore(const HighScoreView& view) {
  PromptRequest r;
  r.kind = PromptKind::Custom;
  r.title = view.caption;
  r.text = view.encourage;
  r.args.insert(QStringLiteral("window"), QStringLiteral("frmHighScore"));
  r.args.insert(QStringLiteral("title"), view.title);
  QStringList names, scores;
  for (int i = 0; i < ScoreList::Places; ++i) {
    names << view.names[i];
    scores << view.scores[i];
  }
  r.args.insert(QStringLiteral("names"), names);
  r.args.insert(QStringLiteral("scores"), scores);
  prompts().ask(r);
}

QString AskBestListName(const QString& caption) {
  PromptRequest r;
  r.kind = PromptKind::NameInput;
  r.title = caption;
  r.args.insert(QStringLiteral("defaultText"), QStringLiteral("Sieger"));
  const PromptAnswer a = prompts().ask(r);
  // Closing the prompt with its close box answers like an empty box: an answer left behind by
  // an earlier input box must never become the name.
  const QString typed = a.cancelled ? QString() : a.text.left(20);
  const QString name = SanitizeBestListName(typed);
  IBoxResult() = name;
  return name;
}

}  // namespace kv::games
