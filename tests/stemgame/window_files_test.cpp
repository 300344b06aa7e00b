// The stem game window's files: web pages and rich text opened as text, files it refuses and
// why, conversions closed midway, and printing its text to paper or a PDF file.
#include "stemgame/window_fixture.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <random>
#include <tuple>

using namespace kv;
using namespace kv::stemgame;
using stemgamewindow::StemGameWindow;

TEST_F(StemGameWindow, WebPageAndRichTextBecomeText) {
  QTemporaryDir dir;
  const QString page = test::TempEnv::writeFile(
      dir.filePath("seite.HTML"), "<html><body><p>Das &Auml;pfelchen</p><script>x()</script></body></html>");
  const int stems = w->stemList().count();
  w->openChosenFile(page);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Das Äpfelchen"));
  EXPECT_EQ(w->stemList().count(), stems);  // a web page keeps the stem list
  EXPECT_FALSE(w->fillProgress()->isVisible());

  const QString rtf = test::TempEnv::writeFile(dir.filePath("brief.rtf"),
                                               "{\\rtf1\\ansi {\\b Lieber} Hund{\\pict 0102}\\par Gru\\'df}");
  w->openChosenFile(rtf);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Lieber Hund\nGruß"));

  // A missing page: a warning and an empty text.
  w->openChosenFile(dir.filePath("weg.htm"));
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QString());
  EXPECT_EQ(fakes.prompts.asked.back().title, QStringLiteral("Kalvento - Fehler"));
}

// Every document opens in the box's own format, on screen and in print: the format of a rich
// text's heading (large, bold, dark blue) does not carry over into a text or a page opened
// after it, which shows and prints as it does in a window that opened nothing before.
TEST_F(StemGameWindow, EveryDocumentOpensInTheBoxsOwnFormat) {
  QTemporaryDir dir;
  const QString letter = test::TempEnv::writeFile(
      dir.filePath("elternbrief.rtf"),
      "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue139;}\\b\\fs32\\cf1 Elternbrief\\par Liebe Eltern}");
  const QString text = test::TempEnv::writeFile(dir.filePath("ausflug.txt"),
                                                "Der Ausflug beginnt um acht Uhr am Bahnhof.\nBitte pünktlich sein.\n");
  const QString page = test::TempEnv::writeFile(dir.filePath("ausflug.html"),
                                                "<h1>Ausflug</h1><p>Der Ausflug beginnt um acht Uhr am Bahnhof.</p>");
  const auto open = [&](const QString& path) {
    w->openChosenFile(path);
    EXPECT_TRUE(workDone()) << path.toStdString();
  };
  const auto print = [&](const QString& pdf) {
    if (!printerAvailable()) {
      fakes.prompts.answerFiles({pdf});
      w->printText();
      EXPECT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Idle; }));
    } else {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      EXPECT_TRUE(w->printDocument(printer));
    }
  };
  // What a PDF shows: its fonts (without the subset's tag) and each word with its box.
  const auto shown = [](const QString& pdf) {
    const auto run = [](const QString& tool, const QStringList& args) {
      QProcess p;
      p.start(tool, args);
      EXPECT_TRUE(p.waitForFinished(kv::test::kHangDeadlineMs)) << tool.toStdString();
      return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    };
    QStringList fonts, words;
    for (const QString& line : run("pdffonts", {pdf}).mid(2))
      if (!line.isEmpty()) fonts << line.section(u' ', 0, 0).section(u'+', -1);
    for (const QString& line : run("pdftotext", {"-bbox", pdf, "-"}))
      if (line.trimmed().startsWith(QLatin1String("<word"))) words << line.trimmed();
    return std::pair(fonts, words);
  };
  const bool readPdf =
      !QStandardPaths::findExecutable("pdffonts").isEmpty() && !QStandardPaths::findExecutable("pdftotext").isEmpty();

  for (const QString& path : {text, page}) {
    SCOPED_TRACE(path.toStdString());
    open(path);
    const QString fresh = w->document()->toPlainText();
    const QString freshPdf = dir.filePath("vorher.pdf");
    print(freshPdf);
    open(letter);
    ASSERT_EQ(w->document()->toPlainText(), QStringLiteral("Elternbrief\nLiebe Eltern"));
    open(path);
    ASSERT_EQ(w->document()->toPlainText(), fresh);
    for (QTextBlock b = w->document()->document()->begin(); b.isValid(); b = b.next())
      for (auto f = b.begin(); !f.atEnd(); ++f) {
        const QTextCharFormat format = f.fragment().charFormat();
        EXPECT_FALSE(format.hasProperty(QTextFormat::FontWeight) || format.hasProperty(QTextFormat::FontPointSize) ||
                     format.hasProperty(QTextFormat::ForegroundBrush))
            << f.fragment().text().toStdString();
      }
    const QString afterPdf = dir.filePath("nachher.pdf");
    print(afterPdf);
    if (!readPdf) continue;
    const auto [freshFonts, freshWords] = shown(freshPdf);
    const auto [afterFonts, afterWords] = shown(afterPdf);
    EXPECT_TRUE(freshWords.join(u' ').contains(QLatin1String(">Bahnhof.</word>")))
        << freshWords.join(u'\n').toStdString();
    EXPECT_EQ(afterFonts, freshFonts);
    EXPECT_EQ(afterWords, freshWords);
  }
  if (!readPdf) GTEST_SKIP() << "pdffonts or pdftotext is missing (package poppler-utils): the prints are not compared";
}

