/*
 * Reads, repairs, sorts and writes the memory game's best lists in the settings area, and offers
 * finished games to them. parse fills each of the ten places from the stored value or from that
 * place's default entry and then sorts; read adds the settings lookup and the logging.
 * GetBestTimes chains read, placeFor, the name prompt, insert and write, then calls ShowBestTimes,
 * which reads the list again and hands it to the prompt service. ResetMemoryVelgrin asks first and
 * then saves the leader keys and the chosen default lists in one saveMany.
 */
#include "games/memorybestlist.h"

#include "boxes/boxes.h"
#include "core/stringutilities.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"

#include <algorithm>

namespace kv::games {

QString MemoryBestList::defaultValue() {
  return QStringLiteral(
      "999,Tilvex~998,Tilvex~996,Tilvex~997,Tilvex~994,Tilvex~992,Tilvex~995,Tilvex~993,Tilvex~991,Tilvex~990,Tilvex");
}

namespace {
// The clicks must be an integer in 0..2147483647; the name is everything after the first comma, so
// "12,A,B" gives the name "A,B".
bool parseEntry(const QString& piece, MemoryEntry* out) {
  const int comma = piece.indexOf(QLatin1Char(','));
  if (comma < 0) return false;
  const std::optional<long long> n = convert::toInteger(piece.left(comma));
  if (!n || *n < 0 || *n > 2147483647LL) return false;
  *out = {int(*n), piece.mid(comma + 1)};
  return true;
}
}  // namespace

MemoryBestList MemoryBestList::parse(const QString& value, int* damaged) {
  const QStringList defaults = defaultValue().split(QLatin1Char('~'));
  const QStringList pieces = value.split(QLatin1Char('~'));
  MemoryBestList l;
  // More than ten pieces count as a single repair, however many there are; the extra pieces are
  // never read.
  int bad = pieces.size() > Places ? 1 : 0;
  for (int i = 0; i < Places; ++i) {
    MemoryEntry e;
    // A missing or unreadable place takes the default entry of the same index: three good pieces
    // give seven repairs, with places 4 to 10 taken from the defaults.
    if (i >= pieces.size() || !parseEntry(pieces[i], &e)) {
      parseEntry(defaults[i], &e);
      ++bad;
    }
    l.entries_.push_back(e);
  }
  // Sorting after the repair places default entries among the read ones by their clicks; the
  // stable sort keeps entries equal in clicks and name in their stored order.
  l.sort();
  if (damaged) *damaged = bad;
  return l;
}

void MemoryBestList::sort() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const MemoryEntry& a, const MemoryEntry& b) {
    if (a.clicks != b.clicks) return a.clicks < b.clicks;
    return compareText(a.name, b.name) < 0;
  });
}

// 7 gives "  7"; 1234 stays "1234", since rightJustified never cuts.
QString MemoryBestList::clickText(int clicks) { return QString::number(clicks).rightJustified(3, QLatin1Char(' ')); }

QString MemoryBestList::serialize() const {
  QStringList out;
  for (const MemoryEntry& e : entries_) out << clickText(e.clicks) + QLatin1Char(',') + e.name;
  return out.join(QLatin1Char('~'));
}

int MemoryBestList::placeFor(int clicks) const {
  // A result equal to the tenth entry does not enter. Otherwise the first entry with more clicks
  // is the place: with 40, 50, 50, 60 a result of 50 gets index 3.
  if (entries_.empty() || clicks >= entries_.back().clicks) return -1;
  for (int i = 0; i < int(entries_.size()); ++i)
    if (entries_[size_t(i)].clicks > clicks) return i;
  return -1;
}

void MemoryBestList::insert(int index, int clicks, const QString& name) {
  // An index out of range leaves the list unchanged; dropping the last entry first keeps the list
  // at ten entries.
  if (index < 0 || index >= int(entries_.size())) return;
  entries_.pop_back();
  entries_.insert(entries_.begin() + index, MemoryEntry{clicks, name});
}

MemoryBestList MemoryBestList::read(const MemoryKind& kind, const QString& failureTail) {
  int damaged = 0;
  MemoryBestList list = parse(settingsarea::text(memorykeys::Section, kind.listKey(), defaultValue()), &damaged);
  // The repaired list is returned either way; nothing is written back here.
  if (damaged > 0 && !failureTail.isEmpty())
    log::shortError(convert::ErrTypeMismatch, convert::errorDescription(convert::ErrTypeMismatch), failureTail);
  return list;
}

bool MemoryBestList::write(const MemoryKind& kind, QString* error) const {
  return settingsarea::save(memorykeys::Section, kind.listKey(), serialize(), error);
}

