// The HTML writer: its lines, its open/closed rule, escaping and the file it leaves.
#include "session/htmlwriter.h"

#include "support/fakes.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kv {
namespace {

// Reads the file as UTF-8 and returns its lines without their CR LF; a file that cannot be opened
// gives an empty list, so the comparison with the expected lines fails rather than the test
// stopping.
QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  // Every line ends in CR LF: split there and drop what follows the last one.
  QStringList l = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
  // Splitting "a\r\nb\r\n" gives "a", "b" and an empty last piece; a last piece that is not empty
  // means the writer left its final line unterminated.
  EXPECT_TRUE(l.last().isEmpty()) << "file does not end in CR LF";
  l.removeLast();
  return l;
}

// The three lines every page starts with, whatever is written after them; the line holding one
// space sits between the doctype and the HTML tag.
const QStringList kHead = {QStringLiteral("<!doctype html public \"-//w3c//dtd html 3.2//en\">"), QStringLiteral(" "),
                           QStringLiteral("<HTML>")};

TEST(HtmlWriter, SimpleOperationsWriteTheirLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.html"));
  {
    HtmlWrapper w;
    ASSERT_TRUE(w.OpenHTMLDoc(path));
    // An empty comment still keeps a space on each side, so it comes out as "<!--  -->".
    EXPECT_TRUE(w.InsertComment(QString()));
    // Comment text is escaped, while WriteMagnet below writes "<p>" exactly as given.
    EXPECT_TRUE(w.InsertComment(QStringLiteral("a <b> & c")));
    // The header adds a blank line before <HEAD>, and closing it writes a blank line, </HEAD> and
    // another blank line, as the expected list shows.
    EXPECT_TRUE(w.OpenHTMLHeader(QStringLiteral("T")));
    EXPECT_TRUE(w.CloseHTMLHeader());
    EXPECT_TRUE(w.WriteMagnet(QStringLiteral("<p>")));
    EXPECT_TRUE(w.CloseHTMLDoc());
    // A second close on a closed writer returns false and adds nothing, so the file ends with
    // exactly one "</HTML>".
    EXPECT_FALSE(w.CloseHTMLDoc());
  }
  const QStringList expected =
      kHead +
      QStringList{
          "<!--  -->", "<!-- a &lt;b&gt; &amp; c -->", "", "<HEAD>", "<TITLE>T</TITLE>", "", "</HEAD>", "", "<p>",
          "</HTML>"};
  EXPECT_EQ(fileLines(path), expected);
}

TEST(HtmlWriter, ClosedWriterWritesNothing) {
  HtmlWrapper w;
  // An empty name opens nothing, and every later call on the unopened writer returns false.
  EXPECT_FALSE(w.OpenHTMLDoc(QString()));  // no name
  EXPECT_FALSE(w.WriteMagnet(QStringLiteral("x")));
  EXPECT_FALSE(w.OpenHTMLBody(WebBodyOptions{}));
  EXPECT_FALSE(w.CloseHTMLDoc());
}

TEST(HtmlWriter, ReleaseClosesAnOpenPageAndLeavesNoFileOtherwise) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.html"));
  { HtmlWrapper never; }
  EXPECT_FALSE(QFileInfo::exists(path));
  {
    HtmlWrapper w;
    ASSERT_TRUE(w.OpenHTMLDoc(path));
    w.WriteMagnet(QStringLiteral("x"));
  }
  // Destroying a writer whose page is still open finishes the page, so its last line is "</HTML>".
  EXPECT_EQ(fileLines(path).last(), QStringLiteral("</HTML>"));
}

TEST(HtmlWriter, PageThatCannotBeWrittenIsReportedAndLeavesNothing) {
  QTemporaryDir dir;
  // Neither a path in a missing folder nor the path of the temporary folder itself can be opened
  // as a page; each sets lastError and leaves the writer closed.
  for (const QString& path : {dir.filePath(QStringLiteral("no/such/folder/p.html")), dir.path()}) {
    HtmlWrapper w;
    EXPECT_FALSE(w.OpenHTMLDoc(path)) << path.toStdString();
    EXPECT_FALSE(w.lastError().isEmpty());
    EXPECT_FALSE(w.WriteMagnet(QStringLiteral("x")));
  }
  // A folder replaced by a file after the page was begun: the close says so.
  const QString sub = dir.filePath(QStringLiteral("weg"));
  QDir().mkpath(sub);
  HtmlWrapper w;
  ASSERT_TRUE(w.OpenHTMLDoc(sub + QStringLiteral("/p.html")));
  w.WriteMagnet(QStringLiteral("x"));
  // Opening succeeded while the folder existed; now a plain file takes its name, so nothing can be
  // written beneath it.
  ASSERT_TRUE(QDir(sub).removeRecursively());
  test::TempEnv::writeFile(sub, "kein Ordner");
  EXPECT_FALSE(w.CloseHTMLDoc());
  EXPECT_FALSE(w.lastError().isEmpty());
  // The failed close leaves that file in place as a file.
  EXPECT_TRUE(QFileInfo(sub).isFile());
}

