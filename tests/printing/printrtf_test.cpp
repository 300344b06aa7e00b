// The stem game's text printed page by page: what a PDF reader copies or finds in the pages is
// the text once, each line on the page that shows it.
#include "stemgame/printrtf.h"

#include "platform/fonts.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

namespace kv::stemgame {
namespace {

// The text layer of each page of `pdf`, as a PDF reader gives it for copying and searching.
QStringList pageTexts(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  if (!p.waitForFinished(kv::test::kHangDeadlineMs) || p.exitCode() != 0) return {};
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Page `number` of `pdf` as a picture at 72 dots to the inch.
QImage pageImage(const QString& pdf, int number, const QString& dir) {
  QProcess p;
  const QString n = QString::number(number);
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-f"), n,
           QStringLiteral("-l"), n, QStringLiteral("-singlefile"), pdf, dir + QStringLiteral("/page")});
  if (!p.waitForFinished(kv::test::kHangDeadlineMs) || p.exitCode() != 0) return {};
  return QImage(dir + QStringLiteral("/page.png"));
}

// How many rows from `from` to `to` hold a red pixel of a mark.
int redRows(const QImage& page, int from, int to) {
  int rows = 0;
  for (int y = std::max(0, from); y <= to && y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
        ++rows;
        break;
      }
    }
  return rows;
}

constexpr int kWords = 600;
QString word(int i) { return QStringLiteral("Zeile%1").arg(i, 3, 10, QLatin1Char('0')); }

TEST(PrintRTF, EachLineIsInTheTextOfItsPagesOnce) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is missing (package poppler-utils): the printed pages are not read back";
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("text.pdf"));
  // Sizes as the stem game's texts have them; each makes line heights that do not divide the
  // page's height evenly.
  for (const int points : {10, 12, 14}) {
    SCOPED_TRACE(points);
    QTextDocument text;
    text.setDefaultFont(mappedFont(QStringLiteral("Arial"), points));
    // Paragraphs of several lines each, so that pages end inside a paragraph.
    QString paragraphs;
    for (int i = 1; i <= kWords; ++i)
      paragraphs += word(i) + QStringLiteral(" Vorfahrt") + QLatin1Char(i % 12 ? ' ' : '\n');
    text.setPlainText(paragraphs.trimmed());
    // Every "Vorfahrt" marked as a stem: white on red on the pages.
    std::vector<TextRange> marks;
    for (qsizetype at = 0; (at = text.toPlainText().indexOf(QStringLiteral("Vorfahrt"), at)) >= 0; at += 8)
      marks.push_back({int(at), 8});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setFullPage(true);
    std::unique_ptr<QTextDocument> copy = PrintCopy(text);
    const int pages = PrintRTF(*copy, printer, 1440, 1440, 1440, 1440, QStringLiteral("Wortstamm"),
                               QStringLiteral("Sarnol"), PrintSmallFont(), marks);
    ASSERT_GE(pages, 3);

    const QStringList texts = pageTexts(pdf);
    ASSERT_EQ(texts.size(), pages);
    const QString all = texts.join(QLatin1Char('\n'));
    int previousLast = 0;
    for (int p = 0; p < pages; ++p) {
      // Every page has its header, footer and number, and its lines follow the last page's.
      EXPECT_EQ(texts[p].count(QStringLiteral("Wortstamm")), 1) << "page " << p + 1;
      EXPECT_EQ(texts[p].count(QStringLiteral("Sarnol")), 1) << "page " << p + 1;
      const QRegularExpression number(QStringLiteral("Zeile(\\d{3})"));
      int first = 0, last = 0;
      for (auto it = number.globalMatch(texts[p]); it.hasNext();) {
        const int n = it.next().captured(1).toInt();
        if (!first) first = n;
        last = n;
      }
      EXPECT_EQ(first, previousLast + 1) << "page " << p + 1;
      previousLast = last;
    }
    EXPECT_EQ(previousLast, kWords);

    // The pages look as before: each one's first line, also where a paragraph goes on from
    // the page before, stands with its marks just below the top margin, and nothing in it.
    for (int p = 1; p < pages; ++p) {
      const QImage page = pageImage(pdf, p + 1, dir.path());
      ASSERT_FALSE(page.isNull());
      const int margin = 72;  // one inch
      EXPECT_EQ(redRows(page, 0, margin - 1), 0) << "page " << p + 1;
      EXPECT_GT(redRows(page, margin, margin + page.height() / 40), 0) << "page " << p + 1;
    }
    for (int i = 1; i <= kWords; ++i) EXPECT_EQ(all.count(word(i)), 1) << word(i).toStdString();
  }
}

}  // namespace
}  // namespace kv::stemgame
