#pragma once
// An ordered list of words, the item list behind one of the main window's list controls.
//
// A dictionary may hold several hundred thousand entries and is asked on every word check, so
// the set is laid out for size and for look-ups without a scan:
// - the entries' text lives in one UTF-8 buffer, one after the other in list order, found
//   through 32-bit offsets (a lone UTF-16 surrogate is kept as its own 3-byte sequence, so
//   every entry comes back exactly as it went in);
// - a flat open-addressing table holds the entry numbers under the hash of their case-folded form. The folded form is
// never stored: hashing and
//   comparing fold character by character on the fly, and a word asked for is compared with
//   the stored text as it is (no encoding of the query).
// Several entries may share a folded form; a look-up sees all of them and picks by entry
// number, which gives the observable rules of a scan: "the first entry that matches" is the
// smallest number, and the exact search (start at the second entry, wrap round to the first)
// takes the smallest number above 0 before 0 itself.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <cstdint>
#include <string>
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
  int count() const { return int(offsets_.size()) - 1; }
  bool isEmpty() const { return count() == 0; }
  // The entry, decoded from the buffer (a new string each time).
  QString at(int position) const;
  // Appends the entry to `out`, decoded in place (no string of its own).
  void appendTo(int position, QString& out) const { appendTo(position, position + 1, QChar(), out); }
  // Appends the entries from `first` up to before `last`, `separator` between each two, in
  // one pass over their bytes: a long list joined this way costs no more than copying it.
  void appendTo(int first, int last, QChar separator, QString& out) const;
  QStringList toStringList() const;

  void clear();
  // Appends, or in a sorted set inserts at the alphabetical place (German, case ignored;
  // after entries that compare equal). Returns the position taken.
  int add(const QString& word);
  // Appends many words with one change notice (a sorted set places each one).
  void addAll(const QStringList& words);
  // Appends the lines of UTF-8 text with one change notice, as a word file's reader takes
  // them: lines end at CR LF, LF or CR, lose their leading and trailing blanks (spaces only),
  // and empty ones are skipped. The text must be valid UTF-8 (without a byte order mark).
  // A sorted set places each line.
  void addUtf8Lines(QByteArrayView utf8);
  // The found-word list's adding (the word finder): the word goes in as add() puts it unless
  // an entry equals it with case ignored; true when it went in. "" is never a repeat.
  bool addNew(const QString& word);
  // The same for an entry of another set, taken over as it is stored.
  bool addNew(const WordSet& source, int position);
  // Room for `more` further entries without growing the look-up table.
  void reserve(int more);
  // The other set's entries in place of this one's, with one change notice.
  void assign(const WordSet& other);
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

  // Goes up with every change of the entries: equal numbers mean the same entries.
  quint64 generation() const { return generation_; }
  // Whether some entry equals (case included) the entry just before it.
  bool hasAdjacentDuplicates() const;

  // Bytes held for the entries, their offsets and the look-up table (for measurements).
  size_t memoryUsed() const;

 private:
  // The UTF-8 form of one word, without a heap allocation for ordinary words.
  using Bytes = QVarLengthArray<char, 128>;
  using Units = QVarLengthArray<char16_t, 128>;
  // Eight bytes: a full dictionary's table is as large as its text, and filling it at the
  // load is mostly touching its memory. The entry's text is found through offsets_.
  struct Slot {
    uint32_t entry;  // kNone when free
    uint32_t hash;
  };
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  static void encode(QStringView word, Bytes& out);
  std::string_view bytesOf(int position) const;
  QStringView unitsOf(int position, Units& buf) const;

  template <class F>
  void forEachMatch(QStringView word, F f) const;  // f(entry) for each folded match
  void tableReserve(size_t entries);
  void tableInsert(uint32_t entry, uint32_t hash);
  void tableErase(uint32_t entry, uint32_t hash);
  void tableShift(uint32_t from, int by);  // entry numbers >= from move by `by`
  void rebuildTable();

  int sortedPosition(QStringView word) const;
  void appendRaw(std::string_view bytes);
  void appendRaw(std::string_view bytes, uint32_t hash);
  bool containsFolded(std::string_view bytes, uint32_t hash) const;
  void insertRaw(int position, const QString& word);
  void mergeSorted(const QStringList& words);

  template <class F>
  void notify(F f) {
    for (auto* o : observers_) f(o);
  }

  Order order_;
  bool visible_ = false;
  std::string text_;                  // every entry's UTF-8, in list order
  std::vector<uint32_t> offsets_{0};  // entry i is text_[offsets_[i], offsets_[i + 1])
  std::vector<Slot> table_;           // size 0 or a power of two
  size_t tableUsed_ = 0;              // slots taken (one per entry once the table is built)
  quint64 generation_ = 0;
  std::vector<WordSetObserver*> observers_;
};

}  // namespace kv::words
