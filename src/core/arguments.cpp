#include "core/arguments.h"

#include "core/stringutilities.h"
#include "platform/textcodec.h"

#include <QFileInfo>

namespace kv {

void Argument::setArgumentName(const QString& name) {
  name_ = text::ucase(name);
  Dirty = true;
}

void Argument::setArgumentValue(const QString& value) {
  value_ = value;
  Dirty = true;
}

const Argument* ArgumentHandler::GetArgumentIndex(int i) const {
  if (i < 1 || i > ArgumentCount()) return nullptr;
  return &Arguments[i - 1];
}

const Argument* ArgumentHandler::GetArgumentKey(const QString& key) const {
  // Names are stored upper-cased and acted on by that name, so they are compared by the same
  // mapping: "/S" and "/ſ", or "/I" and "/ı", are one switch.
  const QString name = text::ucase(key);
  for (const Argument& a : Arguments)
    if (a.ArgumentName() == name) return &a;
  return nullptr;
}

bool ArgumentHandler::SetArgumentIndex(int i) {
  ActiveArgument = GetArgumentIndex(i);
  return ActiveArgument != nullptr;
}

bool ArgumentHandler::SetArgumentKey(const QString& key) {
  ActiveArgument = GetArgumentKey(key);
  return ActiveArgument != nullptr;
}

bool ArgumentHandler::AddArgument(const QString& name, const QString& value) {
  if (CheckArgumentKey(name)) {
    duplicate_ = name;
    return false;
  }
  Argument a;
  a.setArgumentName(name);
  a.setArgumentValue(value);
  a.Dirty = false;
  Arguments.push_back(a);
  return true;
}

namespace {
using text::trimBlanks;

// Index of the first ":" that is not inside double quotes, -1 when none.
int colonOutsideQuotes(const QString& s) {
  bool quoted = false;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == u'"') quoted = !quoted;
    else if (s[i] == u':' && !quoted) return i;
  }
  return -1;
}
}  // namespace

bool ArgumentHandler::addField(const QString& raw) {
  const StringUtilities su;
  const QString field = trimBlanks(raw);
  if (field.isEmpty() || !field.startsWith(u'/')) return true;
  const int colon = colonOutsideQuotes(field);
  if (colon < 0) return AddArgument(su.LTrimText(field, QStringLiteral("/"), false), QString());
  const QString namePart = trimBlanks(field.left(colon));
  const QString name = su.LTrimText(namePart, QStringLiteral("/"), false);
  QString value = trimBlanks(su.LTrimText(field, namePart + u':', true));
  value = su.TrimText(value, QStringLiteral("\""));
  return AddArgument(name, value);
}

bool ArgumentHandler::ParseCommandLine(const QString& command) {
  Arguments.clear();
  ActiveArgument = nullptr;
  duplicate_.clear();
  const StringUtilities su;
  const QString sep = QStringLiteral(" ");
  const int n = su.GetPosNum(command, sep, true);
  for (int i = 1; i <= n; ++i)
    if (!addField(su.GetPosSep(command, sep, i, true))) return false;
  return true;
}

bool isPathArgument(const QString& arg) {
  if (QFileInfo(arg).isFile()) return true;
  int i = 0;
  while (i < arg.size() && arg[i] == u'/') ++i;
  return arg.indexOf(u'/', i) >= 0;
}

bool ArgumentHandler::ParseArguments(const QStringList& args) {
  Arguments.clear();
  ActiveArgument = nullptr;
  duplicate_.clear();
  paths_.clear();
  for (const QString& a : args) {
    if (trimBlanks(a).isEmpty()) continue;
    if (isPathArgument(a) || !trimBlanks(a).startsWith(u'/')) {
      paths_ << a;
      continue;
    }
    if (!addField(a)) return false;
  }
  return true;
}

}  // namespace kv
