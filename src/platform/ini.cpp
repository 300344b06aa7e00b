#include "platform/ini.h"

#include "platform/textcodec.h"

#include <QHash>

namespace kv {
namespace {
QString stripQuotes(QString v) {
  v = v.trimmed();
  if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
  return v;
}

// Reading trims a value and strips one pair of enclosing quotes. A value that would lose
// something that way (a path with a trailing blank, a name in quotes) is written inside one
// more pair of quotes, so that it reads back as it was; every other value is written as it
// stands, as files written before always had it.
QString storedForm(const QString& v) { return stripQuotes(v) == v ? v : u'"' + v + u'"'; }
}  // namespace

IniDocument IniDocument::fromText(const QString& text) {
  IniDocument doc;
  const QStringList raw = text::splitLines(text);
  doc.lines_.reserve(raw.size());
  for (const QString& l : raw) {
    Line line;
    line.raw = l;
    line.changed = false;
    const QString t = l.trimmed();
    if (t.startsWith(u'[') && t.contains(u']')) {
      line.kind = Line::Section;
      line.name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    } else if (!t.isEmpty() && !t.startsWith(u';') && t.contains(u'=')) {
      int eq = l.indexOf(u'=');
      line.kind = Line::Entry;
      line.name = l.left(eq).trimmed();
      line.value = l.mid(eq + 1);
    }
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

IniDocument IniDocument::fromFile(const QString& path, bool* ok) {
  bool good = false;
  QString t = text::readFileAsWritten(path, &good);
  if (ok) *ok = good;
  return fromText(t);
}

int IniDocument::findSection(const QString& section) const {
  const QString s = section.trimmed();
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Line::Section && text::equalsNoCase(lines_[i].name, s)) return static_cast<int>(i);
  return -1;
}

int IniDocument::sectionEnd(int sectionLine) const {
  size_t i = sectionLine + 1;
  while (i < lines_.size() && lines_[i].kind != Line::Section) ++i;
  return static_cast<int>(i);
}

int IniDocument::findKey(int sectionLine, const QString& key) const {
  const QString k = key.trimmed();
  const int end = sectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (lines_[i].kind == Line::Entry && text::equalsNoCase(lines_[i].name, k)) return i;
  return -1;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const {
  int s = findSection(section);
  return s >= 0 && findKey(s, key) >= 0;
}

QString IniDocument::value(const QString& section, const QString& key) const {
  int s = findSection(section);
  if (s < 0) return {};
  int k = findKey(s, key);
  if (k < 0) return {};
  return stripQuotes(lines_[k].value);
}

QString IniDocument::text(const QString& section, const QString& key) const {
  return text::composed(value(section, key));
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& plain) {
  const QString value = storedForm(plain);
  int s = findSection(section);
  if (s < 0) {
    Line header;
    header.kind = Line::Section;
    header.name = section;
    lines_.push_back(header);
    Line e;
    e.kind = Line::Entry;
    e.name = key;
    e.value = value;
    lines_.push_back(e);
    return;
  }
  int k = findKey(s, key);
  if (k >= 0) {
    lines_[k].value = value;
    lines_[k].changed = true;
    return;
  }
  // After the section's last entry (blank or comment lines at its end stay behind it).
  int end = sectionEnd(s);
  int insertAt = end;
  while (insertAt - 1 > s && lines_[insertAt - 1].kind == Line::Other && lines_[insertAt - 1].raw.trimmed().isEmpty())
    --insertAt;
  Line e;
  e.kind = Line::Entry;
  e.name = key;
  e.value = value;
  lines_.insert(lines_.begin() + insertAt, e);
}

void IniDocument::removeSection(const QString& section) {
  int s = findSection(section);
  if (s < 0) return;
  lines_.erase(lines_.begin() + s, lines_.begin() + sectionEnd(s));
}

QStringList IniDocument::keys(const QString& section) const {
  QStringList out;
  int s = findSection(section);
  if (s < 0) return out;
  const int end = sectionEnd(s);
  for (int i = s + 1; i < end; ++i)
    if (lines_[i].kind == Line::Entry) out << lines_[i].name;
  return out;
}

QString IniDocument::toText() const {
  QString out;
  for (const Line& l : lines_) {
    if (!l.changed) {
      out += l.raw + QStringLiteral("\r\n");
      continue;
    }
    switch (l.kind) {
      case Line::Section:
        out += u'[' + l.name + u']';
        break;
      case Line::Entry:
        out += l.name + u'=' + l.value;
        break;
      case Line::Other:
        out += l.raw;
        break;
    }
    out += QStringLiteral("\r\n");
  }
  return out;
}

bool IniDocument::save(const QString& path, QString* error) const {
  // A line break inside a name or value would split it into lines that read back as
  // something else: such a document is not written.
  for (const Line& l : lines_) {
    if (l.kind == Line::Other) continue;
    if (text::hasLineBreak(l.name) || text::hasLineBreak(l.value)) {
      if (error) *error = QStringLiteral("Zeilenumbruch in einem Wert");
      return false;
    }
  }
  return text::writeTextAtomic(path, toText(), error);
}

QString ReadIni(const QString& section, const QString& key, const QString& file) {
  const IniDocument doc = IniDocument::fromText(text::readFile(file));
  QString v = doc.value(text::composed(text::lcase(section)), text::composed(text::lcase(key)));
  if (v.size() > kIniValueMax) v.truncate(kIniValueMax);
  return v;
}

}  // namespace kv