// A worksheet's hidden solutions and notes stay out of the text and of its words, its form
// fields, embedded texts, notes and capitals show as in a word processor; a web page under
// another name (an e-book's chapter, a page saved whole, a page with no name to tell) shows the
// text a browser shows, never its markup or the archive's message.
TEST_F(StemGameWindow, ShowsWhatAWordProcessorOrABrowserShows) {
  const auto fixture = [](const char* name) {
    QFile f(QStringLiteral(KV_SOURCE_DIR "/tests/stemgame/pages/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
  };
  QTemporaryDir dir;
  const auto open = [&](const QString& name, const QByteArray& content) {
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(name), content));
    EXPECT_TRUE(workDone()) << name.toStdString();
    return w->document()->toPlainText();
  };

  // A worksheet edited with the changes tracked on a Thursday shows no digit of the changes' dates.
  const QString asChanged = open(QStringLiteral("korrektur.rtf"), fixture("korrektur.rtf"));
  EXPECT_TRUE(asChanged.startsWith(QStringLiteral("Der Fuchs im Winter\nPaul fuhr mit dem Rad zum Wald.\n")))
      << asChanged.toStdString();
  EXPECT_FALSE(asChanged.contains(QRegularExpression(QStringLiteral("[0-9]")))) << asChanged.toStdString();

  // A worksheet's drop-downs show the items chosen, an embedded text shows, endnotes are
  // numbered apart from footnotes.
  const QString sheet = open(QStringLiteral("formular.rtf"), fixture("formular.rtf"));
  for (const char* shown : {"am liebsten Schnecken und Käfer.", "Igel schlafen von November bis März.", "kalt.1 Igel",
                            "Winterschlaf.i Sie", "Laubnest.2 Ihr", "langsam.ii"})
    EXPECT_TRUE(sheet.contains(QString::fromUtf8(shown))) << shown << sheet.toStdString();
  // Its heading and its teacher's name show in capitals, letter by letter: "ß" stays "ß". The
  // letters stay as written, so the stems found are marked where they are drawn.
  QTextDocument* doc = w->document()->document();
  const QTextBlock heading = doc->firstBlock(), name = heading.next();
  ASSERT_EQ(heading.text(), QString::fromUtf8("Igel im Herbst: große Futtersuche"));
  ASSERT_EQ(name.text(), QString::fromUtf8("Klasse 3b, Frau Müller"));
  ASSERT_TRUE(test::waitUntil([&] { return name.layout()->lineCount() > 0; }));
  // The glyphs the box draws for a paragraph in their order, and those of `text` in the font
  // it draws them in; blanks left out, where a line may end.
  const auto glyphs = [](const QTextBlock& b, const QString& text) {
    std::vector<std::tuple<qreal, qreal, quint32>> drawn;
    const QList<QGlyphRun> runs = b.layout()->glyphRuns(0, b.length());
    if (runs.isEmpty()) return std::pair(QList<quint32>(), QList<quint32>{0});
    const QRawFont font = runs[0].rawFont();
    const quint32 blank = font.glyphIndexesForString(QStringLiteral(" ")).value(0);
    for (const QGlyphRun& run : runs)
      for (qsizetype k = 0; k < run.glyphIndexes().size(); ++k)
        if (run.glyphIndexes()[k] != blank)
          drawn.emplace_back(run.positions()[k].y(), run.positions()[k].x(), run.glyphIndexes()[k]);
    std::sort(drawn.begin(), drawn.end());
    QList<quint32> inOrder;
    for (const auto& d : drawn) inOrder << std::get<2>(d);
    return std::pair(inOrder, font.glyphIndexesForString(QString(text).remove(u' ')));
  };
  const auto [headingDrawn, capitals] = glyphs(heading, QString::fromUtf8("IGEL IM HERBST: GROßE FUTTERSUCHE"));
  EXPECT_EQ(headingDrawn, capitals);
  const auto [nameDrawn, smallCapitals] = glyphs(name, QString::fromUtf8("KLASSE 3B, FRAU MÜLLER"));
  EXPECT_EQ(nameDrawn, smallCapitals);
  w->stemList().addAll({QStringLiteral("igel")});
  w->LocateStems({QStringLiteral("igel")});
  EXPECT_EQ(w->marks().ranges().size(), size_t(sheet.count(QStringLiteral("Igel"))));
  for (qsizetype at = sheet.indexOf(QStringLiteral("Igel")); at >= 0;
       at = sheet.indexOf(QStringLiteral("Igel"), at + 1))
    EXPECT_TRUE(marked(int(at)) && marked(int(at) + 3) && !marked(int(at) + 4)) << at;
  EXPECT_EQ(shownAt(0).fontCapitalization(), QFont::AllUppercase);

  controls().splitIntoWordsBox->setChecked(true);
  const QString words = open(QStringLiteral("lueckentext.rtf"), fixture("lueckentext.rtf"));
  EXPECT_TRUE(words.contains(QStringLiteral("\nZug\n"))) << words.toStdString();
  for (const char* hidden : {"abgefahren", "Lehrerhinweis", "Klasse", "gelaufen", "geholt"})
    EXPECT_FALSE(words.contains(QLatin1String(hidden))) << hidden;
  // A worksheet edited with the changes tracked offers the words of the text as changed.
  const QString changed = open(QStringLiteral("korrektur.rtf"), fixture("korrektur.rtf"));
  for (const char* shown : {"\nfuhr\n", "\nschlaft\n", "\nFuchs\n"})
    EXPECT_TRUE(changed.contains(QLatin1String(shown))) << shown << changed.toStdString();
  for (const char* gone : {"rannte", "kleinen", "Dieser", "schläft"})
    EXPECT_FALSE(changed.contains(QString::fromUtf8(gone))) << gone;
  controls().splitIntoWordsBox->setChecked(false);

  const QString chapter = open(QStringLiteral("kapitel.xhtml"), fixture("kapitel.xhtml"));
  EXPECT_TRUE(chapter.contains(QString::fromUtf8("Wenn die Tage kürzer werden"))) << chapter.toStdString();
  EXPECT_TRUE(chapter.contains(QStringLiteral("Der Igel im Winter")));
  for (const char* markup : {"<", "xml", "text-indent", "epub"})
    EXPECT_FALSE(chapter.contains(QLatin1String(markup))) << markup;
  // The same chapter under a name that tells nothing, or under another.
  EXPECT_EQ(open(QStringLiteral("kapitel"), fixture("kapitel.xhtml")), chapter);
  EXPECT_EQ(open(QStringLiteral("kapitel.xht"), fixture("kapitel.xhtml")), chapter);
  EXPECT_EQ(open(QStringLiteral("kapitel.dat"), fixture("kapitel.xhtml")), chapter);
  // A text that speaks of a tag stays a text.
  EXPECT_EQ(open(QStringLiteral("notiz"), "Das Tag <html> beginnt eine Seite."),
            QStringLiteral("Das Tag <html> beginnt eine Seite."));

  const QString saved = open(QStringLiteral("ausflug.mhtml"), fixture("ausflug.mhtml"));
  EXPECT_EQ(saved, open(QStringLiteral("ausflug.html"), fixture("ausflug.html")));
  EXPECT_TRUE(saved.contains(QString::fromUtf8("Brötchen und Äpfel"))) << saved.toStdString();
  EXPECT_EQ(open(QStringLiteral("ausflug"), fixture("ausflug.mhtml")), saved);

  // An archive without a page the stem game reads says so and keeps the text.
  w->document()->setPlainText(QStringLiteral("vorher"));
  fakes.prompts.asked.clear();
  EXPECT_EQ(open(QStringLiteral("bild.mht"),
                 "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
                 "Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--b--\r\n"),
            QStringLiteral("vorher"));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text,
            QString::fromUtf8("Die Datei „bild.mht“ enthält keine Webseite, die das Stammspiel lesen kann.\r\n"
                              "Speichere die Seite im Browser als „Webseite, nur HTML“ und öffne sie dann."));

  // A chapter whose entities nest too deep to read says so and keeps the text.
  QByteArray deep = "<?xml version=\"1.0\"?><!DOCTYPE html [ <!ENTITY a0 \"Igel\">";
  for (int k = 1; k <= 9; ++k)
    deep += "<!ENTITY a" + QByteArray::number(k) + " \"&a" + QByteArray::number(k - 1) + ";\">";
  deep += " ]><html><body><p>&a9;</p></body></html>";
  fakes.prompts.asked.clear();
  EXPECT_EQ(open(QStringLiteral("tief.xhtml"), deep), QStringLiteral("vorher"));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, QString::fromUtf8("Die Webseite „tief.xhtml“ kann nicht gelesen werden, weil "
                                                           "ihre Entitäten zu tief ineinander verschachtelt sind oder "
                                                           "zu viel Text ergeben."));

  // A chapter that uses one sentence, declared once, in 1,500 paragraphs opens whole, as in
  // Chromium: an entity may be used as often as the page likes.
  const QByteArray sentence =
      "Der Igel sucht im Herbstlaub nach K\xC3\xA4"
      "fern und W\xC3\xBCrmern.";
  fakes.prompts.asked.clear();
  const QString reused =
      open(QStringLiteral("wiederholt.xhtml"), "<?xml version=\"1.0\"?><!DOCTYPE html [ <!ENTITY satz \"" + sentence +
                                                   "\"> ]><html><body>" + QByteArray("<p>&satz;</p>\n").repeated(1500) +
                                                   "</body></html>");
  EXPECT_TRUE(fakes.prompts.asked.empty());
  EXPECT_EQ(reused.count(QString::fromUtf8(sentence)), 1500);
}

