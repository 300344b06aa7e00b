#include "words/wordsets.h"

#include "core/settingsstore.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/waitcursor.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace kv {
namespace {

const QString kErrorTitle = QStringLiteral("Kalvento - Fehler");

bool fileExists(const QString& path) {
  const QString p = path.trimmed();
  return !p.isEmpty() && QFileInfo(folders::resolveCaseInsensitive(p)).isFile();
}

QStringList readResolved(const QString& path, bool* ok) {
  return ReadWordFile(folders::resolveCaseInsensitive(path), ok);
}

// Whether the text codec takes these bytes as UTF-8: Qt's own decoder decides, run over
// pieces that end at a line feed (no character spans one), so no second copy of a large file
// is ever held in UTF-16.
bool decodesAsUtf8(QByteArrayView data) {
  constexpr qsizetype kPiece = 1 << 16;
  std::vector<QChar> out;
  for (qsizetype at = 0; at < data.size();) {
    qsizetype end = std::min(data.size(), at + kPiece);
    while (end < data.size() && data[end - 1] != '\n') ++end;
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView piece = data.sliced(at, end - at);
    out.resize(dec.requiredSpace(piece.size()));
    dec.appendToBuffer(out.data(), piece);
    if (dec.hasError()) return false;
    at = end;
  }
  return true;
}

// Appends the lines of a word file in UTF-8 to the set, composed as every text read is
// (`text::composed`). A byte from 0xCC on begins a character from U+0300 on, the first that
// composing may change: a file without one (every list the program comes with) goes into the
// set as it is; else it is read in pieces that end at a line feed, and a piece that composing
// changes goes in composed.
void addUtf8WordLines(words::WordSet& set, QByteArrayView utf8) {
  if (std::none_of(utf8.begin(), utf8.end(), [](char b) { return static_cast<unsigned char>(b) >= 0xCC; })) {
    set.addUtf8Lines(utf8);
    return;
  }
  constexpr qsizetype kPiece = 1 << 16;
  for (qsizetype at = 0; at < utf8.size();) {
    qsizetype end = std::min(utf8.size(), at + kPiece);
    while (end < utf8.size() && utf8[end - 1] != '\n') ++end;
    const QByteArrayView piece = utf8.sliced(at, end - at);
    const QString read = QString::fromUtf8(piece);
    const QString composed = text::composed(read);
    if (composed.isSharedWith(read))
      set.addUtf8Lines(piece);
    else
      set.addAll(WordLines(composed));
    at = end;
  }
}

// Appends a word file's lines to the set, by the rules of ReadWordFile. A UTF-8 file (the
// usual case, and a full dictionary is large) goes into the set as it is.
bool appendWordFile(words::WordSet& set, const QString& path, words::FileStamp& stamp) {
  const QString resolved = folders::resolveCaseInsensitive(path);
  // Only a set filled from nothing holds exactly the file.
  if (set.isEmpty())
    stamp.noteFile(resolved);
  else
    stamp.forget();
  QFile f(resolved);
  if (!QFileInfo(resolved).isFile() || !f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (text::hasUtf16Bom(bytes)) {
    set.addAll(WordLines(text::decode(bytes)));
    return true;
  }
  QByteArrayView data(bytes);
  if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
  // Qt's decoder drops a byte order mark at the start as well, so a second one goes too.
  if (decodesAsUtf8(data))
    addUtf8WordLines(set, data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data);
  else
    set.addAll(WordLines(text::decodeWindows1252(data.toByteArray())));
  return true;
}

QString vowelFile(const QString& name) { return folders::dataFile(QStringLiteral("text kurz lang/") + name); }

// Adds the entries of one vowel file that the list does not hold in any case.
void loadVowelFile(const WordsState& st, const QString& path, words::WordSet& list, const QString& kind) {
  if (!fileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\r\n\r\nIch breche ab...\r\n\r\n") +
                        QStringLiteral("Sub: FillKurzLanglist Line: 0"),
                    BtnOk, IconWarning, kErrorTitle);
    return;
  }
  bool ok = false;
  const QStringList lines = readResolved(path, &ok);
  for (const QString& entry : lines)
    if (!InKurzLangVokalList(st, entry, kind)) list.add(entry);
}

}  // namespace

