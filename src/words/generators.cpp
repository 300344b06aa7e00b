/*
 * Generates exercise words from the canvas tiles: real words, scrambled real words, made-up words
 * and letter-mix puzzles. The tiles are sorted by kind into work lists of prefixes, stems and
 * suffixes. Each attempt of a generator draws a prefix, a stem and a suffix from the random
 * source, tests the result against the dictionary, the output list and a WordFilter, and adds it
 * when it is accepted. A Generation runs these attempts one per step() until the output holds the
 * requested count, a stop is asked for or the attempt limit is reached, reporting to an optional
 * progress sink. GenerateInto chooses the work-list fill, the target list and the generator for
 * one kind.
 */
#include "words/generators.h"

#include "canvas/tilekind.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "platform/folders.h"
#include "platform/textcodec.h"
#include "words/wordsstate.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <map>
#include <mutex>

namespace kv::words {

namespace {

QString upper(const QString& s) { return WordSet::fold(s); }

bool endsWithNoCase(const QString& s, const QString& tail) { return s.endsWith(tail, Qt::CaseInsensitive); }

// An entry drawn from a work list with one number of the random source; an empty list gives
// the empty text (the number is drawn all the same, so the draws stay in step).
QString drawFrom(const WordSet& list, IRandom& rnd) {
  const double r = rnd.next();
  const int n = list.count();
  if (n == 0) return {};
  // The clamp guards r == 1.0. With n = 3 and r = 0.999, int(2.997) gives index 2.
  const int i = std::clamp(int(r * n), 0, n - 1);
  return list.at(i);
}

// One prefix, stem and suffix, drawn in this order.
struct Parts {
  QString p, s, x;
};
Parts drawParts(const WorkLists& lists, IRandom& rnd) {
  Parts d;
  // Three numbers are consumed on every call, even when a list is empty, so a given seed always
  // gives the same sequence.
  d.p = drawFrom(lists.prefixes, rnd);
  d.s = drawFrom(lists.stems, rnd);
  d.x = drawFrom(lists.suffixes, rnd);
  return d;
}

// A number in 0..n-1: with n = 5 and r = 0.42 the result is 2.
int pick(IRandom& rnd, int n) { return std::clamp(int(rnd.next() * n), 0, n - 1); }

void addOnce(WordSet& list, const QString& text) {
  // Empty texts and exact duplicates are never added.
  if (!text.isEmpty() && list.findExact(text) < 0) list.add(text);
}

// Each entry is tested as a substring of text that is already in upper case, so every entry is
// upper case as well.
const QStringList& forbidden() {
  static const QStringList f = {
      QStringLiteral("SSST"), QStringLiteral("LASST"), QStringLiteral("LASSST"), QStringLiteral("SSCHAFT"),
      QStringLiteral("SSAM"), QStringLiteral("TTT"), QStringLiteral("TTUM"), QStringLiteral("RATT"),
      QStringLiteral("LLICH"), QStringLiteral("LLOS"), QStringLiteral("NNIS"), QStringLiteral("BBAR"),
      QStringLiteral("KK"), QStringLiteral("II"), QStringLiteral("DT"),
      // "ß" keeps its form in upper case, so the pair reads ß followed by S.
      QString::fromUtf8("ßS"), QStringLiteral("ZS"), QStringLiteral("EE"), QStringLiteral("HH"),
      QStringLiteral("ZEITT"), QStringLiteral("DEUTT"), QStringLiteral("BETT"), QStringLiteral("TRETT"),
      QStringLiteral("LLLICH"), QStringLiteral("SAUSST"), QString::fromUtf8("BRÜTT"), QString::fromUtf8("LÖSST"),
      QStringLiteral("NN")};
  return f;
}

// The suffixes kept in noun-ending mode; a made-up word ending in one of them is a noun.
const QStringList& nounSuffixes() {
  // Compared by exact folded text when the tiles are filled, and by a case-insensitive ending test
  // in PseudoCandidate.
  static const QStringList s = {QStringLiteral("UNG"),        QStringLiteral("IGUNG"),     QStringLiteral("LICHUNG"),
                                QStringLiteral("HEIT"),       QStringLiteral("ENHEIT"),    QStringLiteral("IGKEIT"),
                                QStringLiteral("LICHKEIT"),   QStringLiteral("BARKEIT"),   QStringLiteral("SAMKEIT"),
                                QStringLiteral("HAFTIGKEIT"), QStringLiteral("LOSIGKEIT"), QStringLiteral("SCHAFT"),
                                QStringLiteral("NIS"),        QStringLiteral("TUM"),       QStringLiteral("EREI")};
  return s;
}

// One alternative of a regular expression for a block pattern: '*' any letters, the case
// marks dropped.
QString patternBody(QString pattern) {
  // Only one leading '=' or '~' is removed. A pattern of only such a mark becomes empty, and the
  // constructor skips it.
  if (pattern.startsWith(u'=') || pattern.startsWith(u'~')) pattern.remove(0, 1);
  QStringList parts = pattern.split(u'*');
  for (QString& part : parts) part = QRegularExpression::escape(part);
  // Each literal part is escaped, so only '*' acts as a wildcard: "un*bar" becomes "un.*bar".
  return parts.join(QStringLiteral(".*"));
}

QStringList fileLines(const QString& path) {
  if (!QFile::exists(path)) return {};
  QStringList out;
  for (const QString& line : text::readLines(path)) {
    const QString t = line.trimmed();
    // Lines are trimmed and blank ones skipped; a missing file gives an empty list.
    if (!t.isEmpty()) out << t;
  }
  return out;
}

}  // namespace

WordFilter::WordFilter() : WordFilter({}, {}, {}) {}

WordFilter::WordFilter(const QStringList& realWords, const QStringList& blockPatterns, const QStringList& roots) {
  auto real = std::make_shared<WordSet>();
  real->addAll(realWords);
  real_ = std::move(real);
  QStringList patterns, strings;
  for (const QString& p : blockPatterns)
    if (!patternBody(p).isEmpty()) patterns << patternBody(p);
  for (const QString& r : roots)
    if (!r.isEmpty()) strings << QRegularExpression::escape(r);
  // A pattern that can never match, used when there are no block patterns, so the regular
  // expression still compiles and matches nothing.
  const QString none = QStringLiteral("(?!)");
  const QString alternatives = patterns.isEmpty() ? none : patterns.join(u'|');
  QString inside = QStringLiteral("(?:%1)$").arg(alternatives);
  if (!strings.isEmpty()) inside += u'|' + strings.join(u'|');
  // Matching ignores case and uses Unicode letter rules, so umlauts compare correctly in both
  // cases.
  const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
  whole_ = QRegularExpression(QStringLiteral("^(?:%1)$").arg(alternatives), options);
  inside_ = QRegularExpression(inside, options);
  whole_.optimize();
  inside_.optimize();
}

WordFilter WordFilter::fromFolder(const QString& folder) {
  // The folder is taken with or without a trailing slash.
  const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
  WordFilter f({}, fileLines(base + QStringLiteral("blocklist.txt")), fileLines(base + QStringLiteral("roots.txt")));
  // The list of real words is long: read as the dictionaries are, straight into the set.
  QFile real(base + QStringLiteral("realwords.lex"));
  // Without realwords.lex the filter keeps the empty set from the constructor and knows no real
  // words.
  if (real.open(QIODevice::ReadOnly)) {
    auto set = std::make_shared<WordSet>();
    set->addUtf8Lines(real.readAll());
    f.real_ = std::move(set);
  }
  return f;
}

const WordFilter& WordFilter::shipped() {
  // One filter per program folder, kept for good: a generation may still hold the filter of
  // the folder that was in use when it began.
  static std::mutex lock;
  static std::map<QString, std::unique_ptr<WordFilter>> filters;
  // The lock makes the lookup and the first build a single step when several threads ask at once.
  const std::lock_guard<std::mutex> guard(lock);
  const QString folder = folders::dataFile(QStringLiteral("filter"));
  // A filter is built once for each folder path, on the first request for it. Entries are never
  // removed, so a returned reference stays valid for the program's life.
  std::unique_ptr<WordFilter>& filter = filters[folder];
  if (!filter) filter = std::make_unique<WordFilter>(fromFolder(folder));
  return *filter;
}

bool WordFilter::isRealWord(const QString& word) const { return real_->findExact(word) >= 0; }

// The whole word has to match one block pattern.
bool WordFilter::isBlocked(const QString& word) const { return whole_.match(word).hasMatch(); }

// A pattern matching a tail of the text, or a root anywhere inside it, is enough.
bool WordFilter::holdsBlocked(const QString& text) const { return inside_.match(text).hasMatch(); }

void WorkLists::clear() {
  prefixes.clear();
  stems.clear();
  suffixes.clear();
}

int AttemptLimit(int count) {
  // Generous for any real canvas (a word that one draw in a thousand finds still comes
  // through), yet a hopeless canvas gives up after a few milliseconds.
  return 20000 + 2000 * std::max(0, count);
}

QString StemListName(const QString& stemListPath) {
  QString name = GetOnlyFileName(stemListPath);
  while (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) name.chop(4);
  return upper(name);
}

namespace {
// Every stem once, and the prefixes and suffixes `keep` takes (by kind and text), each once.
template <typename Keep>
void fillWorkLists(const std::vector<TileText>& tiles, WorkLists& lists, Keep keep) {
  for (const TileText& t : tiles) {
    // The kind comes from the tile's background colour. Stems are always kept, prefixes and
    // suffixes only when keep agrees, and tiles of any other kind are ignored.
    const int kind = kindOfColor(t.back);
    if (kind == KindStem)
      addOnce(lists.stems, t.text);
    else if (kind == KindPrefix && keep(kind, t.text))
      addOnce(lists.prefixes, t.text);
    else if (kind == KindSuffix && keep(kind, t.text))
      addOnce(lists.suffixes, t.text);
  }
}
}  // namespace

void FillWorkListsReal(const std::vector<TileText>& tiles, WorkLists& lists) {
  fillWorkLists(tiles, lists, [](int, const QString&) { return true; });
}

void FillWorkListsPseudo(const std::vector<TileText>& tiles, WorkLists& lists, bool nounMode) {
  fillWorkLists(tiles, lists, [nounMode](int kind, const QString& text) {
    // In noun mode no prefixes are kept and only the noun suffixes; otherwise every prefix, and
    // every suffix except "S" and "ER".
    if (kind == KindPrefix) return !nounMode;
    const QString u = upper(text);
    return nounMode ? nounSuffixes().contains(u) : (u != QLatin1String("S") && u != QLatin1String("ER"));
  });
}

void FillWorkListsLetterMix(const std::vector<TileText>& tiles, WorkLists& lists, IRandom& rnd) {
  for (const TileText& t : tiles) {
    const int kind = kindOfColor(t.back);
    if (kind == KindStem) {
      addOnce(lists.stems, t.text);
    } else if (kind == KindPrefix || kind == KindSuffix) {
      // The tile's text is not used: each prefix or suffix tile contributes a random string of 1
      // to 8 letters, added without the once-only check.
      const int length = 1 + pick(rnd, 8);
      (kind == KindPrefix ? lists.prefixes : lists.suffixes).add(CreateRandomString(length, rnd));
    }
  }
}

Generation::Generation(int count, const WordSet& out, ProgressSink* progress, QString one, QString many, Draw draw)
    : count_(count),
      limit_(AttemptLimit(count)),
      out_(&out),
      progress_(progress),
      one_(std::move(one)),
      many_(std::move(many)),
      draw_(std::move(draw)) {}

bool Generation::step() {
  if (done_) return true;
  // Checks run in this order: the count reached, then a stop asked for, then the limit. A finished
  // generation stays finished, and further steps change nothing.
  if (out_->count() >= count_) {
    done_ = true;
  } else if (progress_ && progress_->stopRequested()) {
    r_.stopped = done_ = true;
  } else if (r_.draws >= limit_) {
    r_.limited = done_ = true;
  } else {
    // Progress is updated only when a draw changed the output; failed draws still count against
    // the limit.
    if (draw_() && progress_) {
      progress_->setValue(out_->count());
      progress_->setCaption(text::counted(out_->count(), one_, many_) + QStringLiteral(" vorbereitet"));
    }
    ++r_.draws;
  }
  return done_;
}

GenerationResult Generation::run() {
  while (!step()) {
  }
  return r_;
}

Generation RealWords(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                     ProgressSink* progress, const WordFilter& filter) {
  return Generation(count, out, progress, QStringLiteral("Wort"), QString::fromUtf8("Wörter"),
                    [lists, &dictionary, &out, &rnd, &filter] {
                      const auto [p, s, x] = drawParts(lists, rnd);
                      const QString word = p + s + x;
                      // Kept only if the joined parts are exactly a dictionary word that is not
                      // yet in the output and not refused by the filter.
                      if (dictionary.findExact(word) < 0 || out.findExact(word) >= 0 || filter.refusesRealWord(word))
                        return false;
                      out.add(word);
                      return true;
                    });
}

QString ScrambleOrder(int order, const QString& p, const QString& s, const QString& x) {
  switch (order) {
    case 1:
      return x + s + p;
    case 2:
      return x + p + s;
    case 3:
      return s + p + x;
    case 4:
      return s + x + p;
    // Orders 1 to 4, and any other value, which the caller's 5 reaches, each rearrange the parts.
    // None of them gives prefix, stem, suffix: p "ver", s "kauf", x "en" with order 3 give
    // "kaufveren".
    default:
      return p + x + s;
  }
}

Generation Scrambles(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                     ProgressSink* progress, const WordFilter& filter) {
  return Generation(count, out, progress, QString::fromUtf8("Schüttelwort"), QString::fromUtf8("Schüttelwörter"),
                    [lists, &dictionary, &out, &rnd, &filter] {
                      const auto [p, s, x] = drawParts(lists, rnd);
                      // The scramble is made only after the joined parts are found in the
                      // dictionary; the filter then checks both the real word and the puzzle.
                      if (dictionary.findExact(p + s + x) < 0) return false;
                      const QString entry = ScrambleOrder(1 + pick(rnd, 5), p, s, x);
                      if (out.findExact(entry) >= 0 || filter.refusesRealWord(p + s + x) || filter.refusesPuzzle(entry))
                        return false;
                      out.add(entry);
                      return true;
                    });
}

bool HasForbiddenSequence(const QString& upperText, bool withSst) {
  for (const QString& f : forbidden())
    if (upperText.contains(f)) return true;
  // withSst additionally forbids "SST"; made-up words are swept with it on, while the first test
  // of a candidate runs with it off.
  return withSst && upperText.contains(QLatin1String("SST"));
}

QString PseudoCandidate(const QString& prefix, const QString& stem, const QString& suffixIn, IRandom& rnd,
                        bool initCapSuffixes) {
  // The stem and suffix tell most of what German spelling forbids; the prefix joins later.
  QString test = upper(stem + suffixIn);
  if (test.endsWith(QLatin1String("TST")) || test.endsWith(QLatin1String("DST")))
    test.replace(QLatin1String("ST"), QLatin1String("EST"));
  if (HasForbiddenSequence(test, false)) return {};

  QString suffix = suffixIn;
  const QString su = upper(suffix);
  if (su == QLatin1String("KEIT")) {
    static const char* const before[] = {"ig", "lich", "bar", "sam"};
    // A bare "keit" gets one of four joins in front. If the join is "ig", the step below draws
    // again and replaces the whole suffix.
    suffix = QLatin1String(before[pick(rnd, 4)]) + suffix;
  } else if (su == QLatin1String("HEIT")) {
    suffix = QStringLiteral("en") + suffix;
  } else if (su == QLatin1String("UNG")) {
    suffix = (pick(rnd, 2) == 0 ? QStringLiteral("ig") : QStringLiteral("lich")) + suffix;
  }
  if (upper(suffix) == QLatin1String("IGKEIT")) {
    static const char* const instead[] = {"lichkeit", "barkeit", "samkeit"};
    // Also applies to an "igkeit" suffix tile, and the result is always lower case.
    suffix = QLatin1String(instead[pick(rnd, 3)]);
  }

  QString word = prefix + stem + suffix;
  const QString sfx = upper(suffix);
  if (initCapSuffixes && (sfx == QLatin1String("SCHAFT") || sfx == QLatin1String("NIS") ||
                          sfx == QLatin1String("TUM") || sfx == QLatin1String("EREI")))
    word = InitCap(word);

  // The form rules: the first row that holds decides.
  if (word.startsWith(QLatin1String("GE")))
    return (endsWithNoCase(word, QStringLiteral("T")) || endsWithNoCase(word, QStringLiteral("EN"))) ? word : QString();
  if (word.startsWith(QLatin1String("Ge"))) return endsWithNoCase(word, QStringLiteral("E")) ? word : QString();
  if (endsWithNoCase(word, QStringLiteral("HAFTIG"))) return text::lcase(word);
  for (const QString& e : nounSuffixes())
    if (endsWithNoCase(word, e)) return InitCap(word);
  if (endsWithNoCase(word, QStringLiteral("TST")) || endsWithNoCase(word, QStringLiteral("DST")))
    return word.replace(QLatin1String("st"), QLatin1String("est"));
  // Words ending in "tt" are rejected.
  if (endsWithNoCase(word, QStringLiteral("TT"))) return {};
  return word;
}

Generation PseudoWords(int count, const WorkLists& lists, const WordSet& dictionary, WordSet& out, IRandom& rnd,
                       const std::function<bool()>& initCapSuffixes, ProgressSink* progress, const WordFilter& filter) {
  return Generation(count, out, progress, QStringLiteral("Unsinnswort"), QString::fromUtf8("Unsinnswörter"),
                    [lists, &dictionary, &out, &rnd, initCapSuffixes, &filter] {
                      const auto [p, s, x] = drawParts(lists, rnd);
                      // The setting is read on every draw, so a change during a run takes effect
                      // at once.
                      const QString word = PseudoCandidate(p, s, x, rnd, initCapSuffixes && initCapSuffixes());
                      bool changed = false;
                      if (!text::trimBlanks(word).isEmpty() && dictionary.findExact(word) < 0 &&
                          out.findExact(word) < 0 && !filter.refusesMadeUpWord(word)) {
                        out.add(word);
                        changed = true;
                      }
                      // Sequences across the joint of prefix and stem, or made by the ending rules, show only
                      // in the finished words.
                      for (int i = 0; i < out.count();) {
                        if (HasForbiddenSequence(upper(out.at(i)), true)) {
                          out.removeAt(i);
                          changed = true;
                        } else {
                          ++i;
                        }
                      }
                      return changed;
                    });
}

QString CreateRandomString(int length, IRandom& rnd) {
  QString s;
  // A length of zero or below gives the empty string, so a puzzle already at or above its target
  // length is not padded.
  if (length <= 0) return s;
  s.reserve(length);
  // 52 slots, "A" to "Z" and "a" to "z", each taken in lower case: every letter twice.
  for (int i = 0; i < length; ++i) s += QChar(u'a' + pick(rnd, 52) % 26);
  return s;
}

QString LetterMixPuzzle(int arrangement, const QString& p, const QString& s, const QString& x, int targetLength,
                        IRandom& rnd) {
  QString puzzle;
  switch (arrangement) {
    case 1:
      puzzle = x + s + p;
      break;
    case 2:
      puzzle = x + p + s + CreateRandomString(1, rnd);
      break;
    case 3:
      puzzle = x + p + s + CreateRandomString(2, rnd);
      break;
    case 4:
      puzzle = p + s + x;
      break;
    case 5:
      puzzle = p + s + CreateRandomString(4, rnd) + x;
      break;
    case 6:
      puzzle = CreateRandomString(1, rnd) + s + x;
      break;
    default:
      puzzle = CreateRandomString(2, rnd) + s + x;
      break;
  }
  if (text::trimBlanks(puzzle).isEmpty()) return {};
  // Padded with random letters up to the target length: a 6-letter puzzle with target 10 gets 4
  // more, and a target of 0 adds none.
  return puzzle + CreateRandomString(targetLength - int(puzzle.size()), rnd);
}

Generation LetterMix(int count, const WorkLists& lists, WordSet& out, const std::function<int()>& targetLength,
                     IRandom& rnd, ProgressSink* progress, const WordFilter& filter) {
  // Letters drawn once for the whole run would repeat an unlucky string in every puzzle.
  const auto fresh = [&rnd](const WordSet& tiles) {
    // The prefix and suffix lists decide only whether a random part appears at all; their contents
    // are never used.
    return tiles.isEmpty() ? QString() : CreateRandomString(1 + pick(rnd, 8), rnd);
  };
  return Generation(count, out, progress, QString::fromUtf8("Buchstabenmix"), QString::fromUtf8("Buchstabenmixe"),
                    [lists, &out, targetLength, &rnd, &filter, fresh] {
                      const QString p = fresh(lists.prefixes);
                      const QString s = drawFrom(lists.stems, rnd);
                      const QString x = fresh(lists.suffixes);
                      const QString puzzle =
                          LetterMixPuzzle(1 + pick(rnd, 7), p, s, x, targetLength ? targetLength() : 0, rnd);
                      if (puzzle.isEmpty() || out.findExact(puzzle) >= 0 || filter.refusesPuzzle(puzzle)) return false;
                      out.add(puzzle);
                      return true;
                    });
}

void ToDictionarySpelling(WordSet& list, const WordSet& dictionary) {
  for (int i = 0; i < list.count(); ++i) {
    const QString spelled = dictionary.firstNoCase(list.at(i));
    // Each entry is replaced by the spelling firstNoCase finds in the dictionary, when there is
    // one and it differs.
    if (!spelled.isEmpty() && spelled != list.at(i)) list.replaceAt(i, spelled);
  }
}

Generation GenerateInto(WordsState& w, Generated what, int count, const std::vector<TileText>& tiles, bool nounEndings,
                        int targetLength, ProgressSink* progress) {
  WorkLists lists{w.PrefixReTypeList, w.TilvexReTypeList, w.SuffixReTypeList};
  // The work lists and the output are emptied first, so nothing from an earlier run is carried
  // over.
  lists.clear();
  // Real words go to CorrectWordList; scrambles, made-up words and letter mixes go to
  // PseudoWordList.
  WordSet& out = what == Generated::RealWords ? w.CorrectWordList : w.PseudoWordList;
  out.clear();
  switch (what) {
    case Generated::RealWords:
      FillWorkListsReal(tiles, lists);
      // The generation is returned unstarted: the caller either steps it or runs it to the end.
      return RealWords(count, lists, w.LexiconList, out, rng(), progress);
    case Generated::Scrambles:
      FillWorkListsReal(tiles, lists);
      return Scrambles(count, lists, w.LexiconList, out, rng(), progress);
    case Generated::MadeUpWords:
      FillWorkListsPseudo(tiles, lists, nounEndings);
      return PseudoWords(
          count, lists, w.LexiconList, out, rng(), [] { return settings().initCapPseudoSuffixes(); }, progress);
    case Generated::LetterMix:
      FillWorkListsLetterMix(tiles, lists, rng());
      // Letter mix leaves the switch and is built below, with a fixed target length.
      break;
  }
  return LetterMix(
      count, lists, out, [targetLength] { return targetLength; }, rng(), progress);
}

}  // namespace kv::words