// A page whose body shows no text (a frameset, a page of pictures) says why the box stays
// empty; a frameset also where its text is.
TEST_F(StemGameWindow, APageWithoutTextSaysSo) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    QByteArray page;
    bool frameset;
  };
  for (const Case& c : {Case{"rahmen.htm",
                             "<html><head><title>Unsere Klasse</title></head><frameset cols=\"20%,80%\">"
                             "<frame src=\"menue.htm\"><frame src=\"start.htm\"><noframes>Kein Rahmen</noframes>"
                             "</frameset></html>",
                             true},
                        Case{"bilder.html", "<body><img src=igel.png alt=\"Igel\"><!-- Bild --></body>", false}}) {
    fakes.prompts.asked.clear();
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(c.name)), c.page));
    ASSERT_TRUE(workDone()) << c.name;
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.name;
    EXPECT_EQ(fakes.prompts.asked[0].text, NoPageTextMessage(QLatin1String(c.name), c.frameset)) << c.name;
  }
  EXPECT_EQ(NoPageTextMessage("rahmen.htm", true),
            QString::fromUtf8("Die Webseite „rahmen.htm“ enthält keinen Text, den ein Browser zeigen würde. Diese "
                              "Seite besteht aus Rahmen: Der Text steht in anderen Dateien."));
  // A page with text says nothing.
  fakes.prompts.asked.clear();
  w->openChosenFile(test::TempEnv::writeFile(dir.filePath("text.htm"), "<title>T</title><p>Igel</p>"));
  ASSERT_TRUE(workDone());
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

TEST_F(StemGameWindow, ClosingDuringAConversionIsSafe) {
  QTemporaryDir dir;
  QByteArray big = "<html><body>";
  for (int i = 0; i < 200000; ++i) big += "<p>Wort und Satz &auml;</p>\n";
  const QString page = test::TempEnv::writeFile(dir.filePath("gross.htm"), big);
  w->document()->setPlainText(QStringLiteral("vorher"));
  w->openChosenFile(page);
  // The window answers while the page converts: it closes between two steps.
  ASSERT_TRUE(test::waitUntil([this] { return w->fillProgress()->Value() > 0; }));
  ASSERT_EQ(w->mode().state(), StemGameMode::State::Converting);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  w->close();
  EXPECT_TRUE(w->closing());
  EXPECT_EQ(w->mode().state(), StemGameMode::State::Closed);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // Nothing of the conversion arrives later.
  EXPECT_FALSE(test::waitUntil([this] { return w->document()->toPlainText() != QStringLiteral("vorher"); }, 500));
}

// "Text öffnen" starts in the last folder the learner used, else in the documents folder, else
// in the home folder; never in the program folder or the folder the program was started in.
TEST_F(StemGameWindow, OpenDialogStartsInTheLearnersFolders) {
  const QString home = QDir::homePath();
  const QString docs = home + QStringLiteral("/Documents");
  const QString texts = home + QStringLiteral("/Texte/");
  QDir().mkpath(texts);
  ASSERT_FALSE(QFileInfo(docs).exists());
  struct Case {
    QString stored;
    bool documentsFolder;
    QString start;
  };
  const std::vector<Case> cases = {
      {QString(), false, home},
      {folders::appFolder() + QStringLiteral("text/"), false, home},
      {home + QStringLiteral("/gibtsnicht/"), false, home},
      {texts, false, texts},
      {QString(), true, docs},
      {folders::appFolder(), true, docs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    if (c.documentsFolder) QDir().mkpath(docs);
    settingsarea::save(QStringLiteral("Path"), QStringLiteral("InternalOpenSarnol"), c.stored);
    fakes.prompts.asked.clear();
    fakes.prompts.answerCancel();
    click(controls().openTextButton);
    const auto dialogs = fakes.prompts.askedOf(PromptKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].args.value(QStringLiteral("initialDir")).toString(), c.start);
  }
}

// "Text auswählen" offers every file last, for a chapter saved without an extension: such a
// file is read by its content, while a page saved as ".txt" stays the text an editor shows.
TEST_F(StemGameWindow, OpenDialogOffersEveryFileAndReadsANamelessOneByItsContent) {
  QTemporaryDir dir;
  const QByteArray page = "<!DOCTYPE html><html><body><p>Es war einmal ein K&ouml;nig.</p></body></html>";
  const std::pair<QString, QString> files[] = {
      {test::TempEnv::writeFile(dir.filePath("kapitel-03"), page), QString::fromUtf8("Es war einmal ein König.")},
      {test::TempEnv::writeFile(dir.filePath("kapitel-03.txt"), page), QString::fromLatin1(page)},
  };
  for (const auto& [path, shows] : files) {
    SCOPED_TRACE(path.toStdString());
    fakes.prompts.asked.clear();
    fakes.prompts.answerFiles({path});
    click(controls().openTextButton);
    ASSERT_TRUE(workDone());
    const auto dialogs = fakes.prompts.askedOf(PromptKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    const QStringList filters = dialogs[0].args.value(QStringLiteral("filters")).toStringList();
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), QStringLiteral("Textdateien (*.txt)"));
    EXPECT_EQ(filters.last(), QStringLiteral("Alle Dateien (*)"));
    EXPECT_EQ(w->document()->toPlainText(), shows);
  }
}

// Files too large for the box are refused with the reason; the text shown stays.
TEST_F(StemGameWindow, FilesTooLargeAreRefusedWithTheReason) {
  QTemporaryDir dir;
  // Sparse files: only their size matters.
  auto sized = [&](const QString& name, const QByteArray& head, qint64 size) {
    const QString path = test::TempEnv::writeFile(dir.filePath(name), head);
    QFile f(path);
    EXPECT_TRUE(f.resize(size));
    return path;
  };
  struct Case {
    QString file;
    const char* says;
  };
  const std::vector<Case> cases = {
      {sized("gross.rtf", "{\\rtf1\\ansi Text", qint64(kMaxRtfBytes) + 1), "16 MB"},
      {sized("riesig.rtf", "{\\rtf1\\ansi Text", qint64(kMaxPageChars) + 1), "16 MB"},
      {sized("riesig.txt", "Text", qint64(kMaxPageChars) + 1), "32 MB"},
  };
  for (const Case& c : cases) {
    w->document()->setPlainText(QStringLiteral("vorher"));
    fakes.prompts.asked.clear();
    w->openChosenFile(c.file);
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher")) << c.file.toStdString();
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << c.file.toStdString();
    const QString said = fakes.prompts.asked[0].text;
    EXPECT_TRUE(said.contains(QFileInfo(c.file).fileName()) && said.contains(QString::fromUtf8("zu groß")) &&
                said.contains(QLatin1String(c.says)))
        << said.toStdString();
  }
}

// A paragraph of more format changes than the box can lay out in reasonable time is refused
// with the reason; the same changes spread over paragraphs load.
TEST_F(StemGameWindow, RichTextWithTooManyFormatChangesInOneParagraphIsRefused) {
  QTemporaryDir dir;
  auto rtf = [&](const QString& name, int changes, int perParagraph) {
    QByteArray s = "{\\rtf1\\ansi {\\colortbl;\\red255\\green0\\blue0;}";
    for (int i = 0; i < changes; ++i) {
      s += i % 2 ? "{\\cf1 a}" : "b";
      if ((i + 1) % perParagraph == 0) s += "\\par ";
    }
    return test::TempEnv::writeFile(dir.filePath(name), s + "}");
  };
  const int limit = kMaxRtfFormatChangesPerParagraph;
  w->document()->setPlainText(QStringLiteral("vorher"));
  w->openChosenFile(rtf("bunt.rtf", limit + 10, limit + 10));
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher"));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QStringLiteral("bunt.rtf")));
  EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QStringLiteral("Formatwechsel")));

  w->openChosenFile(rtf("absaetze.rtf", 2 * limit, limit / 2));
  ASSERT_TRUE(workDone());
  EXPECT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_TRUE(w->document()->toPlainText().startsWith(QStringLiteral("bababa")));
}