QString TrimBlanks(const QString& s) {
  int b = 0, e = int(s.size());
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QStringList WordLines(const QString& text) {
  const QStringList raw = text::splitLines(text);
  QStringList out;
  out.reserve(raw.size());
  for (const QString& line : raw) {
    QString t = TrimBlanks(line);
    if (!t.isEmpty()) out << t;
  }
  return out;
}

QStringList ReadWordFile(const QString& path, bool* ok) {
  bool good = false;
  const QString text = text::readFile(path, &good);
  if (ok) *ok = good;
  return good ? WordLines(text) : QStringList{};
}

QString DictionaryPathFor(const QString& stemListPath) {
  QString p = stemListPath;
  // The folder part: everything up to the last separator. Names written on Windows may
  // use backslashes.
  const int lastSep = int(std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\')));
  if (lastSep > 0) {
    // Find the last folder component named exactly "text" before the file name.
    int end = lastSep;
    while (end > 0) {
      int start = int(std::max(p.lastIndexOf(u'/', end - 1), p.lastIndexOf(u'\\', end - 1)));
      const int from = start + 1;
      if (p.mid(from, end - from) == QLatin1String("text")) {
        p.replace(from, end - from, QStringLiteral("facit"));
        break;
      }
      if (start < 0) break;
      end = start;
    }
  }
  while (p.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) p.chop(4);
  return p + QStringLiteral(".lex");
}

QString ConfiguredStemList() {
  QString f = settings().tilvexFile().trimmed();
  return f.isEmpty() ? SettingsStore::defaultStemList() : f;
}

bool Fill_Lexicon(WordsState& st, const QString& path) {
  log::Scope("Fill_Lexicon").enter();
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  if (!fileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt"), BtnOk, IconWarning, kErrorTitle);
    return false;
  }
  st.LexiconList.setVisible(false);
  const bool ok = appendWordFile(st.LexiconList, path, st.LexiconStamp);
  if (!ok) log::Scope("Fill_Lexicon").error(53, QStringLiteral("File not found"), 0);
  st.LexiconList.removeAdjacentDuplicates();
  st.LexiconStamp.noteSet(st.LexiconList);
  return ok;
}

bool FillTilvexList(WordsState& st, const QString& path) {
  log::Scope("FillTilvexList").enter();
  st.TilvexListPath = path;
  if (!fileExists(path)) {
    return false;
  }
  words::WaitCursor wait;
  const bool ok = appendWordFile(st.TilvexList, path, st.TilvexStamp);
  st.TilvexList.removeAdjacentDuplicates();
  st.TilvexStamp.noteSet(st.TilvexList);
  st.LexiconPath = DictionaryPathFor(path);
  Fill_Lexicon(st, st.LexiconPath);
  return ok;
}

bool ReloadTilvexList(WordsState& st, const QString& path) {
  const QString lexicon = DictionaryPathFor(path);
  if (!st.TilvexStamp.holds(folders::resolveCaseInsensitive(path), st.TilvexList) ||
      !st.LexiconStamp.holds(folders::resolveCaseInsensitive(lexicon), st.LexiconList)) {
    st.LexiconList.clear();
    st.TilvexList.clear();
    return FillTilvexList(st, path);
  }
  // Both sets already hold exactly these files: everything a load does but the reading.
  log::Scope("FillTilvexList").enter();
  st.TilvexListPath = path;
  st.LexiconPath = lexicon;
  log::Scope("Fill_Lexicon").enter();
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  st.LexiconList.setVisible(false);
  return true;
}

void FillKurzLanglist(WordsState& st) {
  log::Scope("FillKurzLanglist").enter();
  st.LangVokalListPath = vowelFile(QStringLiteral("langer Stammvokal.Txt"));
  loadVowelFile(st, st.LangVokalListPath, st.langvokalList, QStringLiteral("LANG"));
  st.KurzVokalListPath = vowelFile(QStringLiteral("kurzer Stammvokal.Txt"));
  loadVowelFile(st, st.KurzVokalListPath, st.kurzvokalList, QStringLiteral("KURZ"));
}

bool LoadStartupWordSets(WordsState& st, QString* missingPath) {
  st.TilvexListPath = ConfiguredStemList();
  st.PrefixListPath = folders::dataFile(QStringLiteral("affix/prefix.afx"));
  st.SuffixListPath = folders::dataFile(QStringLiteral("affix/suffix.afx"));
  st.LexiconPath = DictionaryPathFor(st.TilvexListPath);

  words::WaitCursor wait;
  struct Item {
    words::WordSet& set;
    QString path;
    bool dedupe;
    words::FileStamp* stamp;
  };
  words::FileStamp affixes;  // not kept
  // The dictionary loaded at start-up keeps its adjacent duplicates.
  Item items[] = {{st.TilvexList, st.TilvexListPath, true, &st.TilvexStamp},
                  {st.LexiconList, st.LexiconPath, false, &st.LexiconStamp},
                  {st.PrefixList, st.PrefixListPath, true, &affixes},
                  {st.SuffixList, st.SuffixListPath, true, &affixes}};
  for (auto& it : items) {
    if (!fileExists(it.path)) {
      if (missingPath) *missingPath = it.path;
      return false;
    }
    appendWordFile(it.set, it.path, *it.stamp);
    if (it.dedupe) it.set.removeAdjacentDuplicates();
    // A dictionary with adjacent duplicates is not what loading it later would make of it.
    if (it.dedupe || !it.set.hasAdjacentDuplicates())
      it.stamp->noteSet(it.set);
    else
      it.stamp->forget();
  }
  return true;
}

bool ChkForDuplicates(const WordsState& st, const QString& word) { return st.CorrectWordList.findExact(word) >= 0; }
bool inDictionaryAnyCase(const WordsState& st, const QString& word) { return st.LexiconList.findExact(word) >= 0; }
bool GameChkCollectedDupl(const WordsState& st, const QString& word) {
  return st.GameCollectedList.findExact(word) >= 0;
}

bool InKurzLangVokalList(const WordsState& st, const QString& word, const QString& kind) {
  if (kind == QLatin1String("KURZ")) return st.kurzvokalList.findExact(word) >= 0;
  if (kind == QLatin1String("LANG")) return st.langvokalList.findExact(word) >= 0;
  return false;
}

namespace {
bool scanWithCaseRule(const words::WordSet& set, const QString& word, Setting rule) {
  // Ticked: with case; clear: without; anything else finds nothing.
  switch (settings().checkState(rule)) {
    case 1:
      return set.contains(word, true);
    case 0:
      return set.contains(word, false);
    default:
      return false;
  }
}
}  // namespace

bool In_Lexicon(const WordsState& st, const QString& word) {
  return scanWithCaseRule(st.LexiconList, word, Setting::CaseCheck);
}

bool In_PseudoWordsList(const WordsState& st, const QString& word) {
  return scanWithCaseRule(st.PseudoWordList, word, Setting::UseCaseOnPseudo);
}

QString ProperCase(const WordsState& st, const QString& word) { return st.LexiconList.firstNoCase(word); }

QString ProperCase2(const WordsState& st, const QString& word) {
  const auto& lex = st.LexiconList;
  const int pos = lex.findExact(word);
  return pos >= 0 ? lex.at(pos) : QString();
}

}  // namespace kv
