#!/bin/sh
# Writes NAME.browser.txt for each page given: the page's title, an empty line and the text a
# browser shows of its body (innerText), as Chromium lays the page out. The word-split tests
# compare the converter's words with these.
set -eu
for page in "$@"; do
  tmp=$(mktemp -d)
  cp "$page" "$tmp/page.html"
  # Runs last, when the whole body is parsed; puts the shown text where --dump-dom prints it.
  cat >>"$tmp/page.html" <<'JS'
<script>
  var shown = document.title + "\n\n" + document.body.innerText;
  document.documentElement.innerHTML = "<body><pre id=kvshown></pre></body>";
  document.getElementById("kvshown").textContent = shown;
</script>
JS
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --user-data-dir="$tmp/profile" --dump-dom "file://$tmp/page.html" 2>/dev/null |
    python3 -c 'import html, re, sys; d = sys.stdin.read(); m = re.search(r"<pre id=\"kvshown\">(.*)</pre>", d, re.S); sys.stdout.write(html.unescape(m.group(1)))' \
    >"${page%.html}.browser.txt"
  rm -rf "$tmp"
done
