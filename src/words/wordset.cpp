#include "words/wordset.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace kv::words {
namespace {

QCollator& germanCollator() {
  static QCollator c = [] {
    QCollator col{QLocale(QLocale::German, QLocale::Germany)};
    col.setCaseSensitivity(Qt::CaseInsensitive);
    col.setNumericMode(false);
    return col;
  }();
  return c;
}

// QChar::toUpper of the Latin-1 units, asked once: German words are made of them.
const std::array<char16_t, 256> kLatin1Upper = [] {
  std::array<char16_t, 256> t{};
  for (char16_t c = 0; c < 256; ++c) t[c] = QChar(c).toUpper().unicode();
  return t;
}();

// The folding of one UTF-16 unit, the same as text::ucase: a surrogate stays as it is.
inline char16_t foldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  if (c < 0x100) return kLatin1Upper[c];
  return QChar(c).toUpper().unicode();
}

// Reads the UTF-16 units of a stored entry one by one. The buffer holds well-formed UTF-8
// except that a lone surrogate is written as its own 3-byte sequence.
class Utf8Units {
 public:
  explicit Utf8Units(std::string_view s) : p_(reinterpret_cast<const unsigned char*>(s.data())), e_(p_ + s.size()) {}
  bool next(char16_t& u) {
    if (low_) {
      u = low_;
      low_ = 0;
      return true;
    }
    if (p_ == e_) return false;
    const unsigned b = *p_++;
    if (b < 0x80) {
      u = char16_t(b);
    } else if (b < 0xE0) {
      u = char16_t(((b & 0x1F) << 6) | (p_[0] & 0x3F));
      p_ += 1;
    } else if (b < 0xF0) {
      u = char16_t(((b & 0x0F) << 12) | ((p_[0] & 0x3F) << 6) | (p_[1] & 0x3F));
      p_ += 2;
    } else {
      const char32_t cp = ((b & 0x07) << 18) | ((p_[0] & 0x3F) << 12) | ((p_[1] & 0x3F) << 6) | (p_[2] & 0x3F);
      p_ += 3;
      u = QChar::highSurrogate(cp);
      low_ = QChar::lowSurrogate(cp);
    }
    return true;
  }

 private:
  const unsigned char* p_;
  const unsigned char* e_;
  char16_t low_ = 0;
};

// The hash of a word's folded form: four UTF-16 units at a time, folded together while they
// are plain ASCII (the usual case) and one by one otherwise. Each chunk's product is added to
// a rotating sum, so the multiplications do not wait for one another; the end mixes every bit
// into the low ones (the table's bucket). A query is hashed as it comes, without a copy; a
// stored entry is decoded first.
constexpr uint64_t lanes(uint64_t v) { return v * 0x0001000100010001ull; }

// 'a'..'z' lose 0x20 in four ASCII units (bit 7 of each lane says ">= 'a'" and "> 'z'").
Q_ALWAYS_INLINE uint64_t foldAscii(uint64_t v) {
  const uint64_t lower = (v + lanes(0x80 - 'a')) & ~(v + lanes(0x80 - 'z' - 1)) & lanes(0x80);
  return v - (lower >> 2);
}

Q_ALWAYS_INLINE uint64_t foldChunk(uint64_t v, const char16_t* p, int n) {
  if ((v & lanes(0xFF80)) == 0) return foldAscii(v);
  uint64_t f = 0;
  for (int i = 0; i < n; ++i) f |= uint64_t(foldUnit(p[i])) << (16 * i);
  return f;
}

class ChunkHash {
 public:
  explicit ChunkHash(size_t units) : h_(0x9E3779B97F4A7C15ull ^ uint64_t(units)) {}
  Q_ALWAYS_INLINE void add(uint64_t folded) { h_ = std::rotl(h_ + folded * kMul, 23); }
  // One xor-shift and multiply: the product's high half depends on every bit of the sum,
  // its low bits (the bucket) included.
  uint32_t value() const {
    uint64_t h = h_;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return uint32_t(h >> 32);
  }

 private:
  static constexpr uint64_t kMul = 0xBF58476D1CE4E5B9ull;
  uint64_t h_;
};

Q_ALWAYS_INLINE uint32_t hashUnits(const char16_t* p, qsizetype n) {
  ChunkHash h{size_t(n)};
  for (; n >= 4; p += 4, n -= 4) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    h.add(foldChunk(v, p, 4));
  }
  if (n > 0) {
    uint64_t v = 0;
    for (int i = 0; i < int(n); ++i) v |= uint64_t(p[i]) << (16 * i);
    h.add(foldChunk(v, p, int(n)));
  }
  return h.value();
}

