#pragma once
// An ordered list of words, the item list behind one of the main window's list controls.
//
// A dictionary may hold several hundred thousand entries and is asked on every word check,
// so every look-up answers through an index on the case-folded form instead of a scan. The
// index keeps the observable order rules of a scan: each folded form remembers its entries by
// an order key that grows with the position, so "the first entry that matches" is the
// smallest key, and the exact search's rule (start at the second entry, wrap round to the
// first) is answered from the two smallest keys.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <vector>

namespace kv::words {

// Told about every change of a set, in the shape a list model needs.
class WordSetObserver {
 public:
  virtual ~WordSetObserver() = default;
  virtual void wordSetAboutToInsert(int first, int last) = 0;
  virtual void wordSetInserted() = 0;
  virtual void wordSetAboutToRemove(int first, int last) = 0;
  virtual void wordSetRemoved() = 0;
  virtual void wordSetAboutToReset() = 0;
  virtual void wordSetReset() = 0;
  virtual void wordSetChanged(int position) = 0;
  virtual void wordSetVisibility(bool visible) = 0;
  // The set is going away; the observer must forget it.
  virtual void wordSetDestroyed() = 0;
};

class WordSet {
 public:
  enum class Order { FileOrder, Sorted };

  explicit WordSet(Order order = Order::FileOrder);
  ~WordSet();
  WordSet(const WordSet&) = delete;
  WordSet& operator=(const WordSet&) = delete;

  bool isSorted() const { return order_ == Order::Sorted; }
  int count() const { return int(items_.size()); }
  bool isEmpty() const { return items_.empty(); }
  const QString& at(int position) const { return items_[size_t(position)]; }
  QStringList toStringList() const;

  void clear();
  // Appends, or in a sorted set inserts at the alphabetical place (German, case ignored;
  // after entries that compare equal). Returns the position taken.
  int add(const QString& word);
  // Appends many words with one change notice (a sorted set places each one).
  void addAll(const QStringList& words);
  // Puts the word before the entry at `position` (at the end for count() or -1), whatever
  // the set's order, as the move commands do.
  void insertAt(int position, const QString& word);
  void removeAt(int position);
  void replaceAt(int position, const QString& word);
  // Drops every entry that equals (case included) the entry just before it, over the
  // whole set: a run of equal entries shrinks to one. Returns the number removed.
  int removeAdjacentDuplicates();

  // The exact search: an entry equal to the whole word, case ignored; searched from the
  // second entry to the end, the first entry last. -1 when none (always for "").
  int findExact(const QString& word) const;
  // Whether an entry equals the word with case (true) or with case ignored (false).
  bool contains(const QString& word, bool caseSensitive) const;
  // The first entry from the top that equals the word with case ignored; "" when none.
  QString firstNoCase(const QString& word) const;
  // The list box's prefix search: the first entry beginning with `prefix` (case ignored),
  // searched from the second entry to the end and then the first; -1 when none.
  int findPrefix(const QString& prefix) const;

  // Whether the list control showing this set is visible (sets are hidden unless a view
  // shows them).
  bool isVisible() const { return visible_; }
  void setVisible(bool visible);

  void addObserver(WordSetObserver* o);
  void removeObserver(WordSetObserver* o);

  // The case folding every case-blind comparison uses: character by character, so "ß"
  // never becomes "SS".
  static QString fold(const QString& word);
  // The one German collator of sorted sets: negative, 0 or positive.
  static int collate(const QString& a, const QString& b);

 private:
  using Keys = QVarLengthArray<qint64, 1>;
  int positionOfKey(qint64 key) const;
  void indexInsert(const QString& word, qint64 key);
  void indexRemove(const QString& word, qint64 key);
  void rebuildIndex();
  int sortedPosition(const QString& word) const;
  qint64 keyBefore(int position);  // may renumber
  void insertRaw(int position, const QString& word);

  template <class F>
  void notify(F f) {
    for (auto* o : observers_) f(o);
  }

  Order order_;
  bool visible_ = false;
  std::vector<QString> items_;
  std::vector<qint64> keys_;  // strictly increasing with the position
  QHash<QString, Keys> index_;  // folded form -> order keys, ascending
  std::vector<WordSetObserver*> observers_;
};

}  // namespace kv::words
