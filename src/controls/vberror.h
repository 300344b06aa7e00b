#pragma once
// A run-time error raised to the caller with its number, as the small classes and controls
// report what their callers must handle: an invalid property value (380), a bad index (9), a
// duplicate key (457) ... Callers catch it around the call and read `number()`.
#include <QString>
#include <stdexcept>

namespace kv {

class VbError : public std::runtime_error {
 public:
  VbError(int number, const QString& description, const QString& source = QString())
      : std::runtime_error(description.toStdString()), number_(number), description_(description), source_(source) {}
  int number() const { return number_; }
  const QString& description() const { return description_; }
  const QString& source() const { return source_; }

 private:
  int number_;
  QString description_;
  QString source_;
};

// The program's file name without extension followed by `suffix` (".cCommonDialog" ...),
// the source text the program's classes give their errors.
QString errorSource(const QString& suffix);

}  // namespace kv