int MemoryTurnBackDelay() {
  const QString text =
      settingsarea::get(memorykeys::Section, QStringLiteral("MorphemeVisibleTime"), QStringLiteral("2"));
  bool ok = false;
  const double seconds = text.trimmed().toDouble(&ok);
  if (!ok) return 2000;
  // Halves round to even; "0.0004" rounds to 0 ms and "70" gives 70000 ms, and both fall back to
  // 2000.
  const long long ms = convert::roundEven(seconds * 1000);
  return ms <= 0 || ms > 65535 ? 2000 : int(ms);
}

bool ResetMemoryVelgrin(const QString& kind) {
  // An answer of 1 from the box leaves everything unchanged and returns false.
  if (ShowMBox(QString::fromUtf8("Möchtest du die Bestenliste von Pindary\r\nzurücksetzen?"), true, 3,
               QStringLiteral("Bestätigen"), QStringLiteral("CONFIRM")) == 1)
    return false;
  // The leader keys are reset for every kind; a list is added only for its own kind, or for all
  // three with "ALL".
  QList<QPair<QString, QString>> values = {{QStringLiteral("Score"), QStringLiteral("0")},
                                           {QStringLiteral("Name"), QStringLiteral("Tilvex")},
                                           {QStringLiteral("Time"), QStringLiteral("0")}};
  for (const QString& k : {QStringLiteral("TILVEX"), QStringLiteral("PREFIX"), QStringLiteral("SUFFIX")})
    if (kind == QLatin1String("ALL") || kind == k)
      values.append({memoryKind(k)->listKey(), MemoryBestList::defaultValue()});
  QString why;
  // The last failure is cleared first, so the cause lines shown below belong to this save.
  fileio::forgetLastFailure();
  if (settingsarea::saveMany(memorykeys::Section, values, &why)) return true;
  // The lists stay as they were; the learner who confirmed the reset must not think it done.
  standardMessage(QString::fromUtf8("Die Bestenliste von Pindary konnte nicht zurückgesetzt werden.\r\n\r\n") +
                      fileio::lastCauseLines(why),
                  BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"));
  return false;
}

}  // namespace kv::games

#include "games/bestlistfile.h"

namespace kv::games {

MemoryLeader ReadMemoryLeader(const MemoryKind& kind) {
  const MemoryBestList list =
      MemoryBestList::read(kind, QStringLiteral(")") + log::Scope("DisplayLeader", "Form frmMemory").tail());
  // parse always yields ten entries, so a first entry exists. The label pads the clicks: 1 gives "
  // 1 Klick", 7 gives "  7 Klicks".
  const MemoryEntry& first = list.entries().front();
  MemoryLeader l{first.clicks, first.name, QString()};
  l.label = QStringLiteral("MEMORY-\r\nVELGRIN\r\n\r\n") + first.name + QStringLiteral("\r\n") +
            MemoryBestList::clickText(first.clicks) +
            (first.clicks == 1 ? QStringLiteral(" Klick") : QStringLiteral(" Klicks"));
  return l;
}

QString GetBestTimes(const MemoryKind& kind, int clicks, const QString& message) {
  MemoryBestList list =
      MemoryBestList::read(kind, QStringLiteral(")") + log::Scope("GetBestTimes", "Formulario frmMemory").tail());
  const int index = list.placeFor(clicks);
  QString name;
  if (index >= 0) {
    name = AskBestListName(kind.promptCaption);
    list.insert(index, clicks, name);
    QString why;
    fileio::forgetLastFailure();
    if (!list.write(kind, &why)) {
      // The settings file keeps its old list; the learner must not think the entry was kept.
      log::Scope("GetBestTimes", "Formulario frmMemory").error(convert::ErrPermissionDenied, why, 0);
      standardMessage(QStringLiteral("Die Bestenliste Pindary (") + kind.keyWord +
                          QStringLiteral(") konnte nicht gespeichert werden.\r\n\r\n") + fileio::lastCauseLines(why),
                      BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"));
    }
    // The list shown is read again from the settings, so after a failed save it shows the old
    // list.
    ShowBestTimes(message, kind);
    return name;
  }
  // A result that does not enter still writes the list, which stores a repaired or unsorted value
  // in its sorted form; a failure here is not reported.
  list.write(kind);
  return name;
}

void ShowBestTimes(const QString& message, const MemoryKind& kind) {
  const MemoryBestList list =
      MemoryBestList::read(kind, QStringLiteral(")") + log::Scope("ShowBestTimes", "Formulario frmMemory").tail());
  PromptRequest r;
  r.kind = PromptKind::Custom;
  r.title = kind.listCaption();
  r.text = message;
  // The prompt service gets the window name and the serialized list as arguments.
  r.args.insert(QStringLiteral("window"), QStringLiteral("frmBestTimes"));
  r.args.insert(QStringLiteral("list"), list.serialize());
  prompts().ask(r);
}

}  // namespace kv::games
