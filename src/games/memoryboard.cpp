#include "games/memoryboard.h"

#include "platform/textcodec.h"
#include "words/wordsets.h"

namespace kv::games {

QStringList LoadMorphemeEntries(const MemoryKind& kind, const QString& path, bool* missing) {
  bool ok = false;
  const QStringList lines = ReadWordFile(path, &ok);
  if (missing) *missing = !ok;
  QStringList entries = lines;
  if (kind.key == QLatin1String("TILVEX") && entries.size() <= MemoryPairs) {
    // Too few stems for 18 pairs: copies of the first lines join, marked "2" so that a copy
    // pairs only with its own twin.
    for (const QString& line : lines) {
      if (entries.size() > MemoryPairs) break;
      entries << line + QLatin1Char('2');
    }
  }
  return entries;
}

QString MemoryListRefusal(const MemoryKind& kind, const QStringList& entries, const QString& path) {
  // Entries are drawn by their place, not their text: 18 of them give a game, copies and
  // repeated lines included.
  if (entries.size() >= MemoryPairs) return QString();
  const bool stems = kind.key == QLatin1String("TILVEX");
  return QStringLiteral("Die Liste ") + path + QStringLiteral(" hat zu wenige Einträge für ein Memory-Spiel.\r\n\r\n") +
         QStringLiteral("Es werden mindestens %1 %2 gebraucht.")
             .arg(stems ? MemoryFewestStems : MemoryPairs)
             .arg(stems ? QStringLiteral("Tilvexe") : QStringLiteral("Einträge"));
}

QStringList PickRandomMorphemes(const QStringList& entries, IRandom& random) {
  const int n = int(entries.size());
  if (n < MemoryPairs) return {};
  std::vector<bool> chosen(size_t(n), false);
  for (int picked = 0; picked < MemoryPairs; ++picked) {
    int i = random.below(n);
    // A draw that hits a chosen entry is drawn again; after many misses the next free entry
    // is taken, so the pick ends even with a random source stuck on one value.
    for (int tries = 0; chosen[size_t(i)]; ++tries) i = tries < 1000 ? random.below(n) : (i + 1) % n;
    chosen[size_t(i)] = true;
  }
  QStringList out;
  for (int i = 0; i < n; ++i)
    if (chosen[size_t(i)]) out << entries[i];
  return out;
}

std::array<int, MemoryCards> DealCards(IRandom& random) {
  std::array<int, MemoryCards> ids{};
  int dealt[MemoryPairs + 1] = {};
  for (int card = 0; card < MemoryCards; ++card) {
    int id = random.below(MemoryPairs) + 1;
    for (int tries = 0; dealt[id] >= 2; ++tries)
      id = tries < 1000 ? random.below(MemoryPairs) + 1 : id % MemoryPairs + 1;
    ++dealt[id];
    ids[size_t(card)] = id;
  }
  return ids;
}

CardFace FaceOf(const QString& pairText) {
  CardFace f{pairText, QString()};
  if (!pairText.isEmpty()) {
    const QChar last = pairText.back();
    if (last >= QLatin1Char('1') && last <= QLatin1Char('9')) {
      f.mark = last;
      f.text.remove(last);
    }
  }
  return f;
}

void MemoryBoard::deal(const QStringList& pairTexts, const std::array<int, MemoryCards>& pairIds) {
  texts_ = pairTexts;
  for (int i = 0; i < MemoryCards; ++i) cards_[size_t(i)] = {pairIds[size_t(i)], State::Hidden, true};
  resetTurn();
  dealt_ = true;
}

CardFace MemoryBoard::face(int i) const {
  const int pair = cards_[size_t(i)].pair;
  return FaceOf(pair >= 1 && pair <= texts_.size() ? texts_[pair - 1] : QString());
}

void MemoryBoard::resetTurn() {
  cardOpen_ = false;
  first_ = -1;
  second_ = -1;
}

void MemoryBoard::setAllEnabled(bool on) {
  for (Card& c : cards_) c.enabled = on;
}

MemoryBoard::Click MemoryBoard::click(int index) {
  if (index < 0 || index >= MemoryCards || !dealt_) return Click::Ignored;
  Card& card = cards_[size_t(index)];
  if (!card.enabled) return Click::Ignored;
  if (!cardOpen_) {
    if (card.state == State::Matched) return Click::Ignored;
    card.state = State::Open;
    cardOpen_ = true;
    first_ = index;
    return Click::FirstOpened;
  }
  if (index == first_) return Click::Ignored;
  ++clicks_;
  if (card.state == State::Matched) return Click::Counted;
  card.state = State::Open;
  setAllEnabled(false);
  Card& firstCard = cards_[size_t(first_)];
  if (firstCard.pair != card.pair) {
    second_ = index;
    return Click::Mismatch;
  }
  firstCard.state = State::Matched;
  card.state = State::Matched;
  ++pairsFound_;
  resetTurn();
  // Matched cards share the hidden cards' colour and so are usable again: a click on one is
  // then ignored or merely counted.
  setAllEnabled(true);
  return pairsFound_ >= MemoryPairs ? Click::GameOver : Click::Match;
}

void MemoryBoard::turnBack() {
  for (int i : {first_, second_})
    if (i >= 0 && i < MemoryCards && cards_[size_t(i)].state == State::Open) cards_[size_t(i)].state = State::Hidden;
  setAllEnabled(true);
  resetTurn();
}

}  // namespace kv::games