// A file that is no text (a word processor's document, a picture) leaves the text as it was
// and says so, whatever its name; a text file of a name the dialog does not offer is read.
TEST_F(StemGameWindow, AFileThatIsNoTextIsRefusedWithAMessage) {
  QTemporaryDir dir;
  QByteArray doc("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  doc += QByteArray(512, '\0') + QByteArray("Lieber Hund") + QByteArray(512, '\x01');
  QByteArray controls = "Hund";
  for (int i = 0; i < 200; ++i) controls += "ab\x02\x03\x04\x05";
  for (const char* name : {"brief.doc", "brief.txt", "brief.rtf", "brief.lex", "brief.htm", "steuer.txt"}) {
    const QString path = test::TempEnv::writeFile(dir.filePath(QLatin1String(name)),
                                                  QLatin1String(name) == QLatin1String("steuer.txt") ? controls : doc);
    w->document()->setPlainText(QStringLiteral("vorher"));
    const QStringList stems = w->stemList().toStringList();
    fakes.prompts.asked.clear();
    w->openChosenFile(path);
    ASSERT_TRUE(workDone()) << name;  // the bytes are read in steps
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher")) << name;
    EXPECT_EQ(w->stemList().toStringList(), stems) << name;  // the game looks for the same stems
    ASSERT_EQ(fakes.prompts.asked.size(), 1u) << name;
    EXPECT_TRUE(fakes.prompts.asked[0].text.startsWith(
        QString::fromUtf8("Die Datei „%1“ kann nicht als Text gelesen werden.").arg(QLatin1String(name))))
        << fakes.prompts.asked[0].text.toStdString();
    // A file already named as a kind the game reads is told what is wrong with it, not asked
    // for a file of that kind.
    const bool offered = QLatin1String(name) != QLatin1String("brief.doc");
    EXPECT_EQ(fakes.prompts.asked[0].text.contains(QString::fromUtf8("Wähle bitte")), !offered) << name;
    if (offered) {
      const QString named = QString(QLatin1String(name)).section(u'.', -1);
      EXPECT_TRUE(fakes.prompts.asked[0].text.contains(QString::fromUtf8("Ihr Name endet auf „.%1“").arg(named)))
          << fakes.prompts.asked[0].text.toStdString();
    }
  }
  const QString notes = test::TempEnv::writeFile(dir.filePath("notizen.md"), "Hund\r\nKatze\r\n");
  fakes.prompts.asked.clear();
  w->openChosenFile(notes);
  ASSERT_TRUE(workDone());
  EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("Hund\nKatze\n"));
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

// A file is read as what its first bytes plainly are where they say another kind than its
// name (a page a browser failed to download, saved as ".rtf"), and a text an editor saved as
// UTF-16 without a byte-order mark reads as the text it is; a ".txt" file holding a page stays
// the text an editor shows.
TEST_F(StemGameWindow, AFileIsReadAsWhatItsBytesPlainlyAre) {
  // Without a byte-order mark, as an editor that writes none saves it.
  const auto utf16 = [](const QString& text, bool little) -> QByteArray {
    return QStringEncoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE).encode(text);
  };
  const QByteArray page =
      "<!DOCTYPE html>\n<html><body><p>Der Igel "
      "schl&auml;ft.</p></body></html>";
  const QByteArray rtf = "{\\rtf1\\ansi Der Igel {\\b schl\\'e4ft}.}";
  const QString sleeps = QString::fromUtf8("Der Igel schläft.");
  const QString lines = QString::fromUtf8("Der Igel schläft.\r\nÜber ihm liegt Laub.\r\n");
  const QString shownLines = QString::fromUtf8("Der Igel schläft.\nÜber ihm liegt Laub.\n");
  struct C {
    const char* name;
    QByteArray content;
    QString shows;
  };
  const std::vector<C> cases = {
      {"download.rtf", page, sleeps},
      {"brief.txt", rtf, sleeps},
      {"brief.html", rtf, sleeps},
      {"seite.mht", page, sleeps},
      {"igel.txt", utf16(lines, true), shownLines},
      {"igel-be.txt", utf16(lines, false), shownLines},
      {"igel.htm", utf16(QString::fromLatin1(page), true), sleeps},
      {"quelltext.txt", page, QString::fromLatin1(page)},
  };
  QTemporaryDir dir;
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    w->document()->setPlainText(QStringLiteral("vorher"));
    fakes.prompts.asked.clear();
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(c.name)), c.content));
    ASSERT_TRUE(workDone());
    EXPECT_EQ(w->document()->toPlainText(), c.shows);
    EXPECT_TRUE(fakes.prompts.asked.empty()) << fakes.prompts.asked[0].text.toStdString();
  }
}

