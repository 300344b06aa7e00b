#include "stemgame/documents/textsources.h"

#include "core/filehelpers.h"
#include "core/stringutilities.h"
#include "platform/convert.h"
#include "platform/folders.h"
#include "platform/steppedwork.h"
#include "platform/textcodec.h"
#include "stemgame/documents/rtfreader.h"
#include "stemgame/documents/webarchive.h"
#include "stemgame/documents/webpagetext.h"
#include "words/wordset.h"

#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <vector>

namespace kv::stemgame {

TextKind KindOfTextFile(const QString& path) {
  const QString name = GetOnlyFileName(path);
  const int dot = int(name.lastIndexOf(u'.'));
  if (dot < 0) return TextKind::Unknown;
  const QString ext = text::ucase(name.mid(dot + 1));
  if (ext == QLatin1String("TXT")) return TextKind::Plain;
  if (ext == QLatin1String("RTF")) return TextKind::Rich;
  if (ext == QLatin1String("LEX")) return TextKind::Dictionary;
  if (ext == QLatin1String("HTM") || ext == QLatin1String("HTML") || ext == QLatin1String("XHTML") ||
      ext == QLatin1String("XHT"))
    return TextKind::WebPage;
  if (ext == QLatin1String("MHTML") || ext == QLatin1String("MHT")) return TextKind::WebArchive;
  return TextKind::Unknown;
}

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// The beginning of a file as far as it tells the file's kind: its first KB without its
// byte-order mark and leading blanks. Only ASCII is looked at, so any bytes but UTF-16 read
// alike as Latin-1.
QString Beginning(const QByteArray& start) {
  const QByteArray head = start.first(qMin<qsizetype>(start.size(), 1024));
  QString text = text::hasUtf16Bom(head)           ? text::decode(head)
                 : head.startsWith("\xEF\xBB\xBF") ? QString::fromLatin1(head.sliced(3))
                                                   : QString::fromLatin1(head);
  qsizetype at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  return text.sliced(at);
}

bool StartsWithXmlDeclaration(QStringView beginning) { return beginning.startsWith(QLatin1String("<?xml")); }
}  // namespace

TextKind KindOfContent(const QByteArray& start) {
  if (LooksLikeWebArchive(start)) return TextKind::WebArchive;
  const QString beginning = Beginning(start);
  QStringView text = beginning;
  if (StartsWithXmlDeclaration(text)) {
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end < 0) return TextKind::Plain;
    text = text.sliced(end + 2);
    while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  }
  // The name must end where the word does: "<htmlx" is no page.
  for (const QLatin1String begin : {QLatin1String("<!doctype html"), QLatin1String("<html")})
    if (text::equalsAsciiNoCase(text.first(qMin(text.size(), begin.size())), begin) &&
        (text.size() == begin.size() || IsBlank(text[begin.size()]) || text[begin.size()] == u'>' ||
         text[begin.size()] == u'/'))
      return TextKind::WebPage;
  return TextKind::Plain;
}

TextKind KindOfChosenFile(const QString& path, const QByteArray& start) {
  const TextKind named = KindOfTextFile(path);
  if (named == TextKind::Plain || named == TextKind::Dictionary) return named;
  if (LooksLikeRtf(start)) return TextKind::Rich;
  const TextKind content = KindOfContent(start);
  return named == TextKind::Unknown || content != TextKind::Plain ? content : named;
}

bool IsXmlPage(const QString& path, const QByteArray& start) {
  const QString name = GetOnlyFileName(path);
  const QString ext = text::ucase(name.mid(name.lastIndexOf(u'.') + 1));
  if (name.contains(u'.') && (ext == QLatin1String("XHTML") || ext == QLatin1String("XHT"))) return true;
  return KindOfTextFile(path) != TextKind::WebPage && StartsWithXmlDeclaration(Beginning(start));
}

QString UnreadableArchiveMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Die Datei „%1“ enthält keine Webseite, die das Stammspiel lesen kann.\r\nSpeichere die Seite im "
             "Browser als „Webseite, nur HTML“ und öffne sie dann.")
      .arg(fileName);
}

QString TooLargeMessage(const QString& fileName, TextKind kind) {
  const bool rich = kind == TextKind::Rich;
  const int megabytes = (rich ? kMaxRtfBytes : kMaxPageChars) / (1024 * 1024);
  const QString what = rich                        ? QStringLiteral("Eine Rich-Text-Datei")
                       : kind == TextKind::WebPage ? QStringLiteral("Eine Webseite")
                                                   : QStringLiteral("Eine Textdatei");
  return QString::fromUtf8(
             "Die Datei „%1“ ist zu groß für das Stammspiel.\r\n%2 darf höchstens %3 MB groß sein. "
             "Bitte wähle einen kürzeren Text.")
      .arg(fileName, what)
      .arg(megabytes);
}