uint32_t hashOf(QStringView word) { return hashUnits(reinterpret_cast<const char16_t*>(word.data()), word.size()); }

// A stored entry's hash. An ASCII entry (most are) is hashed straight from its bytes, each
// byte widened to its unit; any other is decoded first.
uint32_t hashOf(std::string_view bytes) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  bool ascii = true;
  for (size_t i = 0; i < n; ++i) ascii &= b[i] < 0x80;
  if (ascii) {
    ChunkHash h{n};
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
      h.add(foldAscii(uint64_t(b[i]) | uint64_t(b[i + 1]) << 16 | uint64_t(b[i + 2]) << 32 | uint64_t(b[i + 3]) << 48));
    if (i < n) {
      uint64_t v = 0;
      for (int k = 0; i < n; ++i, ++k) v |= uint64_t(b[i]) << (16 * k);
      h.add(foldAscii(v));
    }
    return h.value();
  }
  QVarLengthArray<char16_t, 128> units;
  units.resize(qsizetype(n));  // never more units than bytes
  qsizetype m = 0;
  Utf8Units in(bytes);
  while (in.next(units[m])) ++m;
  return hashUnits(units.data(), m);
}

// Whether a stored entry is the word, case included: compared as they are, the entry's bytes
// against the word's units (up to the first non-ASCII byte a byte is a unit), so the word
// needs no encoding.
bool sameText(std::string_view bytes, QStringView word) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const char16_t* w = reinterpret_cast<const char16_t*>(word.data());
  const size_t nb = bytes.size();
  const size_t n = size_t(word.size());
  if (nb < n) return false;  // never fewer bytes than units
  size_t i = 0;
  for (; i < n && b[i] < 0x80; ++i)
    if (b[i] != w[i]) return false;
  if (i == n) return i == nb;
  Utf8Units in(bytes.substr(i));
  char16_t u;
  while (in.next(u)) {
    if (i == n || u != w[i]) return false;
    ++i;
  }
  return i == n;
}

// The same with case ignored, unit by unit.
bool sameFolded(std::string_view bytes, QStringView word) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const char16_t* w = reinterpret_cast<const char16_t*>(word.data());
  const size_t nb = bytes.size();
  const size_t n = size_t(word.size());
  if (nb < n) return false;
  size_t i = 0;
  for (; i < n && b[i] < 0x80; ++i)
    if (b[i] != w[i] && foldUnit(b[i]) != foldUnit(w[i])) return false;
  if (i == n) return i == nb;
  Utf8Units in(bytes.substr(i));
  char16_t u;
  while (in.next(u)) {
    if (i == n || (u != w[i] && foldUnit(u) != foldUnit(w[i]))) return false;
    ++i;
  }
  return i == n;
}

// Decodes at most `limit` units of a stored entry.
void decode(std::string_view bytes, QVarLengthArray<char16_t, 128>& out, qsizetype limit = -1) {
  out.clear();
  Utf8Units in(bytes);
  char16_t u;
  while (out.size() != limit && in.next(u)) out.append(u);
}

// The trimmed line ends: the blanks a word file's lines lose.
std::string_view trimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

// Calls f(line) for each non-empty trimmed line of the text.
template <class F>
void forEachLine(QByteArrayView text, F f) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* q = p;
    while (q < end && *q != '\n' && *q != '\r') ++q;
    const std::string_view line = trimBlanks(std::string_view(p, size_t(q - p)));
    if (!line.empty()) f(line);
    if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n') ++q;
    p = q + 1;
  }
}

constexpr size_t kMaxText = 0xFFFFFFFFu;

void checkRoom(size_t now, size_t more) {
  if (more > kMaxText - now) throw std::length_error("a word set holds at most 4 GiB of text");
}

}  // namespace

WordSet::WordSet(Order order) : order_(order) {}

WordSet::~WordSet() {
  auto obs = observers_;
  for (auto* o : obs) o->wordSetDestroyed();
}

QString WordSet::fold(const QString& word) {
  QString r(word.size(), Qt::Uninitialized);
  const char16_t* in = reinterpret_cast<const char16_t*>(word.constData());
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0, n = word.size(); i < n; ++i) out[i] = foldUnit(in[i]);
  return r;
}

int WordSet::collate(const QString& a, const QString& b) { return germanCollator().compare(a, b); }