// No file within the size limits holds the window: font sizes are kept to what the box can
// show and a document longer than the box lays out quickly is cut, with a message. Every
// character at which the box ends a paragraph or a line counts as one, whether it comes in
// rich text, a text file or a web page, so the box never holds more paragraphs and lines than
// the bound. Each of these files once took minutes of processor time (the empty paragraphs
// also most of a gigabyte; the line ends the text itself makes went in uncounted). What
// loading such files costs is measured in bench/stemgame_bench.cpp; here the wait and the
// processor time (not the wall clock, which a busy machine stretches) only catch a hang.
namespace {
// A hostile file: its name, how its content is made, whether the box says it was cut, and its
// twin: a file of as many characters in ordinary words and lines, which it must open within a
// small multiple of (kTwinFactor).
struct HostileFile {
  const char* name;
  QByteArray (*content)();
  bool cut;
  QByteArray (*twin)() = nullptr;
};
constexpr int kBeyondTheCut = kMaxDocumentParagraphs + 10000;
constexpr double kTwinFactor = 4;
// The processor time of the calling thread, in seconds.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
// The longest the window's thread worked without its event loop's turn, in its processor time
// (which a busy machine does not stretch), as a ping every 10 ms sees it, from the watch's start.
class HoldWatch {
 public:
  HoldWatch() : last_(threadSeconds()) {
    QObject::connect(&ping_, &QTimer::timeout, [this] {
      const double now = threadSeconds();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    ping_.start(10);
  }
  double longest() const { return std::max(longest_, threadSeconds() - last_); }

 private:
  QTimer ping_;
  double last_;
  double longest_ = 0;
};
// `chars` characters of words with blanks, in lines of about 70.
QByteArray words(int chars) {
  QByteArray line = QByteArray("Hausaufgab ").repeated(6);
  line.back() = '\n';
  return line.repeated(chars / int(line.size()) + 1).left(chars);
}
// A web page of 66 KB of words followed by `more` bytes: random ones, or more words.
QByteArray pageThen(int more, bool random) {
  QByteArray tail = words(more);
  if (random) {
    std::mt19937 bytes(20261217);
    for (char& c : tail) c = char(bytes() & 0xFF);
  }
  return "<!DOCTYPE html><html><body><p>" + words(66 * 1024) + "</p>" + tail;
}
QByteArray rtf(const QByteArray& text) {
  QByteArray body = text;
  body.replace("\n", "\\par ");
  return "{\\rtf1\\ansi\\uc0 " + body + "}";
}
QByteArray page(const QByteArray& text) {
  QByteArray body = text;
  body.replace("\n", "<br>");
  return "<html><body>" + body + "</body></html>";
}
const char* const kTakenApartLine = "Ku\u0308rbis U\u0308berfluss Ma\u0308use Nu\u0308sse Ba\u0308ume Vo\u0308gel\n";
const char* const kComposedLine = "Kürbis Überfluss Mäuse Nüsse Bäume Vögel\n";
QByteArray repeated(const char* unit, int chars) {
  const QString u = QString::fromUtf8(unit);
  return u.repeated(chars / int(u.size())).toUtf8();
}
// Text in the lines of a book, and the same with blanks for the line ends (pasted from a PDF).
QByteArray book() {
  static const QByteArray text =
      QByteArray("Der Hund und das Haus am See und die Katze im Garten hinter dem Zaun.\n").repeated(15000);
  return text;
}
const HostileFile kHostileFiles[] = {
    {"riesenschrift.rtf", [] { return "{\\rtf1\\ansi " + QByteArray("\\fs3276 a\\par ").repeated(8000) + "}"; }, false},
    {"leer.rtf", [] { return "{\\rtf1\\ansi " + QByteArray("\\par").repeated(4 * kMaxDocumentParagraphs) + "}"; },
     true},
    {"riesenzeile.rtf", [] { return "{\\rtf1\\ansi \\fs3276 " + QByteArray("ab ").repeated(200000) + "}"; }, true},
    {"zeilen.rtf", [] { return "{\\rtf1\\ansi " + QByteArray("ab\\par ").repeated(4 * kMaxDocumentParagraphs) + "}"; },
     true},
    {"zeilen.txt", [] { return QByteArray("ab\n").repeated(4 * kMaxDocumentParagraphs); }, true},
    {"absaetze.htm",
     [] { return "<html><body>" + QByteArray("<p>ab</p>").repeated(4 * kMaxDocumentParagraphs) + "</body></html>"; },
     true},
    {"zeilentrenner.rtf", [] { return "{\\rtf1\\ansi\\uc0 " + QByteArray("\\u8232 ").repeated(kBeyondTheCut) + "}"; },
     true},
    {"zeilenenden.rtf", [] { return "{\\rtf1\\ansi\\uc0 " + QByteArray("a\\u10 ").repeated(kBeyondTheCut) + "}"; },
     true},
    {"absatztrenner.rtf", [] { return "{\\rtf1\\ansi\\uc0 " + QByteArray("a\\u8233 ").repeated(kBeyondTheCut) + "}"; },
     true},
    {"zeilentrenner.txt", [] { return (u'a' + QString(QChar::LineSeparator)).repeated(kBeyondTheCut).toUtf8(); }, true},
    {"absatztrenner.txt", [] { return (u'a' + QString(QChar::ParagraphSeparator)).repeated(kBeyondTheCut).toUtf8(); },
     true},
    {"zeilentrenner.htm",
     [] { return "<html><body>" + QByteArray("a&#8232;").repeated(kBeyondTheCut) + "</body></html>"; }, true},
    {"absatztrenner.htm",
     [] { return "<html><body>" + QByteArray("a&#x2029;").repeated(kBeyondTheCut) + "</body></html>"; }, true},
    // A word without a place to break costs the square of its length, and holds the window
    // for all of it: it is cut where its twin in lines is not; a paragraph of half its letters
    // with blanks between the words is laid out whole.
    {"wort.txt", [] { return QByteArray("Hausaufgabe").repeated(20000); }, true, [] { return words(220000); }},
    {"woerter.txt", [] { return QByteArray("Hausaufgab ").repeated(10000); }, false},
    {"wort.htm", [] { return page(QByteArray("Hausaufgabe").repeated(20000)); }, true,
     [] { return page(words(220000)); }},
    {"wort.rtf",
     [] {
       return "{\\rtf1\\ansi " + ("{\\b Hausaufgabe}" + QByteArray("Hausaufgabe").repeated(9)).repeated(2000) + "}";
     },
     true, [] { return rtf(words(220000)); }},
    {"wort80000.txt", [] { return QByteArray("Hausaufgabe").repeated(8000).left(80000); }, true,
     [] { return words(80000); }},
    // Runs the box cannot break, as its layout finds the places to break, beside their twins.
    {"bindestriche.txt", [] { return QByteArray("1-").repeated(500000); }, true, [] { return words(1000000); }},
    {"bindestriche.rtf", [] { return rtf(QByteArray("1-").repeated(200000)); }, true,
     [] { return rtf(words(400000)); }},
    {"bindestriche.htm", [] { return page(QByteArray("1-").repeated(200000)); }, true,
     [] { return page(words(400000)); }},
    {"minusse.txt", [] { return QByteArray("-").repeated(400000); }, true, [] { return words(400000); }},
    {"ziffern.txt", [] { return QByteArray("12-345-").repeated(60000); }, true, [] { return words(420000); }},
    {"halbgeviertstriche.txt", [] { return repeated("\u2013", 400000); }, true, [] { return words(400000); }},
    {"geviertstriche.txt", [] { return repeated("\u2014", 400000); }, true, [] { return words(400000); }},
    {"schraegstriche.txt", [] { return QByteArray("Haus/").repeated(20000); }, false, [] { return words(100000); }},
    {"geschuetzt.txt", [] { return repeated("Hausaufgab\u00A0", 400000); }, true, [] { return words(400000); }},
    {"geschuetzt.htm", [] { return page(repeated("Hausaufgab\u00A0", 1000000)); }, true,
     [] { return page(words(1000000)); }},
    {"akzente.txt", [] { return "a" + repeated("\u0301", 400000); }, true, [] { return words(400000); }},
    {"akzentgruppen.txt", [] { return ("a" + repeated("\u0301", 999) + " ").repeated(400); }, true,
     [] { return words(400000); }},
    {"emoji.txt", [] { return repeated("\U0001F468\u200D", 400000); }, true, [] { return words(400000); }},
    {"arabisch.txt", [] { return repeated("كتاب", 400000); }, true, [] { return words(400000); }},
    {"hebraeisch.txt", [] { return repeated("ספר", 400000); }, true, [] { return words(400000); }},
    {"chinesisch.txt", [] { return repeated("漢字", 1000000); }, true, [] { return words(1000000); }},
    // Umlauts taken apart, as some Macs save them: composed as they are read, at little more
    // than their composed twin's cost.
    {"zerlegt.txt", [] { return repeated(kTakenApartLine, 1000000); }, false,
     [] { return repeated(kComposedLine, 1000000); }},
    {"zerlegt.htm", [] { return page(repeated(kTakenApartLine, 1000000)); }, false,
     [] { return page(repeated(kComposedLine, 1000000)); }},
    // A reversed list still open before a tag that never ends: its items are read ahead once,
    // in the conversion's steps.
    {"umgekehrteliste.htm", [] { return "<body><ol reversed><li>Haus<li>Maus" + repeated("<b ", 120000); }, false,
     [] { return page(words(120000)); }},
    {"umgekehrtelisten.htm",
     [] { return "<body>Haus<ol reversed><ol reversed><p title=\"" + repeated("<a x=\" Wort ", 1000000); }, false,
     [] { return page(words(1000000)); }},
    // One paragraph of a megabyte costs several times the same text in lines.
    {"absatz.txt", [] { return QByteArray(book()).replace('\n', ' '); }, true, [] { return book(); }},
};
// Each file is a test of its own, so the slow ones spread over the program's shares.
struct HostileFiles : StemGameWindow, ::testing::WithParamInterface<HostileFile> {};
}  // namespace

TEST_P(HostileFiles, AreCutToWhatTheBoxLaysOut) {
  const HostileFile& c = GetParam();
  QTemporaryDir dir;
  QTextDocument* doc = w->document()->document();
  // Opening a file until it is laid out to the end and painted: its processor time, and the
  // longest the window was held, as a ping every 10 ms sees it (in the processor time of the
  // window's thread, which a busy machine does not stretch).
  struct Cost {
    double seconds = 0;
    double held = 0;
  };
  const auto open = [&](const QString& path) {
    const std::clock_t started = std::clock();
    const auto processorSeconds = [&] { return double(std::clock() - started) / CLOCKS_PER_SEC; };
    const HoldWatch held;
    w->openChosenFile(path);
    // The conversion is bounded by the processor time it takes, which a busy machine leaves
    // alone; the wall clock only catches a conversion that stopped working. The box lays a
    // long text out a screenful at a time while the window waits for input, up to its last line.
    const auto opened = [&] { return workDone(0) && doc->lastBlock().layout()->lineCount() > 0; };
    EXPECT_TRUE(test::waitUntil([&] { return opened() || processorSeconds() >= 60.0; }, 4 * test::kHangDeadlineMs));
    EXPECT_TRUE(opened()) << "still converting after " << processorSeconds() << " s of processor time";
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());  // laid out to the end
    QScrollBar* bar = w->document()->verticalScrollBar();
    bar->setValue(bar->maximum());
    w->document()->viewport()->grab();
    return Cost{processorSeconds(), held.longest()};
  };
  Cost twin;
  if (c.twin) {
    const QString name = QStringLiteral("zwilling.") + QFileInfo(QLatin1String(c.name)).suffix();
    twin = open(test::TempEnv::writeFile(dir.filePath(name), c.twin()));
    ASSERT_TRUE(fakes.prompts.asked.empty()) << "the twin is cut";
  }
  const Cost cost = open(test::TempEnv::writeFile(dir.filePath(QLatin1String(c.name)), c.content()));
  EXPECT_LT(cost.seconds, 60.0);
  // A quarter of a second on top, as much again for each factor the sanitizers slow the build.
  const double floor = test::kSanitizedBuild ? 2.5 : 0.25;
  if (c.twin) {
    EXPECT_LT(cost.seconds, kTwinFactor * twin.seconds + floor) << "its twin took " << twin.seconds << " s";
    EXPECT_LT(cost.held, kTwinFactor * twin.held + floor) << "its twin held the window " << twin.held << " s";
  }
  RecordProperty("processor_ms", int(cost.seconds * 1000));
  RecordProperty("twin_processor_ms", int(twin.seconds * 1000));
  RecordProperty("held_ms", int(cost.held * 1000));
  RecordProperty("twin_held_ms", int(twin.held * 1000));
  EXPECT_FALSE(doc->isEmpty());
  int lines = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    lines += 1 + int(b.text().count(QChar::LineSeparator));
    for (const auto& r : b.textFormats()) ASSERT_LE(r.format.fontPointSize(), kMaxRtfPointSize);
  }
  EXPECT_LE(lines, kMaxDocumentParagraphs);
  std::vector<QString> said;
  for (const auto& r : fakes.prompts.asked) said.push_back(r.text);
  EXPECT_EQ(said, c.cut ? std::vector<QString>{TooLongMessage(QLatin1String(c.name))} : std::vector<QString>{});
}
INSTANTIATE_TEST_SUITE_P(StemGameWindow, HostileFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileFile>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// A rich text of 8 MB, half the largest the game reads, is read in steps with the progress bar:
// the box keeps its text until the reading is done, and the window answers meanwhile, no pass
// of its event loop holding it longer than opening the text the box then shows as a plain text
// does (a small multiple). A text file opened meanwhile stops the reading, whose text never
// shows.
TEST_F(StemGameWindow, ALargeRichTextIsReadInStepsThatAnotherFileStops) {
  QTemporaryDir dir;
  const QByteArray line = "{\\b Hausaufgabe} " + QByteArray("Hausaufgab ").repeated(5) + "Ende\\par\n";
  const QString large = test::TempEnv::writeFile(dir.filePath("gross.rtf"),
                                                 "{\\rtf1\\ansi " + line.repeated(8 * (1 << 20) / line.size()) + "}");
  QTextDocument* doc = w->document()->document();
  // The longest the window held, until the file shows laid out to its end.
  const auto held = [&](const QString& path, const std::function<void()>& meanwhile) {
    const HoldWatch watch;
    w->openChosenFile(path);
    meanwhile();
    EXPECT_TRUE(workDone());
    EXPECT_TRUE(test::waitUntil([&] { return doc->lastBlock().layout()->lineCount() > 0; }));
    w->document()->viewport()->grab();
    return watch.longest();
  };
  w->document()->setPlainText(QStringLiteral("vorher"));
  const double rich = held(large, [&] {
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher"));
    EXPECT_TRUE(w->fillProgress()->isVisible());
  });
  EXPECT_FALSE(w->fillProgress()->isVisible());
  const QString shown = w->document()->toPlainText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Hausaufgabe Hausaufgab Hausaufgab"))) << shown.left(80).toStdString();
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  EXPECT_EQ(fakes.prompts.asked[0].text, TooLongMessage(QStringLiteral("gross.rtf")));
  const double twin = held(test::TempEnv::writeFile(dir.filePath("zwilling.txt"), shown.toUtf8()), [] {});
  const double floor = test::kSanitizedBuild ? 2.5 : 0.25;
  EXPECT_LT(rich, kTwinFactor * twin + floor) << "its twin held the window " << twin << " s";
  RecordProperty("held_ms", int(rich * 1000));
  RecordProperty("twin_held_ms", int(twin * 1000));

  fakes.prompts.asked.clear();
  const QString small = test::TempEnv::writeFile(dir.filePath("igel.txt"),
                                                 "Der Igel schl\xC3\xA4"
                                                 "ft.\n");
  w->openChosenFile(large);
  ASSERT_TRUE(test::waitUntil([&] { return w->fillProgress()->Value() > 0; }));
  // The text file is read in steps of its own; the rich text's steps never come back.
  w->openChosenFile(small);
  ASSERT_TRUE(workDone());
  EXPECT_FALSE(w->fillProgress()->isVisible());
  for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();  // steps that were due
  EXPECT_EQ(w->document()->toPlainText(), QString::fromUtf8("Der Igel schläft.\n"));
  EXPECT_TRUE(fakes.prompts.asked.empty());
}

// Marking every stem of the list in one long paragraph holds the window no longer than in the
// same text in lines (where only the lines shown are drawn): the paragraph's marks are painted
// over the lines shown, not handed to its layout, which lays the whole paragraph out again. The
// paragraph is as long as a pasted text may make it.
TEST_F(StemGameWindow, MarkingEveryStemOfALongParagraphCostsWhatItsTwinCosts) {
  const QStringList stems = {QStringLiteral("hund"), QStringLiteral("haus"), QStringLiteral("katz"),
                             QStringLiteral("gart"), QStringLiteral("zaun"), QStringLiteral("see")};
  w->stemList().clear();
  w->stemList().addAll(stems);
  // The processor time of the window's thread from the marking until the box painted it.
  const auto markAll = [&](const QString& text) {
    w->document()->setPlainText(text);
    QTextDocument* doc = w->document()->document();
    EXPECT_TRUE(test::waitUntil([&] { return doc->lastBlock().layout()->lineCount() > 0; }));
    w->document()->viewport()->grab();
    const double started = threadSeconds();
    w->LocateStems(stems);
    QCoreApplication::processEvents();
    w->document()->viewport()->grab();
    const double seconds = threadSeconds() - started;
    EXPECT_GT(w->marks().ranges().size(), 10000u);
    return seconds;
  };
  const QString lines = QString::fromLatin1(book().left(400000));
  const double twin = markAll(lines);
  const double paragraph = markAll(QString(lines).replace(u'\n', u' '));
  const double floor = test::kSanitizedBuild ? 2.5 : 0.25;
  EXPECT_LT(paragraph, kTwinFactor * twin + floor) << "its twin took " << twin << " s";
  RecordProperty("processor_ms", int(paragraph * 1000));
  RecordProperty("twin_processor_ms", int(twin * 1000));
}

TEST_F(StemGameWindow, PrintsPagesWithNumbersHeaderAndFooter) {
  QString text;
  for (int i = 1; i <= 150; ++i) text += QStringLiteral("Zeile %1 mit Haus und Hund\n").arg(i);
  w->document()->setPlainText(text);
  fakes.prompts.answerText(QStringLiteral("Haus"));
  click(controls().searchButton);  // the marks print as they show
  ASSERT_TRUE(marked(14));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("druck.pdf");
  if (!printerAvailable()) {
    // No printer set up: the learner names a PDF file.
    fakes.prompts.answerFiles({pdf});
    w->printText();
    // The pages are made and written off the UI thread; the job ends back on it.
    ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Idle; }));
    ASSERT_EQ(fakes.prompts.asked.back().kind, PromptKind::SaveFile);
    EXPECT_EQ(settingsarea::get(QStringLiteral("Path"), QStringLiteral("PrintSarnol")),
              dir.path() + u'/');  // the next print starts there
  } else {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(w->printDocument(printer));
  }
  ASSERT_TRUE(QFileInfo::exists(pdf));
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is missing (package poppler-utils): the printed pages are not read back";
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(kv::test::kHangDeadlineMs));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const QStringList pages = out.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 3);
  for (int k = 0; k < 3; ++k) {
    // pdftotext may close up the blanks of "- 1 -".
    EXPECT_TRUE(pages[k].contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(k + 1)))) << k;
    EXPECT_TRUE(pages[k].contains(QStringLiteral("Wortstamm"))) << k;
    EXPECT_TRUE(pages[k].contains(QStringLiteral("Sarnol"))) << k;
  }
  EXPECT_TRUE(out.contains(QStringLiteral("Zeile 1 mit")));
  EXPECT_TRUE(out.contains(QStringLiteral("Zeile 150 mit")));
  if (!QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    QProcess r;
    r.start("pdftoppm", {"-r", "30", "-png", "-f", "1", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(r.waitForFinished(kv::test::kHangDeadlineMs));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      }
    EXPECT_GT(red, 50);  // every line's "Haus" on red
  }
  // The text on screen still wraps at the box's width.
  EXPECT_EQ(w->document()->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST_F(StemGameWindow, PdfThatCannotBeWrittenKeepsTheOldFileAndIsReported) {
  struct NoPrinter {
    NoPrinter() {
      setPrinterAvailable([] { return false; });
    }
    ~NoPrinter() {
      setPrinterAvailable(nullptr);
      fileio::injectWriteFailure(0);
    }
  } noPrinter;
  w->document()->setPlainText(QStringLiteral("Haus und Hund"));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("druck.pdf");
  test::TempEnv::writeFile(pdf, "alte Seiten");
  fakes.prompts.answerFiles({pdf});
  fileio::injectWriteFailure(ENOSPC);
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return fakes.prompts.asked.size() >= 2; }));
  fileio::injectWriteFailure(0);
  ASSERT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_EQ(fakes.prompts.asked[0].kind, PromptKind::SaveFile);
  EXPECT_EQ(fakes.prompts.asked[0].title, QStringLiteral("Text als PDF-Datei speichern"));
  EXPECT_TRUE(fakes.prompts.asked[1].text.startsWith(QStringLiteral("Die PDF-Datei konnte nicht geschrieben werden")))
      << fakes.prompts.asked[1].text.toStdString();
  EXPECT_TRUE(fakes.prompts.asked[1].text.contains(pdf));
  EXPECT_EQ(fakes.prompts.asked[1].icon, IconWarning);
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("alte Seiten"));
}

