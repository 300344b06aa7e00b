#include "words/wordset.h"

#include "platform/textcodec.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace kv::words {
namespace {
// Room between two order keys, so that many insertions between neighbours fit before the
// keys have to be renumbered.
constexpr qint64 kStep = qint64(1) << 20;

QCollator& germanCollator() {
  static QCollator c = [] {
    QCollator col{QLocale(QLocale::German, QLocale::Germany)};
    col.setCaseSensitivity(Qt::CaseInsensitive);
    col.setNumericMode(false);
    return col;
  }();
  return c;
}
}  // namespace

WordSet::WordSet(Order order) : order_(order) {}

WordSet::~WordSet() {
  auto obs = observers_;
  for (auto* o : obs) o->wordSetDestroyed();
}

QString WordSet::fold(const QString& word) {
  // The same mapping as text::ucase, with a quick path for the letters a to z: a dictionary
  // folds several hundred thousand words while it loads.
  QString r(word.size(), Qt::Uninitialized);
  const char16_t* in = reinterpret_cast<const char16_t*>(word.constData());
  char16_t* out = reinterpret_cast<char16_t*>(r.data());
  for (qsizetype i = 0, n = word.size(); i < n; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    else out[i] = QChar(c).toUpper().unicode();
  }
  return r;
}

int WordSet::collate(const QString& a, const QString& b) { return germanCollator().compare(a, b); }

QStringList WordSet::toStringList() const {
  QStringList l;
  l.reserve(count());
  for (const auto& s : items_) l << s;
  return l;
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

int WordSet::positionOfKey(qint64 key) const {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
  return int(it - keys_.begin());
}

void WordSet::indexInsert(const QString& word, qint64 key) {
  Keys& k = index_[fold(word)];
  auto it = std::lower_bound(k.begin(), k.end(), key);
  k.insert(it, key);
}

void WordSet::indexRemove(const QString& word, qint64 key) {
  auto it = index_.find(fold(word));
  if (it == index_.end()) return;
  Keys& k = it.value();
  auto kit = std::lower_bound(k.begin(), k.end(), key);
  if (kit != k.end() && *kit == key) k.erase(kit);
  if (k.isEmpty()) index_.erase(it);
}

void WordSet::rebuildIndex() {
  index_.clear();
  keys_.resize(items_.size());
  index_.reserve(qsizetype(items_.size()));
  for (size_t i = 0; i < items_.size(); ++i) {
    keys_[i] = qint64(i) * kStep;
    // Keys grow with i, so appending keeps every list ascending.
    index_[fold(items_[i])].append(keys_[i]);
  }
}

qint64 WordSet::keyBefore(int position) {
  const int n = count();
  if (n == 0) return 0;
  if (position >= n) return keys_.back() + kStep;
  if (position <= 0) return keys_.front() - kStep;
  if (keys_[size_t(position)] - keys_[size_t(position) - 1] < 2) rebuildIndex();
  const qint64 lo = keys_[size_t(position) - 1], hi = keys_[size_t(position)];
  return lo + (hi - lo) / 2;
}

void WordSet::insertRaw(int position, const QString& word) {
  // The word may be one of this set's own entries: the insert moves it, so keep a copy.
  const QString copy = word;
  const qint64 key = keyBefore(position);
  items_.insert(items_.begin() + position, copy);
  keys_.insert(keys_.begin() + position, key);
  indexInsert(copy, key);
}

int WordSet::sortedPosition(const QString& word) const {
  // Binary search for the place after every entry that sorts before or equal to the word.
  int lo = 0, hi = count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (collate(items_[size_t(mid)], word) <= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void WordSet::clear() {
  if (items_.empty()) return;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  items_.clear();
  keys_.clear();
  index_.clear();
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
    items_.reserve(items_.size() + size_t(words.size()));
    keys_.reserve(items_.size() + size_t(words.size()));
    index_.reserve(index_.size() + words.size());
    qint64 key = keys_.empty() ? 0 : keys_.back() + kStep;
    for (const QString& w : words) {
      items_.push_back(w);
      keys_.push_back(key);
      index_[fold(w)].append(key);
      key += kStep;
    }
  } else {
    for (const QString& w : words) insertRaw(sortedPosition(w), w);
  }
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
  indexRemove(items_[size_t(position)], keys_[size_t(position)]);
  items_.erase(items_.begin() + position);
  keys_.erase(keys_.begin() + position);
  notify([](WordSetObserver* o) { o->wordSetRemoved(); });
}

void WordSet::replaceAt(int position, const QString& word) {
  if (position < 0 || position >= count()) return;
  const qint64 key = keys_[size_t(position)];
  indexRemove(items_[size_t(position)], key);
  items_[size_t(position)] = word;
  indexInsert(word, key);
  notify([&](WordSetObserver* o) { o->wordSetChanged(position); });
}

int WordSet::removeAdjacentDuplicates() {
  if (items_.size() < 2) return 0;
  // Compares each entry with its original predecessor, which is what removing from the last
  // position downwards amounts to.
  std::vector<QString> kept;
  kept.reserve(items_.size());
  kept.push_back(items_[0]);
  for (size_t i = 1; i < items_.size(); ++i)
    if (items_[i] != items_[i - 1]) kept.push_back(items_[i]);
  const int removed = int(items_.size() - kept.size());
  if (removed == 0) return 0;
  notify([](WordSetObserver* o) { o->wordSetAboutToReset(); });
  items_.swap(kept);
  rebuildIndex();
  notify([](WordSetObserver* o) { o->wordSetReset(); });
  return removed;
}

int WordSet::findExact(const QString& word) const {
  if (word.isEmpty()) return -1;
  auto it = index_.constFind(fold(word));
  if (it == index_.constEnd() || it->isEmpty()) return -1;
  const Keys& k = *it;
  const int first = positionOfKey(k[0]);
  if (first == 0 && k.size() > 1) return positionOfKey(k[1]);
  return first;
}

bool WordSet::contains(const QString& word, bool caseSensitive) const {
  auto it = index_.constFind(fold(word));
  if (it == index_.constEnd() || it->isEmpty()) return false;
  if (!caseSensitive) return true;
  for (qint64 key : *it)
    if (items_[size_t(positionOfKey(key))] == word) return true;
  return false;
}

QString WordSet::firstNoCase(const QString& word) const {
  auto it = index_.constFind(fold(word));
  if (it == index_.constEnd() || it->isEmpty()) return QString();
  return items_[size_t(positionOfKey(it->front()))];
}

int WordSet::findPrefix(const QString& prefix) const {
  const int n = count();
  for (int i = 1; i < n; ++i)
    if (items_[size_t(i)].startsWith(prefix, Qt::CaseInsensitive)) return i;
  if (n > 0 && items_[0].startsWith(prefix, Qt::CaseInsensitive)) return 0;
  return -1;
}

}  // namespace kv::words