void WordSet::encode(QStringView word, Bytes& out) {
  out.clear();
  out.reserve(word.size() * 3);
  const char16_t* s = reinterpret_cast<const char16_t*>(word.data());
  const qsizetype n = word.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i];
    if (u < 0x80) {
      out.append(char(u));
    } else if (u < 0x800) {
      out.append(char(0xC0 | (u >> 6)));
      out.append(char(0x80 | (u & 0x3F)));
    } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
      const char32_t cp = QChar::surrogateToUcs4(u, s[++i]);
      out.append(char(0xF0 | (cp >> 18)));
      out.append(char(0x80 | ((cp >> 12) & 0x3F)));
      out.append(char(0x80 | ((cp >> 6) & 0x3F)));
      out.append(char(0x80 | (cp & 0x3F)));
    } else {
      // Also a surrogate without its partner: kept as it is, so nothing is lost.
      out.append(char(0xE0 | (u >> 12)));
      out.append(char(0x80 | ((u >> 6) & 0x3F)));
      out.append(char(0x80 | (u & 0x3F)));
    }
  }
}

std::string_view WordSet::bytesOf(int position) const {
  const uint32_t b = offsets_[size_t(position)], e = offsets_[size_t(position) + 1];
  return std::string_view(text_.data() + b, e - b);
}

QStringView WordSet::unitsOf(int position, Units& buf) const {
  decode(bytesOf(position), buf);
  return QStringView(buf.data(), buf.size());
}