QString TooManyFormatChangesMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Die Datei „%1“ hat einen Absatz mit mehr als %2 Formatwechseln. So einen Absatz kann "
             "das Stammspiel nicht anzeigen.\r\nSpeichere den Text als Textdatei (.txt) und öffne "
             "ihn dann.")
      .arg(fileName)
      .arg(kMaxRtfFormatChangesPerParagraph);
}

namespace {
// Whether characters `from` to `to` read as text: no zero among them, and controls other than
// tab, line ends and form feed in at most 1 of 100.
template <typename Chars>
bool TextualStretch(const Chars& chars, qsizetype from, qsizetype to) {
  qsizetype control = 0;
  for (qsizetype i = from; i < to; ++i) {
    const char16_t c = chars[i];
    if (c == 0) return false;
    if ((c < 32 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) ++control;
  }
  return control * 100 <= to - from;
}

// Every stretch of 64 K characters is judged as the first is, the last one ending with the
// text: binary after a page of text refuses the file as binary at its start does, while a few
// control characters in a long text weigh no more than in a short one.
template <typename Chars>
bool TextualThroughout(const Chars& chars, qsizetype n) {
  constexpr qsizetype kStretch = 64 * 1024;
  qsizetype from = 0;
  for (; from + kStretch < n; from += kStretch)
    if (!TextualStretch(chars, from, from + kStretch)) return false;
  return TextualStretch(chars, std::max<qsizetype>(0, n - kStretch), n);
}

struct Bytes {
  const unsigned char* at;
  char16_t operator[](qsizetype i) const { return at[i]; }
};
// The characters of UTF-16 in the byte order its mark gives, as they stand: a surrogate is no
// control character whether or not it has its partner.
struct Utf16Units {
  const unsigned char* at;
  bool little;
  char16_t operator[](qsizetype i) const {
    const char16_t first = at[2 * i], second = at[2 * i + 1];
    return little ? char16_t(first | second << 8) : char16_t(first << 8 | second);
  }
};
}  // namespace

bool IsReadableText(const QByteArray& data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
  // A UTF-16 file holds a zero byte in every ASCII character: its characters are looked at (a
  // byte left over at its end is none).
  if (text::hasUtf16Bom(data))
    return TextualThroughout(Utf16Units{bytes + 2, data.startsWith("\xFF\xFE")}, (data.size() - 2) / 2);
  return TextualThroughout(Bytes{bytes}, data.size());
}

void MarkUnmarkedUtf16(QByteArray& data) {
  if (data.size() < 2 || data.size() % 2 != 0 || text::hasUtf16Bom(data) || data.startsWith("\xEF\xBB\xBF")) return;
  const qsizetype units = qMin<qsizetype>(data.size(), 64 * 1024) / 2;
  const char* bytes = data.constData();
  qsizetype zeroSecond = 0, zeroFirst = 0;
  for (qsizetype i = 0; i < units; ++i) {
    const bool firstZero = bytes[2 * i] == 0, secondZero = bytes[2 * i + 1] == 0;
    if (secondZero && !firstZero) ++zeroSecond;
    if (firstZero && !secondZero) ++zeroFirst;
  }
  const auto plainly = [units](qsizetype side, qsizetype other) { return 2 * side >= units && 100 * other <= units; };
  if (plainly(zeroSecond, zeroFirst))
    data.prepend("\xFF\xFE");
  else if (plainly(zeroFirst, zeroSecond))
    data.prepend("\xFE\xFF");
}

namespace {
// Composes the runs of one paragraph; true when it changed any. Starts editing (joined to the
// edit block before) at the first change.
bool ComposeRuns(QTextCursor& cursor, const QTextBlock& block, bool& editing) {
  const QString text = block.text();
  if (text::composed(text).isSharedWith(text)) return false;
  std::vector<QTextFragment> runs;
  for (auto it = block.begin(); !it.atEnd(); ++it) runs.push_back(it.fragment());
  bool changed = false;
  // From the last run back, so that the runs before keep their positions.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const QString written = run->text();
    const QString composedRun = text::composed(written);
    if (composedRun.isSharedWith(written)) continue;
    if (!editing) {
      cursor.joinPreviousEditBlock();
      editing = true;
    }
    cursor.setPosition(run->position());
    cursor.setPosition(run->position() + run->length(), QTextCursor::KeepAnchor);
    cursor.insertText(composedRun, run->charFormat());
    changed = true;
  }
  return changed;
}
}  // namespace