TEST(HtmlWriter, BodyLineAndPictureBlock) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("b.html"));
  WebBodyOptions o;
  // Colours keep red in the low byte: 65535 is 0x00FFFF, full red and green, so the BODY line
  // shows #FFFF00; 16711680 is 0xFF0000, blue only, so #0000FF.
  o.pageBackColor = 65535;
  o.textColor = 16711680;
  o.addPicture = true;
  o.picturePath = QString::fromUtf8("Bilder/Hof \"Süd\".GIF");
  o.pictureX = QStringLiteral("12");
  o.pictureY = QStringLiteral("7");
  // The script already ends in CR LF and the writer adds its own, so the expected lines show "var
  // s;" followed by an empty line.
  o.script = QStringLiteral("var s;\r\n");
  o.tilesMovable = true;
  {
    HtmlWrapper w;
    ASSERT_TRUE(w.OpenHTMLDoc(path));
    EXPECT_TRUE(w.OpenHTMLBody(o));
    EXPECT_TRUE(w.CloseHTMLBody(o, QStringLiteral("SET_DRAGGABLE(CURSOR_POINTER,\"NO\")")));
  }
  // The div places the picture at top 7 (pictureY) and left 12 (pictureX), and its src is the path
  // passed through pictureReference.
  const QStringList expected =
      kHead + QStringList{"<BODY bgcolor=#FFFF00 text=#0000FF>",
                          "",
                          "<div style=\"z-index: 0; position: absolute;  top: 7; left: 12;\" id = \"BGPIC\">",
                          "<img src=\"Bilder/Hof%20%22S%C3%BCd%22.GIF\" border=0>",
                          "</div>",
                          "",
                          "",
                          "",
                          "<SCRIPT LANGUAGE=\"JavaScript\"type=text/javascript>",
                          "var s;",
                          "",
                          "</SCRIPT>",
                          "<SCRIPT LANGUAGE=\"JavaScript\"type=text/javascript>",
                          "<!--",
                          "SET_DRAGGABLE(CURSOR_POINTER,\"NO\")",
                          "//-->",
                          "</SCRIPT>",
                          "",
                          "</BODY>",
                          "",
                          "</HTML>"};
  EXPECT_EQ(fileLines(path), expected);

  // The picture box on but empty: the BODY line alone; tiles fixed: no drag block.
  o.picturePath.clear();
  o.tilesMovable = false;
  {
    HtmlWrapper w;
    ASSERT_TRUE(w.OpenHTMLDoc(path));
    w.OpenHTMLBody(o);
    w.CloseHTMLBody(o, QStringLiteral("SET_DRAGGABLE(CURSOR_POINTER,\"NO\")"));
  }
  EXPECT_EQ(fileLines(path), (kHead + QStringList{"<BODY bgcolor=#FFFF00 text=#0000FF>",
                                                  "<SCRIPT LANGUAGE=\"JavaScript\"type=text/javascript>", "var s;", "",
                                                  "</SCRIPT>", "</BODY>", "", "</HTML>"}));
}

// The picture keeps its case and is named so that the browser looks for exactly that file.
TEST(HtmlWriter, PictureReferenceKeepsCaseAndNamesExactlyTheFile) {
  const struct {
    const char* path;
    const char* reference;
  } cases[] = {{"/home/anna/Bilder/Sonne Bild.JPG", "/home/anna/Bilder/Sonne%20Bild.JPG"},
               {"Bild #2?.gif", "Bild%20%232%3F.gif"},
               {"100%.jpg", "100%25.jpg"},
               {"M\xC3\xBChle & Co.jpg", "M%C3%BChle%20%26%20Co.jpg"},
               {"a:b.jpg", "a%3Ab.jpg"},
               {"https://schule.example/Bilder/Hof.JPG", "https://schule.example/Bilder/Hof.JPG"}};
  // Characters that change how a URL is read are percent-encoded, non-ASCII ones as their UTF-8
  // bytes, while slashes and the case of letters stay; a reference that already has a scheme is
  // kept as it is.
  for (const auto& c : cases)
    EXPECT_EQ(pictureReference(QString::fromUtf8(c.path)), QLatin1String(c.reference)) << c.path;
}

TEST(HtmlWriter, ColoursAndEscaping) {
  const struct {
    quint32 value;
    const char* form;
  } colours[] = {{255, "#FF0000"},      {65535, "#FFFF00"}, {16711680, "#0000FF"},
                 {16777215, "#FFFFFF"}, {0, "#000000"},     {0x123456, "#563412"}};
  // 0x123456 holds red 0x56, green 0x34 and blue 0x12 from the low byte up, so it prints #563412.
  for (const auto& c : colours) EXPECT_EQ(htmlColor(c.value), QString::fromLatin1(c.form)) << c.value;

  EXPECT_EQ(htmlEscape(QStringLiteral("a<b>&\"c\"")), QStringLiteral("a&lt;b&gt;&amp;&quot;c&quot;"));
  // Characters outside ASCII become decimal references of their code points: Ä is 196, ß 223, €
  // 8364.
  EXPECT_EQ(htmlEscape(QString::fromUtf8("Äpfel groß €")), QStringLiteral("&#196;pfel gro&#223; &#8364;"));
  // A character beyond 16 bits becomes a single reference of its full code point, 0x1F600 =
  // 128512.
  EXPECT_EQ(htmlEscape(QString::fromUtf8("\U0001F600")), QStringLiteral("&#128512;"));
}

}  // namespace
}  // namespace kv