QString WordSet::at(int position) const {
  const std::string_view b = bytesOf(position);
  // Never more units than bytes.
  QString r(qsizetype(b.size()), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  Utf8Units in(b);
  qsizetype n = 0;
  while (in.next(out[n])) ++n;
  r.truncate(n);
  return r;
}

void WordSet::appendTo(int first, int last, QChar separator, QString& out) const {
  if (first >= last) return;
  // The entries lie one after the other in the buffer: their bytes are read as one run, and
  // a separator goes in wherever the next entry begins.
  const uint32_t begin = offsets_[size_t(first)], end = offsets_[size_t(last)];
  const qsizetype at = out.size();
  out.resize(at + qsizetype(end - begin) + (last - first - 1));  // never more units than bytes
  char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + at;
  const unsigned char* const bytes = reinterpret_cast<const unsigned char*>(text_.data());
  qsizetype n = 0;
  for (int k = first; k < last; ++k) {
    if (k > first) dst[n++] = separator.unicode();
    uint32_t i = offsets_[size_t(k)];
    const uint32_t e = offsets_[size_t(k) + 1];
    for (; i < e && bytes[i] < 0x80; ++i) dst[n++] = bytes[i];
    if (i < e) {
      Utf8Units in(std::string_view(text_.data() + i, e - i));
      while (in.next(dst[n])) ++n;
    }
  }
  out.truncate(at + n);
}

QStringList WordSet::toStringList() const {
  QStringList l;
  l.reserve(count());
  for (int i = 0, n = count(); i < n; ++i) l << at(i);
  return l;
}

size_t WordSet::memoryUsed() const {
  return text_.capacity() + offsets_.capacity() * sizeof(uint32_t) + table_.capacity() * sizeof(Slot);
}

void WordSet::addObserver(WordSetObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void WordSet::removeObserver(WordSetObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void WordSet::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  notify([&](WordSetObserver* o) { o->wordSetVisibility(visible); });
}

// --- the table -------------------------------------------------------------------------------

void WordSet::tableReserve(size_t entries) {
  // At most three quarters full: linear probing stays short.
  size_t cap = table_.empty() ? 8 : table_.size();
  while (entries > cap / 4 * 3) cap *= 2;
  if (cap == table_.size()) return;
  std::vector<Slot> old(cap, Slot{kNone, 0});
  old.swap(table_);
  const size_t mask = table_.size() - 1;
  for (const Slot& s : old) {
    if (s.entry == kNone) continue;
    size_t i = s.hash & mask;
    while (table_[i].entry != kNone) i = (i + 1) & mask;
    table_[i] = s;
  }
}

void WordSet::tableInsert(uint32_t entry, uint32_t hash) {
  tableReserve(tableUsed_ + 1);
  const size_t mask = table_.size() - 1;
  size_t i = hash & mask;
  while (table_[i].entry != kNone) i = (i + 1) & mask;
  table_[i] = Slot{entry, hash};
  ++tableUsed_;
}

void WordSet::tableErase(uint32_t entry, uint32_t hash) {
  if (table_.empty()) return;
  const size_t mask = table_.size() - 1;
  size_t i = hash & mask;
  while (table_[i].entry != entry) {
    if (table_[i].entry == kNone) return;
    i = (i + 1) & mask;
  }
  // Backward shift: later slots of the run move up into the gap unless their home bucket
  // lies after the gap, so no probe ever stops early at it.
  for (size_t j = (i + 1) & mask; table_[j].entry != kNone; j = (j + 1) & mask) {
    const size_t home = table_[j].hash & mask;
    const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    table_[i] = table_[j];
    i = j;
  }
  table_[i].entry = kNone;
  --tableUsed_;
}

void WordSet::tableShift(uint32_t from, int by) {
  for (Slot& s : table_)
    if (s.entry != kNone && s.entry >= from) s.entry = uint32_t(int64_t(s.entry) + by);
}

void WordSet::rebuildTable() {
  table_.clear();
  tableUsed_ = 0;
  tableReserve(size_t(count()));
  for (int i = 0, n = count(); i < n; ++i) tableInsert(uint32_t(i), hashOf(bytesOf(i)));
}

template <class F>
void WordSet::forEachMatch(QStringView word, F f) const {
  if (table_.empty()) return;
  const uint32_t h = hashOf(word);
  const size_t mask = table_.size() - 1;
  for (size_t i = h & mask; table_[i].entry != kNone; i = (i + 1) & mask)
    if (table_[i].hash == h && sameFolded(bytesOf(int(table_[i].entry)), word)) f(table_[i].entry);
}

// --- changes ---------------------------------------------------------------------------------

void WordSet::appendRaw(std::string_view bytes) { appendRaw(bytes, hashOf(bytes)); }

void WordSet::appendRaw(std::string_view bytes, uint32_t hash) {
  checkRoom(text_.size(), bytes.size());
  ++generation_;
  const uint32_t entry = uint32_t(count());
  text_.append(bytes);
  offsets_.push_back(uint32_t(text_.size()));
  tableInsert(entry, hash);
}

void WordSet::insertRaw(int position, const QString& word) {
  Bytes b;
  encode(word, b);
  const std::string_view bytes(b.data(), size_t(b.size()));
  if (position >= count()) {
    appendRaw(bytes);
    return;
  }
  checkRoom(text_.size(), bytes.size());
  ++generation_;
  const uint32_t at = offsets_[size_t(position)];
  text_.insert(at, bytes);
  offsets_.insert(offsets_.begin() + position, at);
  for (size_t i = size_t(position) + 1; i < offsets_.size(); ++i) offsets_[i] += uint32_t(bytes.size());
  tableShift(uint32_t(position), +1);
  tableInsert(uint32_t(position), hashOf(bytes));
}

int WordSet::sortedPosition(QStringView word) const {
  // Binary search for the place after every entry that sorts before or equal to the word.
  Units buf;
  int lo = 0, hi = count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (germanCollator().compare(unitsOf(mid, buf), word) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

void WordSet::clear() {
  if (isEmpty()) return;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  // Hand the memory back: a dictionary is usually cleared to load another one.
  std::string().swap(text_);
  std::vector<uint32_t>{0}.swap(offsets_);
  std::vector<Slot>().swap(table_);
  tableUsed_ = 0;
  ++generation_;
  notify([](WordSetObserver* o) { o->wordSetReset(); });
}

int WordSet::add(const QString& word) {
  const int pos = isSorted() ? sortedPosition(word) : count();
  notify([&](WordSetObserver* o) { o->wordSetAboutToInsert(pos, pos); });
  insertRaw(pos, word);
  notify([](WordSetObserver* o) { o->wordSetInserted(); });
  return pos;
}

void WordSet::addAll(const QStringList& words) {
  if (words.isEmpty()) return;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  if (!isSorted()) {
    tableReserve(size_t(count()) + size_t(words.size()));
    offsets_.reserve(offsets_.size() + size_t(words.size()));
    Bytes b;
    for (const QString& w : words) {
      encode(w, b);
      appendRaw(std::string_view(b.data(), size_t(b.size())));
    }
  } else {
    mergeSorted(words);
  }
  notify([](WordSetObserver* o) { o->wordSetReset(); });
}

// Many words into a sorted set: placing them one at a time moves the text, the offsets and
// every table entry behind each place, which grows with the square of the list (a list of
// 40,000 words took seconds). The new words are sorted once and merged with the entries in
// one pass. Equal words keep the order single inserts give them: the entries first, then
// the new words as given.
void WordSet::mergeSorted(const QStringList& words) {
  QCollator& collator = germanCollator();
  std::vector<qsizetype> order(size_t(words.size()));
  std::iota(order.begin(), order.end(), qsizetype(0));
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return collator.compare(words[a], words[b]) < 0; });
  std::vector<Bytes> encoded(order.size());
  size_t added = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    encode(words[order[k]], encoded[k]);
    added += size_t(encoded[k].size());
  }
  checkRoom(text_.size(), added);

  std::string text;
  text.reserve(text_.size() + added);
  std::vector<uint32_t> offsets;
  offsets.reserve(offsets_.size() + order.size());
  offsets.push_back(0);
  Units buf;
  const int n = count();
  int i = 0;
  size_t j = 0;
  while (i < n || j < order.size()) {
    const bool takeEntry = j == order.size() || (i < n && collator.compare(unitsOf(i, buf), words[order[j]]) <= 0);
    if (takeEntry) {
      text.append(bytesOf(i++));
    } else {
      text.append(encoded[j].data(), size_t(encoded[j].size()));
      ++j;
    }
    offsets.push_back(uint32_t(text.size()));
  }
  ++generation_;
  text_ = std::move(text);
  offsets_ = std::move(offsets);
  rebuildTable();
}

void WordSet::addUtf8Lines(QByteArrayView utf8) {
  if (isSorted()) {
    QStringList lines;
    forEachLine(utf8, [&](std::string_view l) { lines << QString::fromUtf8(l.data(), qsizetype(l.size())); });
    addAll(lines);
    return;
  }
  bool announced = false;
  forEachLine(utf8, [&](std::string_view line) {
    if (!announced) {
      announced = true;
      notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
      // One line per line end at most: room for all of them at once.
      const size_t lines = size_t(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
      text_.reserve(text_.size() + size_t(utf8.size()));
      offsets_.reserve(offsets_.size() + lines);
      tableReserve(size_t(count()) + lines);
    }
    appendRaw(line);
  });
  if (announced) notify([](WordSetObserver* o) { o->wordSetReset(); });
}

bool WordSet::addNew(const QString& word) {
  if (!word.isEmpty() && contains(word, false)) return false;
  add(word);
  return true;
}

// Whether an entry equals the stored text with case ignored; the text is decoded only when
// a hash matches.
bool WordSet::containsFolded(std::string_view bytes, uint32_t hash) const {
  if (table_.empty()) return false;
  Units units;
  const size_t mask = table_.size() - 1;
  for (size_t i = hash & mask; table_[i].entry != kNone; i = (i + 1) & mask) {
    if (table_[i].hash != hash) continue;
    if (units.isEmpty()) decode(bytes, units);
    if (sameFolded(bytesOf(int(table_[i].entry)), QStringView(units.data(), units.size()))) return true;
  }
  return false;
}

bool WordSet::addNew(const WordSet& source, int position) {
  const std::string_view bytes = source.bytesOf(position);
  const uint32_t hash = hashOf(bytes);
  if (!bytes.empty() && containsFolded(bytes, hash)) return false;
  if (isSorted()) {
    add(source.at(position));
    return true;
  }
  const int pos = count();
  notify([&](WordSetObserver* o) { o->wordSetAboutToInsert(pos, pos); });
  appendRaw(bytes, hash);
  notify([](WordSetObserver* o) { o->wordSetInserted(); });
  return true;
}

void WordSet::reserve(int more) {
  if (more <= 0) return;
  offsets_.reserve(offsets_.size() + size_t(more));
  tableReserve(size_t(count()) + size_t(more));
}

void WordSet::assign(const WordSet& other) {
  if (&other == this) return;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  text_ = other.text_;
  offsets_ = other.offsets_;
  table_ = other.table_;
  tableUsed_ = other.tableUsed_;
  ++generation_;
  notify([](WordSetObserver* o) { o->wordSetReset(); });
}

void WordSet::insertAt(int position, const QString& word) {
  if (position < 0 || position > count()) position = count();
  notify([&](WordSetObserver* o) { o->wordSetAboutToInsert(position, position); });
  insertRaw(position, word);
  notify([](WordSetObserver* o) { o->wordSetInserted(); });
}

void WordSet::removeAt(int position) {
  if (position < 0 || position >= count()) return;
  notify([&](WordSetObserver* o) { o->wordSetAboutToRemove(position, position); });
  const std::string_view bytes = bytesOf(position);
  const uint32_t len = uint32_t(bytes.size());
  tableErase(uint32_t(position), hashOf(bytes));
  ++generation_;
  text_.erase(offsets_[size_t(position)], len);
  offsets_.erase(offsets_.begin() + position + 1);
  for (size_t i = size_t(position) + 1; i < offsets_.size(); ++i) offsets_[i] -= len;
  if (position < count()) tableShift(uint32_t(position) + 1, -1);
  notify([](WordSetObserver* o) { o->wordSetRemoved(); });
}

void WordSet::replaceAt(int position, const QString& word) {
  if (position < 0 || position >= count()) return;
  Bytes b;
  encode(word, b);
  const std::string_view old = bytesOf(position);
  const size_t oldLen = old.size(), newLen = size_t(b.size());
  if (newLen > oldLen) checkRoom(text_.size(), newLen - oldLen);
  tableErase(uint32_t(position), hashOf(old));
  ++generation_;
  text_.replace(offsets_[size_t(position)], oldLen, b.data(), newLen);
  for (size_t i = size_t(position) + 1; i < offsets_.size(); ++i)
    offsets_[i] = uint32_t(int64_t(offsets_[i]) + int64_t(newLen) - int64_t(oldLen));
  tableInsert(uint32_t(position), hashOf(std::string_view(b.data(), newLen)));
  notify([&](WordSetObserver* o) { o->wordSetChanged(position); });
}

bool WordSet::hasAdjacentDuplicates() const {
  for (int i = 1, n = count(); i < n; ++i)
    if (bytesOf(i) == bytesOf(i - 1)) return true;
  return false;
}

int WordSet::removeAdjacentDuplicates() {
  const int n = count();
  if (n < 2) return 0;
  int removed = 0;
  for (int i = 1; i < n; ++i) removed += bytesOf(i) == bytesOf(i - 1);
  if (removed == 0) return 0;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  // Compacted in place. An entry that goes equals the one before it, so by then it equals
  // the last entry kept: comparing with that one is comparing with the original neighbour.
  char* const base = text_.data();
  uint32_t write = offsets_[1];  // entry 0 stays where it is
  size_t kept = 1;
  uint32_t lastBegin = 0, lastLen = offsets_[1];
  for (int i = 1; i < n; ++i) {
    const uint32_t b = offsets_[size_t(i)], len = offsets_[size_t(i) + 1] - b;
    if (len == lastLen && std::memcmp(base + b, base + lastBegin, len) == 0) continue;
    std::memmove(base + write, base + b, len);
    lastBegin = write, lastLen = len;
    write += len;
    offsets_[++kept] = write;
  }
  text_.resize(write);
  offsets_.resize(kept + 1);
  ++generation_;
  rebuildTable();
  notify([](WordSetObserver* o) { o->wordSetReset(); });
  return removed;
}

// --- look-ups --------------------------------------------------------------------------------

int WordSet::findExact(const QString& word) const {
  if (word.isEmpty()) return -1;
  uint32_t best = kNone;
  bool first = false;
  forEachMatch(word, [&](uint32_t e) {
    if (e == 0)
      first = true;
    else
      best = std::min(best, e);
  });
  if (best != kNone) return int(best);
  return first ? 0 : -1;
}

bool WordSet::contains(const QString& word, bool caseSensitive) const {
  if (!caseSensitive) {
    bool found = false;
    forEachMatch(word, [&](uint32_t) { found = true; });
    return found;
  }
  if (table_.empty()) return false;
  const uint32_t h = hashOf(word);
  const size_t mask = table_.size() - 1;
  for (size_t i = h & mask; table_[i].entry != kNone; i = (i + 1) & mask)
    if (table_[i].hash == h && sameText(bytesOf(int(table_[i].entry)), word)) return true;
  return false;
}

QString WordSet::firstNoCase(const QString& word) const {
  uint32_t best = kNone;
  forEachMatch(word, [&](uint32_t e) { best = std::min(best, e); });
  return best == kNone ? QString() : at(int(best));
}

int WordSet::findPrefix(const QString& prefix) const {
  const int n = count();
  Units buf;
  auto begins = [&](int i) {
    decode(bytesOf(i), buf, prefix.size());
    return QStringView(buf.data(), buf.size()).startsWith(prefix, Qt::CaseInsensitive);
  };
  for (int i = 1; i < n; ++i)
    if (begins(i)) return i;
  if (n > 0 && begins(0)) return 0;
  return -1;
}

}  // namespace kv::words
