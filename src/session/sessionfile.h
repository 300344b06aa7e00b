#pragma once
// The session file: INI text with one section "Morpheme<n>" per tile (Type, Left, Top,
// Caption), then [ObjCounter] NumObjects and [LexiconInUse] Name.
#include <QString>
#include <cstdint>
#include <vector>

namespace kv::session {

// A tile as the session file sees it.
struct SessionTile {
  uint32_t backColor = 0;
  int left = 0;
  int top = 0;
  QString text;
};

// The whole file for the tiles in canvas order and the stem list in use; written in one pass.
QString writeSessionText(const std::vector<SessionTile>& tiles, const QString& stemListPath);

// The stem list's file name without folder and without its ".txt" endings ("" when the path
// holds no folder separator), as stored under [LexiconInUse] Name.
QString lexiconNameOf(const QString& stemListPath);

// A stem-list name without the ".txt" endings it may carry (any case, repeated).
QString withoutTxtEnding(const QString& name);

// Whether a name read from a file is a bare file name: no folder separator, no "..".
bool isBareFileName(const QString& name);

// The web page's default name: the session path with its last ".tvq" turned into ".html"
// (folder and case kept); ".html" appended when the name holds no ".tvq".
QString webPageFileNameFor(const QString& sessionPath);

// A tile the reader will put on the canvas.
struct LoadedTile {
  int16_t x = 0;
  int16_t y = 0;
  QString text;
  uint32_t backColor = 0;
  uint32_t textColor = 0;
};

struct SessionContent {
  // The file holds a value that must be a number and is none, or no section of a session at
  // all (a picture opened by mistake); nothing of it may be used.
  bool invalid = false;
  // The file ends before its tile count: tiles but no [ObjCounter] "NumObjects", or that
  // count is the file's last text and holds fewer tiles than the file (a copy cut short, a
  // stick pulled out). Read as it stands it would lay an empty or partial board; nothing of
  // it may be used.
  bool incomplete = false;
  std::vector<LoadedTile> tiles;  // in file order
  // The kind counters as loading raises them: stems, prefixes, suffixes. A tile whose place
  // lies outside the canvas's range is not drawn but still counted.
  int counts[3] = {0, 0, 0};
  QString lexiconName;  // as read; "" when missing
};

// The session of a file's text as written (`text::decodeUncomposed`): the tiles' captions are
// words and come composed (`text::composed`), the stem list's name names a file and stays as
// written, so that the list a folder holds under a name written with a letter and a mark is
// found.
SessionContent parseSession(const QString& text);

}  // namespace kv::session