// A long text's pages are made off the UI thread: a print asked for meanwhile is dropped, and
// a window closed before the pages are done leaves no file and no question.
TEST_F(StemGameWindow, ALongTextIsPrintedOffTheUiThread) {
  struct NoPrinter {
    NoPrinter() {
      setPrinterAvailable([] { return false; });
    }
    ~NoPrinter() { setPrinterAvailable(nullptr); }
  } noPrinter;
  QString text;
  // Pages enough that making them outlasts the wait that sees it begin.
  for (int i = 1; i <= 600; ++i) text += QStringLiteral("Zeile %1 mit Haus und Hund\n").arg(i);
  w->document()->setPlainText(text);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("lang.pdf");
  fakes.prompts.answerFiles({pdf});
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Making; }));
  w->printText();  // dropped: no second question
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Idle; }));
  ASSERT_EQ(fakes.prompts.asked.size(), 1u);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    // The same pages as printed at once on the UI thread.
    const QString atOnce = dir.filePath("sofort.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(atOnce);
    ASSERT_TRUE(w->printDocument(printer));
    auto text = [](const QString& file) {
      QProcess p;
      p.start("pdftotext", {file, "-"});
      return p.waitForFinished(kv::test::kHangDeadlineMs) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    const QString out = text(pdf);
    EXPECT_TRUE(out.contains(QStringLiteral("Zeile 600 mit")));
    EXPECT_GE(out.count(u'\f'), 8);
    EXPECT_EQ(out, text(atOnce));
  }

  const QString gone = dir.filePath("weg.pdf");
  fakes.prompts.answerFiles({gone});
  w->printText();
  ASSERT_TRUE(test::waitUntil([&] { return w->printJob()->state() == PrintJob::State::Making; }));
  w.reset();
  ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(test::kHangDeadlineMs));
  test::waitUntil([] { return false; }, 50);  // a late end of the print would arrive now
  EXPECT_EQ(fakes.prompts.asked.size(), 2u);
  EXPECT_FALSE(QFileInfo::exists(gone));
}