bool ComposeParagraph(const QTextBlock& block) {
  QTextCursor cursor(block);
  bool editing = false;
  const bool changed = ComposeRuns(cursor, block, editing);
  if (editing) cursor.endEditBlock();
  return changed;
}

TextFitting::TextFitting(const QString& text, double points) : text_(text), points_(points) {
  copy_.reserve(text.size());
}

TextFitting::~TextFitting() = default;

bool TextFitting::step(qsizetype chars) {
  const qsizetype piece = std::max<qsizetype>(chars, 1);
  if (!budget_) {
    // The budget is given a copy of its own, made a piece at a time: a text it shares would be
    // copied whole at its first look.
    copy_.append(QStringView(text_).sliced(copy_.size(), std::min(piece, text_.size() - copy_.size())));
    if (copy_.size() < text_.size()) return false;
    budget_ = std::make_unique<LayoutBudget>(std::move(copy_), points_);
    return false;
  }
  if (budget_->spent() || fits_ >= text_.size()) return true;
  // A piece never ends between a CR and its LF: the budget keeps them together where it cuts.
  qsizetype length = std::min(piece, text_.size() - fits_);
  const qsizetype end = fits_ + length;
  if (end < text_.size() && text_[end - 1] == u'\r' && text_[end] == u'\n') ++length;
  fits_ += budget_->fit(length, 0);
  return budget_->spent() || fits_ >= text_.size();
}

QString TooLongMessage(const QString& fileName) {
  return QString::fromUtf8(
             "Der Text der Datei „%1“ ist zu lang oder zu groß geschrieben für das Stammspiel. "
             "Du siehst nur seinen Anfang.")
      .arg(fileName);
}

QString IncompleteMessage(const QString& fileName) {
  return QString::fromUtf8("Die Datei „%1“ konnte nicht ganz gelesen werden. Ein Teil des Textes fehlt.").arg(fileName);
}

QString UnreadableMessage(const QString& fileName) {
  return QString::fromUtf8("Die Datei „%1“ kann nicht gelesen werden.").arg(fileName);
}

QString NoPageTextMessage(const QString& fileName, bool frameset) {
  const QString nothing =
      QString::fromUtf8("Die Webseite „%1“ enthält keinen Text, den ein Browser zeigen würde.").arg(fileName);
  if (!frameset) return nothing;
  return nothing + QString::fromUtf8(" Diese Seite besteht aus Rahmen: Der Text steht in anderen Dateien.");
}

QString NoTextMessage(const QString& fileName) {
  const QString cannot = QString::fromUtf8("Die Datei „%1“ kann nicht als Text gelesen werden.\r\n").arg(fileName);
  if (KindOfTextFile(fileName) == TextKind::Unknown)
    return cannot + QString::fromUtf8(
                        "Wähle bitte eine Textdatei (.txt), eine Rich-Text-Datei (.rtf), ein Wörterbuch (.lex) "
                        "oder eine Webseite (.htm, .html).");
  // Its name already says it is one of those: what is wrong is its content.
  return cannot + QString::fromUtf8(
                      "Ihr Name endet auf „%1“, aber sie enthält Zeichen, die in keinem Text vorkommen: Vielleicht "
                      "ist sie ein Bild oder das Dokument eines Schreibprogramms. Öffne sie in dem Programm, mit "
                      "dem sie erstellt wurde, und speichere sie dort als Text.")
                      .arg(fileName.mid(fileName.lastIndexOf(u'.')));
}

QStringList ReadStemListFile(const QString& path, bool* existed) {
  const QString real = folders::resolveCaseInsensitive(path);
  const bool there = FileExists(real);
  if (existed) *existed = there;
  QStringList out;
  if (!there) return out;
  for (const QString& line : text::readLines(real)) {
    const QString t = text::trimBlanks(line);
    if (!t.isEmpty()) out << t;
  }
  return out;
}

QString StemListForDictionary(const QString& dictionaryPath) {
  QString folder;
  QString name = dictionaryPath;
  const int slash = int(qMax(dictionaryPath.lastIndexOf(u'/'), dictionaryPath.lastIndexOf(u'\\')));
  if (slash >= 0) {
    folder = dictionaryPath.left(slash + 1);
    name = dictionaryPath.mid(slash + 1);
  }
  // The last folder named exactly "facit" becomes "text".
  QStringList parts = folder.split(u'/');
  for (int k = int(parts.size()) - 1; k >= 0; --k) {
    if (parts[k] == QLatin1String("facit")) {
      parts[k] = QStringLiteral("text");
      break;
    }
  }
  folder = parts.join(u'/');
  name = StringUtilities().RTrimText(name, QStringLiteral(".lex"), true) + QStringLiteral(".txt");
  return folders::resolveCaseInsensitive(folder + name);
}

