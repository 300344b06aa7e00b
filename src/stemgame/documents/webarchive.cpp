// A browser's single-file save of a web page: the MIME message's headers and parts, as far as
// finding the page's part and undoing its transfer encoding takes.
#include "stemgame/documents/webarchive.h"

#include "stemgame/documents/htmlcharset.h"
#include "stemgame/documents/xmlpage.h"

namespace kv::stemgame {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix) {
  if (text.size() < prefix.size()) return false;
  for (qsizetype k = 0; k < prefix.size(); ++k)
    if (lower(text[k]) != lower(prefix[k])) return false;
  return true;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// The headers of a message or a part that matter here.
struct Headers {
  QByteArray contentType;  // as written: "multipart/related; boundary=..."
  QByteArray transferEncoding;
  QByteArray contentId;  // as written: "<name@host>"
  bool any = false;      // a header line was read
};

// The position after the line that starts at `at` (after its LF, or the end).
qsizetype nextLine(QByteArrayView data, qsizetype at) {
  const qsizetype lf = data.indexOf('\n', at);
  return lf < 0 ? data.size() : lf + 1;
}

// The line at `at` without its line end.
QByteArrayView lineAt(QByteArrayView data, qsizetype at) {
  QByteArrayView line = data.sliced(at, nextLine(data, at) - at);
  while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) line.chop(1);
  return line;
}

// Reads the header lines from `at` up to the empty line that ends them (folded lines joined);
// returns the position of the body after that line.
qsizetype readHeaders(QByteArrayView data, qsizetype at, Headers& h) {
  QByteArray* open = nullptr;  // the header a folded line continues
  while (at < data.size()) {
    const QByteArrayView line = lineAt(data, at);
    at = nextLine(data, at);
    if (line.isEmpty()) break;
    if (blank(line.front())) {
      if (open) *open += ' ' + line.trimmed().toByteArray();
      continue;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
      open = nullptr;
      continue;
    }
    h.any = true;
    const QByteArrayView name = line.first(colon).trimmed();
    const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
    open = nullptr;
    if (startsWithNoCase(name, "content-type") && name.size() == 12) {
      h.contentType = value;
      open = &h.contentType;
    } else if (startsWithNoCase(name, "content-transfer-encoding") && name.size() == 25) {
      h.transferEncoding = value;
      open = &h.transferEncoding;
    } else if (startsWithNoCase(name, "content-id") && name.size() == 10) {
      h.contentId = value;
      open = &h.contentId;
    }
  }
  return at;
}

// The media type of a Content-Type value, in small letters: "text/html".
QByteArray mediaType(QByteArrayView contentType) {
  const qsizetype semicolon = contentType.indexOf(';');
  const QByteArrayView type = (semicolon < 0 ? contentType : contentType.first(semicolon)).trimmed();
  QByteArray out;
  for (const char c : type) out += lower(c);
  return out;
}

