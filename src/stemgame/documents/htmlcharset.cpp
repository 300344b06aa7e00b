// A web page's bytes as text: the character set a page declares, read as browsers read it.
#include "stemgame/documents/htmlcharset.h"

#include "stemgame/documents/htmlblocks.h"
#include "stemgame/documents/htmltags.h"

#include "platform/textcodec.h"

#include <QStringDecoder>
#include <algorithm>

namespace kv::stemgame {

namespace {

using namespace html_detail;

// Every label a browser knows for a character set (the Encoding Standard's table), by the
// name Qt's converter knows that set by. Where the standard reads a set as a wider one, the
// wider one is named: GB 2312 and GBK as GB 18030, EUC-KR as Windows-949, Big5 with Hong
// Kong's additions. The labels of Latin-1 and ASCII name Windows-1252, as browsers read them.
struct WebEncoding {
  const char* qtName;
  const char* labels;  // separated by blanks
};
const WebEncoding kWebEncodings[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
     "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252 x-user-defined"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GB18030", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk gb18030"},
    {"Big5-HKSCS", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"windows-949",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
    // A page cannot declare UTF-16 in bytes read as ASCII: browsers take UTF-8 then.
    {"UTF-8", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le unicodefffe utf-16be"},
    // Sets a browser reads as one replacement character: nothing to read.
    {"", "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
};

// The set a label names, by Qt's name for it ("" for a set with nothing to read); nullopt for
// a label no browser knows.
std::optional<QByteArray> webEncoding(QByteArray label) {
  label = label.trimmed().toLower();
  if (label.isEmpty()) return std::nullopt;
  for (const WebEncoding& e : kWebEncodings)
    for (const QByteArray& l : QByteArray(e.labels).split(' '))
      if (l == label) return QByteArray(e.qtName);
  return std::nullopt;
}

// Browsers look at least this far into a page for its declared character set, in its body too.
constexpr qsizetype kPrescanBytes = 1024;

// The scan browsers run over a page's bytes to find its declared character set: through its
// head, wherever the head ends, and through its first 1,024 bytes. Comments (ending where
// the tokenizer ends them), raw text (a script's, a title's), other tags and their attributes
// (quoted values may hold ">") are passed over, and only a META tag's attributes count. The
// head ends where the page's body begins (a tag that may not stand in a head, or text); each
// byte is read once.
class CharsetScan {
 public:
  explicit CharsetScan(QByteArrayView bytes) : b_(bytes) {}

  std::optional<QByteArray> run() {
    for (ByteTokens tokens(b_); !tokens.atEnd() && (inHead_ || tokens.position() < kPrescanBytes);) {
      const ByteToken token = tokens.next();
      if (token.kind == ByteToken::Text) {
        // Text other than white space begins the body.
        const QByteArrayView text = b_.sliced(token.begin, token.end - token.begin);
        if (!std::all_of(text.begin(), text.end(), space)) inHead_ = false;
      } else if (token.kind == ByteToken::Tag) {
        if (auto found = tag(token)) return found;
      }
    }
    return std::nullopt;
  }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

  // A META tag's charset (also from one the page ends in); any other tag may begin the body.
  std::optional<QByteArray> tag(const ByteToken& token) {
    const QString name = QString::fromLatin1(token.name);
    const TagName tag{token.closing, name};
    if (!tag.closing && tag.is(QLatin1String("META"))) return meta(token.begin + 1);
    if (startsBody(tag)) inHead_ = false;
    return std::nullopt;
  }

  // The charset named in a Content-Type value: "text/html; charset=utf-8".
  static QByteArray charsetInContent(const QByteArray& content) {
    for (qsizetype k = content.indexOf("charset"); k >= 0; k = content.indexOf("charset", k + 1)) {
      qsizetype p = k + 7;
      while (p < content.size() && space(content[p])) ++p;
      if (p >= content.size() || content[p] != '=') continue;
      ++p;
      while (p < content.size() && space(content[p])) ++p;
      if (p < content.size() && (content[p] == '"' || content[p] == '\'')) {
        const qsizetype end = content.indexOf(content[p], p + 1);
        return end < 0 ? QByteArray() : content.mid(p + 1, end - p - 1);
      }
      qsizetype end = p;
      while (end < content.size() && !space(content[end]) && content[end] != ';') ++end;
      return content.mid(p, end - p);
    }
    return {};
  }

  std::optional<QByteArray> meta(qsizetype from) const {
    bool pragma = false, fromContent = false, seenContent = false, seenCharset = false;
    QByteArray label;
    tagAttributes(b_, from, [&](QByteArrayView attributeName, QByteArrayView attributeValue) {
      const QByteArray name = attributeName.toByteArray().toLower();
      const QByteArray value = attributeValue.toByteArray().toLower();
      if (name == "http-equiv") {
        pragma = pragma || value == "content-type";
      } else if (name == "content" && !seenContent) {
        seenContent = true;
        if (label.isEmpty()) {
          label = charsetInContent(value);
          fromContent = !label.isEmpty();
        }
      } else if (name == "charset" && !seenCharset) {
        seenCharset = true;
        label = value;
        fromContent = false;
      }
    });
    if (label.isEmpty() || (fromContent && !pragma)) return std::nullopt;
    return webEncoding(label);
  }

  QByteArrayView b_;
  bool inHead_ = true;
};

bool startsWithByteOrderMark(const QByteArray& bytes) {
  return bytes.startsWith("\xEF\xBB\xBF") || text::hasUtf16Bom(bytes);
}

}  // namespace

std::optional<QByteArray> DeclaredEncoding(QByteArrayView bytes) { return CharsetScan(bytes).run(); }

namespace {
// A charset name that counts as a declaration: a plain label (letters, digits and "-_.:"), as
// a declaration in the page writes it.
bool plainLabel(QByteArrayView charset) {
  return !charset.isEmpty() && std::all_of(charset.begin(), charset.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':';
  });
}
}  // namespace

// Bytes in the set a page declares, by Qt's converter name: the program's own tables for the
// sets it has them for (`text::charsetNamed`), Qt's converter for the rest. "" (a set a browser
// reads as nothing but one replacement character) and a set Qt cannot read are read by the
// rule every text file is read by.
PageDecoding::PageDecoding(QByteArray bytes, QByteArrayView charset) {
  std::optional<QByteArray> declared;
  if (plainLabel(charset) && !startsWithByteOrderMark(bytes)) declared = webEncoding(charset.toByteArray());
  if (!declared) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
      decoding_.emplace(std::move(bytes), text::Charset::Utf8);
      return;
    }
    if (!text::hasUtf16Bom(bytes)) declared = DeclaredEncoding(bytes);
  }
  if (declared && !declared->isEmpty()) {
    if (const auto own = text::charsetNamed(*declared)) {
      decoding_.emplace(std::move(bytes), *own);
      return;
    }
    QStringDecoder decoder(declared->constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
      text_ = decoder.decode(bytes);
      return;
    }
  }
  decoding_.emplace(std::move(bytes), false);
}

bool PageDecoding::step(qsizetype bytes) { return !decoding_ || decoding_->step(bytes); }

QString PageDecoding::take() { return decoding_ ? decoding_->take() : std::move(text_); }

namespace {
QString decodedWhole(PageDecoding decoding) {
  while (!decoding.step(1 << 24)) {
  }
  return decoding.take();
}
}  // namespace

QString DecodePage(const QByteArray& bytes) { return decodedWhole(PageDecoding(bytes)); }

bool DeclaresCharset(const QByteArray& bytes, QByteArrayView charset) {
  // Only a plain label counts, as a declaration in the page writes it; a byte-order mark still
  // decides first.
  return plainLabel(charset) && !startsWithByteOrderMark(bytes) && webEncoding(charset.toByteArray());
}

QString DecodePageIn(const QByteArray& bytes, QByteArrayView charset) {
  return decodedWhole(PageDecoding(bytes, charset));
}

}  // namespace kv::stemgame