QString StemListName(const QString& path) {
  return StringUtilities().RTrimText(GetOnlyFileName(path), QStringLiteral(".txt"), true);
}

QString AllStemsFile() { return folders::dataFile(QStringLiteral("text kurz lang/alle.txt")); }

QLatin1String LigatureLetters(QChar c) {
  static const char* const letters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
  const char16_t u = c.unicode();
  return u >= 0xFB00 && u <= 0xFB06 ? QLatin1String(letters[u - 0xFB00]) : QLatin1String();
}

QString WithLigaturesAsLetters(const QString& text, std::vector<qsizetype>* starts) {
  const bool any = std::any_of(text.begin(), text.end(), [](QChar c) { return !LigatureLetters(c).isEmpty(); });
  if (starts) {
    starts->resize(size_t(text.size()));
    for (qsizetype k = 0; k < text.size(); ++k) (*starts)[size_t(k)] = k;
  }
  if (!any) return text;
  QString out;
  out.reserve(text.size() + 16);
  if (starts) starts->clear();
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QLatin1String letters = LigatureLetters(text[k]);
    if (letters.isEmpty()) {
      out += text[k];
      if (starts) starts->push_back(k);
      continue;
    }
    out += letters;
    if (starts) starts->insert(starts->end(), size_t(letters.size()), k);
  }
  return out;
}

bool IsWordLetter(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  if (u >= 0xFB00 && u <= 0xFB06) return true;
  switch (u) {
    case 223:
    case 196:
    case 228:
    case 214:
    case 246:
    case 220:
    case 252:
    case 197:
    case 229:
    case 224:
    case 225:
    case 243:
    case 241:
      return true;
    default:
      return false;
  }
}

QString PrepareForSplit(const QString& text) { return StripControlChars(text::trimBlanks(text), false); }

WordSplit::WordSplit(QString text, int wordLength, ProgressSink* progress)
    : text_(std::move(text)), wordLength_(wordLength), progress_(progress) {
  if (progress_) {
    progress_->setMax(convert::cint(text_.size() / 10.0));
    progress_->setValue(0);
    progress_->setVisible(true);
  }
}

namespace {
// Characters a word holds without showing them: the soft hyphen and the zero-width space,
// non-joiner, joiner and word joiner. A page writes them inside long words ("Donau&shy;dampf")
// to tell the box where it may break or join them.
bool IsInvisibleInWord(QChar c) {
  const char16_t u = c.unicode();
  return u == 0x00AD || (u >= 0x200B && u <= 0x200D) || u == 0x2060;
}
}  // namespace

void WordSplit::close(int end) {
  QString w = text_.mid(open_, end - open_);
  w.removeIf(IsInvisibleInWord);
  w = WithLigaturesAsLetters(w);
  open_ = -1;
  if (wordLength_ != 0 && w.size() != wordLength_) return;
  const QString key = text::lcase(w);
  if (seen_.contains(key)) return;
  seen_.insert(key);
  words_ << w;
}

bool WordSplit::step(int chars) {
  const int n = int(text_.size());
  for (const int end = int(qMin<qint64>(n, qint64(i_) + chars)); i_ < end; ++i_) {
    if (progress_ && (i_ + 1) % 10 == 0) progress_->setValue(progress_->value() + 1);
    const QChar c = text_[i_];
    if (IsWordLetter(c)) {
      if (open_ < 0) open_ = i_;
    } else if ((c.unicode() >= '0' && c.unicode() <= '9') || IsInvisibleInWord(c)) {
      // digits and invisible characters neither open nor close a word
    } else if (open_ >= 0) {
      close(i_);
    }
  }
  if (i_ < n) return false;
  if (open_ >= 0) close(n);
  return true;
}

int AppendAllWordsPiece(const words::WordSet& words, int first, QString& piece) {
  constexpr int kLinesPerParagraph = 64;
  constexpr int kLinesPerPiece = 64 * kLinesPerParagraph;
  const int end = qMin(first + kLinesPerPiece, words.count());
  for (int k = first; k < end; k += kLinesPerParagraph) {
    if (k > 0) piece += QChar(u'\n');
    words.appendTo(k, qMin(k + kLinesPerParagraph, end), QChar(QChar::LineSeparator), piece);
  }
  if (end < words.count()) return end;
  piece += QStringLiteral("\n\n");
  return -1;
}

}  // namespace kv::stemgame