// A file that shows nothing, or not all of its text, says so: a name typed into the dialog
// that is not there (every kind of file), one that cannot be read (a folder so named, which
// no one can read, root included), and a rich text nested too deep to read whole.
TEST_F(StemGameWindow, AFileThatCannotBeShownWholeSaysWhy) {
  QTemporaryDir dir;
  const QByteArray nested = "{\\rtf1\\ansi " + QByteArray(200000, '{') + "Text" + QByteArray(200000, '}') + "}";
  const QString deep = test::TempEnv::writeFile(dir.filePath("tief.rtf"), nested);
  struct Case {
    QString path;
    QString said;
    QString text;  // what the box shows afterwards
  };
  const auto missing = [&](const char* name) {
    const QString path = dir.filePath(QLatin1String(name));
    return Case{path, QStringLiteral("Die Datei %1 wurde nicht gefunden.").arg(path), QStringLiteral("vorher")};
  };
  const auto unreadable = [&](const char* name) {
    const QString path = dir.filePath(QLatin1String(name));
    QDir().mkpath(path);
    return Case{path, UnreadableMessage(QLatin1String(name)), QStringLiteral("vorher")};
  };
  const std::vector<Case> cases = {missing("fehlt.txt"),     missing("fehlt.rtf"),
                                   missing("fehlt.lex"),     missing("fehlt.htm"),
                                   unreadable("ordner.txt"), unreadable("ordner.rtf"),
                                   unreadable("ordner.htm"), {deep, IncompleteMessage("tief.rtf"), QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    w->document()->setPlainText(QStringLiteral("vorher"));
    fakes.prompts.asked.clear();
    w->openChosenFile(c.path);
    ASSERT_TRUE(workDone());
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text, c.said);
    // A missing web page shows its empty conversion.
    if (!c.path.endsWith(QLatin1String("fehlt.htm"))) {
      EXPECT_EQ(w->document()->toPlainText(), c.text);
    }
  }
}

// VT, FF and NEL end a line in the box, as they do in the layout's bound: none of them shows as
// a missing letter or joins the words beside it.
TEST_F(StemGameWindow, LineEndsOfEveryKindBreakTheLine) {
  QTemporaryDir dir;
  // A text file of so few characters besides these would not count as text.
  const QByteArray more = QByteArray("Noch ein Satz. ").repeated(10);
  const std::pair<const char*, QByteArray> files[] = {
      {"zeilen.txt", "Absatz\vVT\fFF\xC2\x85NEL\n" + more},
      {"zeilen.rtf", "{\\rtf1\\ansi\\uc0 Absatz\\u11 VT\\u12 FF\\u133 NEL\\par " + more + "}"},
  };
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(name)), content));
    ASSERT_TRUE(workDone());
    QTextDocument* doc = w->document()->document();
    const QString lineEnd(QChar::LineSeparator);
    EXPECT_EQ(doc->firstBlock().text(), "Absatz" + lineEnd + "VT" + lineEnd + "FF" + lineEnd + "NEL");
    doc->documentLayout()->blockBoundingRect(doc->firstBlock());  // laid out
    EXPECT_EQ(doc->firstBlock().layout()->lineCount(), 4);
  }
}