// A parameter of a Content-Type value ("boundary", "charset"), its quotes taken off. Each
// parameter is looked at once, whatever a header holds.
QByteArray parameter(QByteArrayView contentType, QByteArrayView name) {
  const qsizetype n = contentType.size();
  qsizetype at = contentType.indexOf(';');
  while (at >= 0 && at < n) {
    ++at;
    const qsizetype next = contentType.indexOf(';', at);
    const QByteArrayView field = contentType.sliced(at, (next < 0 ? n : next) - at);
    const qsizetype equals = field.indexOf('=');
    if (equals < 0) {
      at = next;
      continue;
    }
    const QByteArrayView key = field.first(equals).trimmed();
    qsizetype v = at + equals + 1;
    while (v < n && blank(contentType[v])) ++v;
    QByteArray value;
    if (v < n && contentType[v] == '"') {
      // A quoted value may hold ";".
      for (++v; v < n && contentType[v] != '"'; ++v) {
        if (contentType[v] == '\\' && v + 1 < n) ++v;
        value += contentType[v];
      }
      at = contentType.indexOf(';', v);
    } else {
      value = contentType.sliced(v, (next < 0 ? n : next) - v).trimmed().toByteArray();
      at = next;
    }
    if (key.size() == name.size() && startsWithNoCase(key, name)) return value;
  }
  return {};
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

QByteArray fromQuotedPrintable(QByteArrayView body) {
  QByteArray out;
  out.reserve(body.size());
  for (qsizetype k = 0; k < body.size(); ++k) {
    const char c = body[k];
    if (c != '=') {
      out += c;
      continue;
    }
    // A soft line break ("=" at a line's end, blanks between allowed) joins two lines.
    qsizetype e = k + 1;
    while (e < body.size() && blank(body[e])) ++e;
    if (e < body.size() && (body[e] == '\r' || body[e] == '\n')) {
      if (body[e] == '\r' && e + 1 < body.size() && body[e + 1] == '\n') ++e;
      k = e;
      continue;
    }
    const int high = k + 1 < body.size() ? hexValue(body[k + 1]) : -1;
    const int low = k + 2 < body.size() ? hexValue(body[k + 2]) : -1;
    if (high < 0 || low < 0) {
      out += c;  // not an encoded byte: stands as written
      continue;
    }
    out += char(high * 16 + low);
    k += 2;
  }
  return out;
}

// The bytes of a part's body with its transfer encoding undone; nullopt for an encoding not
// known here.
std::optional<QByteArray> decodedBody(QByteArrayView body, QByteArrayView encoding) {
  const QByteArray e = mediaType(encoding);  // small letters, blanks off
  if (e.isEmpty() || e == "7bit" || e == "8bit" || e == "binary") return body.toByteArray();
  if (e == "quoted-printable") return fromQuotedPrintable(body);
  if (e == "base64") return QByteArray::fromBase64(body.toByteArray());
  return std::nullopt;
}

constexpr int kMaxNesting = 4;

// The page of a message or part whose headers are `h` and body `body`.
std::optional<QString> pageOf(const Headers& h, QByteArrayView body, int depth, PageRules* rules) {
  const QByteArray type = mediaType(h.contentType);
  if (type == "text/html" || type == "application/xhtml+xml") {
    const auto bytes = decodedBody(body, h.transferEncoding);
    if (!bytes) return std::nullopt;
    if (type == "application/xhtml+xml") {
      if (rules) *rules = PageRules::Xml;
      return XmlPageText(*bytes);
    }
    return DecodePageIn(*bytes, parameter(h.contentType, "charset"));
  }
  if (!type.startsWith("multipart/") || depth >= kMaxNesting) return std::nullopt;
  const QByteArray boundary = parameter(h.contentType, "boundary");
  if (boundary.isEmpty()) return std::nullopt;
  const QByteArray delimiter = "--" + boundary;
  // The parts lie between lines that begin with the delimiter; the first part is the one
  // after the first such line, and a delimiter followed by "--" ends the last.
  qsizetype at = body.startsWith(delimiter) ? 0 : -1;
  if (at < 0) {
    const qsizetype found = body.indexOf("\n" + delimiter);
    if (found < 0) return std::nullopt;
    at = found + 1;
  }
  // Each part in turn to `visit(headers, body, index)`, until it gives a page.
  const auto eachPart = [&](const auto& visit) -> std::optional<QString> {
    qsizetype index = 0;
    for (qsizetype k = at; k >= 0 && k < body.size(); ++index) {
      if (body.sliced(k + delimiter.size()).startsWith("--")) break;
      const qsizetype start = nextLine(body, k);
      const qsizetype next = body.indexOf("\n" + delimiter, start - 1);
      qsizetype end = next < 0 ? body.size() : next;  // the line end before the delimiter is not the part's
      if (next >= 0 && end > start && body[end - 1] == '\r') --end;
      const QByteArrayView part = body.sliced(start, qMax(start, end) - start);
      Headers ph;
      const qsizetype partBody = readHeaders(part, 0, ph);
      if (auto page = visit(ph, part.sliced(partBody), index)) return page;
      k = next < 0 ? -1 : next + 1;
    }
    return std::nullopt;
  };
  // The root of related parts is the one their `start` names by its Content-ID (RFC 2387),
  // else the first; where the root holds no page, the first part that does is the page. Each
  // part is read into once.
  const QByteArray start = parameter(h.contentType, "start").trimmed();
  qsizetype root = -1;
  if (!start.isEmpty() && type == "multipart/related") {
    if (auto page =
            eachPart([&](const Headers& ph, QByteArrayView partBody, qsizetype index) -> std::optional<QString> {
              if (root >= 0 || ph.contentId != start) return std::nullopt;
              root = index;
              return pageOf(ph, partBody, depth + 1, rules);
            }))
      return page;
  }
  return eachPart([&](const Headers& ph, QByteArrayView partBody, qsizetype index) -> std::optional<QString> {
    if (index == root) return std::nullopt;
    return pageOf(ph, partBody, depth + 1, rules);
  });
}

// Where the headers begin: after blank lines.
qsizetype headersStart(QByteArrayView data) {
  qsizetype at = 0;
  while (at < data.size() && (data[at] == '\r' || data[at] == '\n' || blank(data[at]))) ++at;
  return at;
}

}  // namespace

bool LooksLikeWebArchive(QByteArrayView data) {
  Headers h;
  readHeaders(data.first(qMin<qsizetype>(data.size(), 64 * 1024)), headersStart(data), h);
  return mediaType(h.contentType) == "multipart/related";
}

std::optional<QString> WebArchivePage(const QByteArray& archive, PageRules* rules) {
  if (rules) *rules = PageRules::Html;
  Headers h;
  const qsizetype body = readHeaders(archive, headersStart(archive), h);
  if (!h.any) return std::nullopt;
  return pageOf(h, QByteArrayView(archive).sliced(body), 0, rules);
}

}  // namespace kv::stemgame
