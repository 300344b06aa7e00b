#include "words/wordsets.h"

#include "core/settingsstore.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textcodec.h"
#include "words/waitcursor.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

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

QString vowelFile(const QString& name) {
  return folders::dataFile(QStringLiteral("text kurz lang/") + name);
}

// Adds the entries of one vowel file that the list does not hold in any case.
void loadVowelFile(const QString& path, words::WordSet& list, const QString& kind) {
  if (!fileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\r\n\r\nIch breche ab...\r\n\r\n") +
                        QStringLiteral("Sub: FillKurzLanglist Line: 0"),
                    BtnOk, IconWarning, kErrorTitle);
    return;
  }
  bool ok = false;
  const QStringList lines = readResolved(path, &ok);
  for (const QString& entry : lines)
    if (!InKurzLangVokalList(entry, kind)) list.add(entry);
}

}  // namespace

QString TrimBlanks(const QString& s) {
  int b = 0, e = int(s.size());
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QStringList ReadWordFile(const QString& path, bool* ok) {
  bool good = false;
  const QStringList raw = text::readLines(path, &good);
  if (ok) *ok = good;
  QStringList out;
  out.reserve(raw.size());
  for (const QString& line : raw) {
    QString t = TrimBlanks(line);
    if (!t.isEmpty()) out << t;
  }
  return out;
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
  QString f = settings().text(QStringLiteral("TilvexFile")).trimmed();
  return f.isEmpty() ? SettingsStore::defaultStemList() : f;
}

bool Fill_Lexicon(const QString& path) {
  WriteLog(QStringLiteral("Event: In procedure Fill_Lexicon of Form frmMain"));
  seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
  auto& st = wordsState();
  if (!fileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt"), BtnOk, IconWarning, kErrorTitle);
    return false;
  }
  st.LexiconList.setVisible(false);
  bool ok = false;
  const QStringList entries = readResolved(path, &ok);
  if (!ok)
    log::error(53, QStringLiteral("File not found"), 0, QStringLiteral(" in procedure Fill_Lexicon of Form frmMain"));
  st.LexiconList.addAll(entries);
  st.LexiconList.removeAdjacentDuplicates();
  return ok;
}

bool FillTilvexList(const QString& path) {
  WriteLog(QStringLiteral("Event: In procedure FillTilvexList of Form frmMain"));
  auto& st = wordsState();
  st.TilvexListPath = path;
  if (!fileExists(path)) {
    return false;
  }
  words::WaitCursor wait;
  bool ok = false;
  st.TilvexList.addAll(readResolved(path, &ok));
  st.TilvexList.removeAdjacentDuplicates();
  st.LexiconPath = DictionaryPathFor(path);
  Fill_Lexicon(st.LexiconPath);
  return ok;
}

void FillKurzLanglist() {
  WriteLog(QStringLiteral("Event: In procedure FillKurzLanglist of Form frmMain"));
  auto& st = wordsState();
  st.LangVokalListPath = vowelFile(QStringLiteral("langer Stammvokal.Txt"));
  loadVowelFile(st.LangVokalListPath, st.langvokalList, QStringLiteral("LANG"));
  st.KurzVokalListPath = vowelFile(QStringLiteral("kurzer Stammvokal.Txt"));
  loadVowelFile(st.KurzVokalListPath, st.kurzvokalList, QStringLiteral("KURZ"));
}

bool LoadStartupWordSets(QString* missingPath) {
  auto& st = wordsState();
  st.TilvexListPath = ConfiguredStemList();
  st.PrefixListPath = folders::dataFile(QStringLiteral("affix/prefix.afx"));
  st.SuffixListPath = folders::dataFile(QStringLiteral("affix/suffix.afx"));
  st.LexiconPath = DictionaryPathFor(st.TilvexListPath);

  words::WaitCursor wait;
  struct Item {
    words::WordSet& set;
    QString path;
    bool dedupe;
  };
  // The dictionary loaded at start-up keeps its adjacent duplicates.
  Item items[] = {{st.TilvexList, st.TilvexListPath, true},
                  {st.LexiconList, st.LexiconPath, false},
                  {st.PrefixList, st.PrefixListPath, true},
                  {st.SuffixList, st.SuffixListPath, true}};
  for (auto& it : items) {
    if (!fileExists(it.path)) {
      if (missingPath) *missingPath = it.path;
      return false;
    }
    it.set.addAll(readResolved(it.path, nullptr));
    if (it.dedupe) it.set.removeAdjacentDuplicates();
  }
  return true;
}

bool ChkForDuplicates(const QString& word) { return wordsState().CorrectWordList.findExact(word) >= 0; }
bool ChkForDuplicates2(const QString& word) { return wordsState().LexiconList.findExact(word) >= 0; }
bool ChkForDuplicates3(const QString& word) { return wordsState().PseudoWordList.findExact(word) >= 0; }
bool GameChkCollectedDupl(const QString& word) { return wordsState().GameCollectedList.findExact(word) >= 0; }

bool InKurzLangVokalList(const QString& word, const QString& kind) {
  auto& st = wordsState();
  if (kind == QLatin1String("KURZ")) return st.kurzvokalList.findExact(word) >= 0;
  if (kind == QLatin1String("LANG")) return st.langvokalList.findExact(word) >= 0;
  return false;
}

namespace {
bool scanWithCaseRule(const words::WordSet& set, const QString& word, const char* setting) {
  switch (settings().check(QLatin1String(setting))) {
    case 1: return set.contains(word, true);
    case 0: return set.contains(word, false);
    default: return false;
  }
}
}  // namespace

bool In_Lexicon(const QString& word) { return scanWithCaseRule(wordsState().LexiconList, word, "CaseCheck"); }

bool In_PseudoWordsList(const QString& word) {
  return scanWithCaseRule(wordsState().PseudoWordList, word, "UseCaseOnPseudo");
}

QString ProperCase(const QString& word) { return wordsState().LexiconList.firstNoCase(word); }

QString ProperCase2(const QString& word) {
  const auto& lex = wordsState().LexiconList;
  const int pos = lex.findExact(word);
  return pos >= 0 ? lex.at(pos) : QString();
}

}  // namespace kv
