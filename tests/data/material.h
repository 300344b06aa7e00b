// Reading the program folder's word material for the checks of this folder.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "platform/textcodec.h"

namespace material {

inline const QString kData = QStringLiteral(KV_SOURCE_DIR "/data/");
inline const QString kDataGen = QStringLiteral(KV_SOURCE_DIR "/tools/datagen/");

// Trimmed non-empty lines of a text file.
inline QStringList wordLines(const QString& path) {
  bool ok = false;
  QStringList out;
  for (const QString& l : kv::text::readLines(path, &ok)) {
    const QString t = l.trimmed();
    if (!t.isEmpty()) out << t;
  }
  EXPECT_TRUE(ok) << path.toStdString();
  return out;
}

// Comment-free lines of a generator source file.
inline QStringList sourceLines(const QString& path) {
  QStringList out;
  for (const QString& l : wordLines(path))
    if (!l.startsWith(u'#')) out << l;
  return out;
}

inline QSet<QString> toSet(const QStringList& items) { return {items.begin(), items.end()}; }

inline QString stemListBase(const QString& fileName) {
  QString b = fileName;
  static const QRegularExpression txt(QStringLiteral("(\\.txt)+$"), QRegularExpression::CaseInsensitiveOption);
  return b.remove(txt);
}

inline QStringList stemLists() { return QDir(kData + "text").entryList(QDir::Files, QDir::Name); }

// The dictionary of a stem list, by its base name ("Natur"), as the exact spellings it holds.
inline QSet<QString> dictionary(const QString& base) { return toSet(wordLines(kData + "facit/" + base + ".lex")); }

inline QHash<QString, QSet<QString>> allDictionaries() {
  QHash<QString, QSet<QString>> out;
  for (const QString& name : stemLists()) out.insert(stemListBase(name), dictionary(stemListBase(name)));
  return out;
}

// The word patterns of tools/datagen/blocklist.txt: '*' stands for any letters, a pattern
// matches whole words whatever their case; '=' makes the case count, '~' limits it to words
// written in lower case.
class WordPatterns {
 public:
  explicit WordPatterns(const QString& path) {
    QStringList anyCase, exactCase;
    for (QString line : wordLines(path)) {
      line = line.section(u'#', 0, 0).trimmed();
      if (line.contains(u':')) line = line.section(u':', 1);
      for (const QString& item : line.split(u' ', Qt::SkipEmptyParts)) {
        const QChar mode = item.front();
        const bool marked = mode == u'=' || mode == u'~';
        QStringList parts = (marked ? item.mid(1) : item).split(u'*');
        for (QString& p : parts) p = QRegularExpression::escape(p);
        QString body = parts.join(QStringLiteral(".*"));
        if (mode == u'~') body = QStringLiteral("(?=(?-i:[a-zäöüß]))") + body;
        (mode == u'=' ? exactCase : anyCase) << body;
        ++count_;
      }
    }
    const auto whole = [](const QStringList& alts) {
      return QStringLiteral("^(?:%1)$").arg(alts.isEmpty() ? QStringLiteral("(?!)") : alts.join(u'|'));
    };
    anyCase_ = QRegularExpression(whole(anyCase), QRegularExpression::CaseInsensitiveOption);
    exactCase_ = QRegularExpression(whole(exactCase));
    // The same patterns tried from every letter on: a pattern that ends the text.
    const auto tail = [](const QStringList& alts) {
      return QStringLiteral("(?:%1)$").arg(alts.isEmpty() ? QStringLiteral("(?!)") : alts.join(u'|'));
    };
    anyCaseTail_ = QRegularExpression(tail(anyCase), QRegularExpression::CaseInsensitiveOption);
    exactCaseTail_ = QRegularExpression(tail(exactCase));
    EXPECT_TRUE(anyCase_.isValid()) << anyCase_.errorString().toStdString();
    EXPECT_TRUE(exactCase_.isValid()) << exactCase_.errorString().toStdString();
  }
  bool matches(const QString& word) const {
    return anyCase_.match(word).hasMatch() || exactCase_.match(word).hasMatch();
  }
  // Whether a pattern matches the text from one of its letters to its end ("Vermordung").
  bool matchesFromAnyLetter(const QString& text) const {
    return anyCaseTail_.match(text).hasMatch() || exactCaseTail_.match(text).hasMatch();
  }
  int count() const { return count_; }

 private:
  QRegularExpression anyCase_, exactCase_, anyCaseTail_, exactCaseTail_;
  int count_ = 0;
};

}  // namespace material