// A page followed by random bytes (a file cut out of a disk image) is no text however much text
// it begins with: it is refused with the message a picture gets, at the cost of one look at its
// bytes, while its twin of as many bytes of words opens.
TEST_F(StemGameWindow, BinaryAfterAPageOfTextIsRefused) {
  QTemporaryDir dir;
  constexpr int kMore = 934 * 1024;
  for (const char* name : {"seite.dat", "seite.txt"}) {
    SCOPED_TRACE(name);
    w->document()->setPlainText(QStringLiteral("vorher"));
    fakes.prompts.asked.clear();
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(QLatin1String(name)), pageThen(kMore, true)));
    ASSERT_TRUE(workDone());
    EXPECT_EQ(w->document()->toPlainText(), QStringLiteral("vorher"));
    ASSERT_EQ(fakes.prompts.asked.size(), 1u);
    EXPECT_EQ(fakes.prompts.asked[0].text, NoTextMessage(QLatin1String(name)));

    const QString twin = QStringLiteral("zwilling-") + QLatin1String(name);
    fakes.prompts.asked.clear();
    w->openChosenFile(test::TempEnv::writeFile(dir.filePath(twin), pageThen(kMore, false)));
    ASSERT_TRUE(workDone());
    EXPECT_TRUE(w->document()->toPlainText().contains(QStringLiteral("Hausaufgab")));
    for (const auto& asked : fakes.prompts.asked) EXPECT_NE(asked.text, NoTextMessage(twin));
  }
}

namespace {
// A text whose umlauts and ß stand in many words, and the same text with every umlaut taken
// apart into its letter and a combining mark, as some Macs save UTF-8.
QString composedTwin() {
  return QString::fromUtf8(
      "Maus Kürbis Überfluss. Die Mäuse fraßen im Herbst süße Kürbisse, Äpfel und Nüsse; "
      "über den Gärten flogen Vögel, und die Bäume verloren ihre Blätter.");
}
QString takenApart() { return composedTwin().normalized(QString::NormalizationForm_D); }

QByteArray utf16(const QString& text) {
  QByteArray bytes("\xFF\xFE");
  for (const QChar c : text) {
    bytes += char(c.unicode() & 0xFF);
    bytes += char(c.unicode() >> 8);
  }
  return bytes;
}

// Every character beyond ASCII as RTF's Unicode control word, as word processors write it; a
// combining mark in a run of a format of its own, apart from its letter.
QByteArray rtf(const QString& text) {
  QByteArray body;
  for (const QChar c : text)
    body += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode()))
            : c.isMark()       ? "{\\ul\\u" + QByteArray::number(c.unicode()) + "?}"
                               : "\\u" + QByteArray::number(c.unicode()) + "?";
  return "{\\rtf1\\ansi\\uc1 {\\b " + body.left(4) + "}" + body.mid(4) + "\\par}";
}

// Each combining mark as a character reference, as a page may write it.
QByteArray referenced(const QString& text) {
  QByteArray out;
  for (const QChar c : text)
    out += c.unicode() >= 0x300 && c.unicode() < 0x370 ? "&#" + QByteArray::number(c.unicode()) + ";"
                                                       : QString(c).toUtf8();
  return "<html><body><p>" + out + "</p></body></html>";
}

QByteArray archive(const QString& text) {
  return "From: <Saved by Blink>\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\ttype=\"text/html\";\r\n"
         "\tboundary=\"----Grenze----\"\r\n\r\n------Grenze----\r\nContent-Type: text/html; charset=utf-8\r\n"
         "Content-Transfer-Encoding: 8bit\r\nContent-Location: https://example.org/maus.html\r\n\r\n<html><body><p>" +
         text.toUtf8() + "</p></body></html>\r\n------Grenze------\r\n";
}
}  // namespace

// A document whose umlauts are taken apart reads as its composed twin whichever way it comes
// in (a text in UTF-8 or UTF-16, rich text, a page with the marks written or as references, a
// page written as XML, a page saved whole): the box holds the twin's text, "In einzelne Wörter
// aufteilen" offers the twin's words ("Kürbis", not "Ku" and "rbis"), and marking the stems of
// the list marks the twin's places. A mark a page writes as a reference counts as a letter
// where the page's lines break, so there only the words and the marked stems are compared.
TEST_F(StemGameWindow, ADocumentWithUmlautsTakenApartReadsAsItsComposedTwin) {
  ASSERT_NE(takenApart(), composedTwin());
  struct Way {
    const char* name;
    std::function<QByteArray(const QString&)> bytes;
    bool sameLines = true;
  };
  const std::vector<Way> ways = {
      {"text.txt", [](const QString& t) { return t.toUtf8(); }},
      {"unicode.txt", [](const QString& t) { return utf16(t); }},
      {"brief.rtf", [](const QString& t) { return rtf(t); }},
      {"seite.html", [](const QString& t) { return "<html><body><p>" + t.toUtf8() + "</p></body></html>"; }},
      {"verweise.html", [](const QString& t) { return referenced(t); }, false},
      {"kapitel.xhtml",
       [](const QString& t) {
         return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" +
                t.toUtf8() + "</p></body></html>";
       }},
      {"gespeichert.mhtml", [](const QString& t) { return archive(t); }},
  };
  QTemporaryDir dir;
  struct Read {
    QString text;
    QStringList words;
    std::vector<TextRange> marks;
    QStringList marked;
  };
  const auto read = [&](const Way& way, const QString& text, const QString& folder) {
    Read r;
    const QString path = test::TempEnv::writeFile(dir.filePath(folder + "/" + way.name), way.bytes(text));
    controls().splitIntoWordsBox->setChecked(false);
    w->openChosenFile(path);
    EXPECT_TRUE(workDone()) << way.name;
    r.text = w->document()->toPlainText();
    w->stemListView()->selectAll();
    w->searchSelectedStems();
    r.marks = w->marks().ranges();
    for (const TextRange& m : r.marks) r.marked << r.text.mid(m.start, m.length);
    controls().splitIntoWordsBox->setChecked(true);
    w->openChosenFile(path);
    EXPECT_TRUE(workDone()) << way.name;
    r.words = w->document()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    return r;
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const Read twin = read(way, composedTwin(), "zusammen");
    const Read apart = read(way, takenApart(), "zerlegt");
    ASSERT_TRUE(twin.words.contains(QString::fromUtf8("Kürbis"))) << twin.words.join(u' ').toStdString();
    EXPECT_EQ(apart.words, twin.words);
    EXPECT_GE(twin.marks.size(), 5u);
    EXPECT_EQ(apart.marked, twin.marked);
    if (!way.sameLines) continue;
    EXPECT_EQ(apart.text, twin.text);
    EXPECT_TRUE(apart.marks == twin.marks) << apart.marks.size() << " marks where the twin has " << twin.marks.size();
  }
}

// What the learner pastes, drops or types into the box goes in composed: the box then splits
// and marks it as the twin.
TEST_F(StemGameWindow, TextPastedOrTypedWithUmlautsTakenApartGoesInComposed) {
  QTextEdit* box = w->document();
  // Each character as a key that writes it (QTest's typing writes Latin-1 only).
  const auto type = [box](const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(box, &press);
    }
  };
  QGuiApplication::clipboard()->setText(takenApart());
  box->setFocus();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box->toPlainText(), composedTwin());

  box->clear();
  type(QString::fromUtf8("Die Mäuse laufen").normalized(QString::NormalizationForm_D));
  EXPECT_EQ(box->toPlainText(), QString::fromUtf8("Die Mäuse laufen"));

  // A mark typed inside a word joins its letter, and the caret stays behind it.
  box->clear();
  type(QStringLiteral("Kurbis"));
  QTextCursor caret = box->textCursor();
  caret.setPosition(2);
  box->setTextCursor(caret);
  type(QString(QChar(0x308)) + "x");
  EXPECT_EQ(box->toPlainText(), QString::fromUtf8("Küxrbis"));
}
