#!/usr/bin/env node
// Makes small web pages from a seed (nested lists, tables, pre blocks, references, comments and
// the ways a comment ends, a bare "<", attributes, hidden elements, the blocks of the HTML
// rendering rules, xmp and plaintext, titles holding tags, scripts in the old style, MathML
// with annotations, numbered lists, option groups, late charset declarations, NUL bytes, stray
// end tags), has headless Chromium show each page file with scripts off (the title, an empty
// line and the body's innerText, a text field's text as a block) and has the stem game's
// converter read the same files through the test WebPageText.GeneratedPagesGiveTheBrowsersWords;
// tells how many pages give Chromium's words, in order.
//
//   node tools/browser_pages.mjs [--seed N] [--count N] [--program build/tests/test_model]
//                                [--out FOLDER] [--keep FOLDER]
//
// --keep copies the pages that differ, with Chromium's text, into FOLDER (as test data:
// tests/stemgame/pages/generated). Needs playwright-core (npm ci in tests/browser) and
// Chromium at /usr/bin/chromium or $KV_CHROMIUM.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const { chromium } = createRequire(path.join(root, 'tests/browser/package.json'))('playwright-core');

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const seed = Number(args.seed ?? 57);
const count = Number(args.count ?? 400);
const program = path.resolve(args.program ?? path.join(root, 'build/tests/test_model'));

// mulberry32: the same pages for the same seed on every machine.
function generator(s) {
  return () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
let random = generator(seed);
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];
const chance = (p) => random() < p;

const words = ['Igel', 'Laterne', 'basteln', 'Schule', 'Fuchs', 'Eule', 'Bücher', 'Rätsel', 'Straße', 'Käfer',
  'schläft', 'Garten', 'Blume', 'Wiese', 'Regen', 'Sonne', 'Wald', 'Haus', 'Maus', 'fröhlich', 'Äpfel', 'Übung'];
const references = ['&amp;', '&auml;', '&Ouml;', '&szlig;', '&lt;', '&gt;', '&quot;', '&nbsp;', '&#228;', '&#x41;',
  '&euro;', '&ndash;', '&bdquo;', '&ldquo;', '&amp', '&copy', '&uuml', '&lt', '&reg ', '&notit;', '&#252',
  '& ', '&unbekannt;'];
const blanks = () => pick([' ', ' ', '\n', '  ', '\t']);

function sentence() {
  const parts = [];
  for (let k = 1 + below(5); k > 0; --k) {
    let w = pick(words);
    if (chance(0.15)) w = pick(['', 'Ge']) + pick(references) + w;
    parts.push(w);
  }
  let s = parts[0];
  for (const w of parts.slice(1)) {
    const glue = below(16);
    if (glue === 0) s += `<!-- ${pick(words)} -->${blanks()}${w}`;
    else if (glue === 1) s += `${blanks()}<!--${pick(['', ' Bild fehlt ', '\nNotiz\n'])}-->${w}`;
    else if (glue === 2) s += `${blanks()}<b>${w}</b>`;
    else if (glue === 3) s += ` ${pick(['3 < 5', 'a <- b', '12 <= 15', '<'])} ${w}`;
    else if (glue === 4) s += `${blanks()}<a href="x.htm" title="${pick(['Seite 2 > Ende', 'a>b', "it's"])}">${w}</a>`;
    else if (glue === 5) s += `${blanks()}<span ${pick(['hidden', 'hidden=""', 'class="x"'])}>${w}</span>`;
    else if (glue === 6) s += `${blanks()}<img alt='${pick(['Igel > Maus', 'Bild'])}' src=a.png>${w}`;
    // The ways a comment ends, and a dash-blank that does not end it.
    else if (glue === 7) s += `${blanks()}${pick(['<!-->', '<!--->', `<!-- ${pick(words)} --!>`, `<!-- ${pick(words)} -- > ${pick(words)} -->`])}${blanks()}${w}`;
    else if (glue === 8) s += `${pick(['</br>', '</div>', '</span>', '</li>', '</td>', '</table>', '</ul>', '</h2>'])}${w}`;
    else if (glue === 9 && nul) s += `${blanks()}${w.slice(0, 2)}\0${w.slice(2)}`;
    else if (glue === 10) s += `${blanks()}${math()}${pick([' ', '. ', ', '])}${w}`;
    else s += blanks() + w;
  }
  return s;
}

// A formula as an encyclopedia writes it: its TeX source in an annotation a browser hides.
function math() {
  const rows = `<mrow><mn>${below(10)}</mn><mo>+</mo><mi>${pick(['ab', 'xy', 'sin'])}</mi></mrow>`;
  const annotation = pick(['<annotation encoding="application/x-tex">{\\displaystyle Haus\\cdot 1000}</annotation>',
    '<annotation-xml encoding="MathML-Content"><ci>Maus</ci></annotation-xml>', '']);
  return `<math><semantics>${rows}${annotation}</semantics></math>`;
}

function list(depth) {
  const tag = pick(['ul', 'ol', 'ol', 'menu', 'dir']);
  const numbering = tag === 'ol' ? pick(['', ' start="4"', ' reversed', ' reversed start=10', ' start=-2']) : '';
  let s = `<${tag}${numbering}>`;
  for (let k = 1 + below(3); k > 0; --k) {
    s += `<li${chance(0.15) ? ' hidden' : ''}${chance(0.15) ? ` value="${below(20)}"` : ''}>${chance(0.2) ? '<p>' : ''}${sentence()}`;
    if (depth < 2 && chance(0.3)) s += list(depth + 1);
    if (chance(0.5)) s += '</li>';
    s += chance(0.5) ? '\n' : '';
  }
  return s + `</${tag}>`;
}

function table() {
  let s = '<table>';
  for (let r = 1 + below(3); r > 0; --r) {
    s += '<tr>';
    // Text outside the cells goes before the table.
    if (chance(0.1)) s += pick(words) + ' ';
    for (let c = 1 + below(3); c > 0; --c) s += `<td${chance(0.2) ? ' title="a > b"' : ''}>${sentence()}${chance(0.5) ? '</td>' : ''}`;
    if (chance(0.5)) s += '</tr>';
  }
  return s + (chance(0.1) ? ` ${pick(words)}` : '') + '</table>';
}

function block() {
  switch (below(22)) {
    case 0: return list(0);
    case 1: return table();
    case 2: return `<pre>${sentence()}\n  ${sentence()}</pre>`;
    case 3: return `<details${chance(0.3) ? ' open' : ''}><summary>${sentence()}</summary><p>${sentence()}</p></details>`;
    case 4: return `<dialog${chance(0.3) ? ' open' : ''}><p>${sentence()}</p></dialog>`;
    case 5: return `<video src="a.mp4">${sentence()}</video>`;
    case 6: return `<ruby>${pick(words)}<rp>(</rp><rt>${pick(words)}</rt><rp>)</rp></ruby> ${sentence()}`;
    case 7: return `<select>${'<option>' + pick(words)}<option>${pick(words)}</select>${pick(['', ' ', '\n'])}${sentence()}`;
    case 8: return `<div hidden>${sentence()}</div>${sentence()}`;
    case 9: return `<h2>${sentence()}</h2>`;
    case 10: return `<div>${sentence()}<br>${sentence()}</div>`;
    case 11: return `${sentence()}<${pick(['center', 'search', 'hgroup', 'address', 'legend'])}>${sentence()}</${pick(['center', 'search', 'hgroup', 'address', 'legend'])}>${sentence()}`;
    case 12: return `<fieldset><legend>${sentence()}</legend>${sentence()}</fieldset>`;
    case 13: return `<select><optgroup label="${pick(words)}"><option>${pick(words)}<option>${pick(words)}</optgroup><optgroup label=x><option>${pick(words)}</select>${pick(['', ' ', '</p><p>'])}${sentence()}`;
    case 14: return `${sentence()}<xmp>${pick(words)} <b>${pick(words)}</b> &amp; ${pick(words)}</xmp>${sentence()}`;
    case 15: return `${sentence()}<svg width=90 height=40><text x=0 y=15>${pick(words)}</text><text x=0 y=30>${pick(words)}</text></svg>${sentence()}`;
    case 16: return `<p>${sentence()}<script><!-- document.write("<script>${pick(words)}</script>"); --></script>${sentence()}</p>`;
    case 17: return `<p>${sentence()}</p>${pick(['</p>', '</div>', '</li>', '</br>', '</td>', '</h3>', '</select>'])}${sentence()}`;
    case 18: return `<ul><li><p>${sentence()}</p><li><p>${sentence()}</p></ul>`;
    case 19: return `<p>${sentence()} ${math()}. ${sentence()}</p>`;
    case 20: return `<table>${pick(words)} <tr><td>${sentence()}</td></tr></table>`;
    default: return `<p>${sentence()}</p>`;
  }
}

let nul = false;

// A page as bytes: UTF-8, or Windows-1252 declared after a comment longer than the first 1,024
// bytes a browser's prescan reads.
function page() {
  const late = chance(0.1);
  nul = chance(0.1);
  const charset = late ? `<!--${' Kommentar'.repeat(110)} --><meta charset=windows-1252>` : '<meta charset="utf-8">';
  const title = chance(0.15) ? `${pick(words)} <b>${pick(words)}</b> ${pick(words)}` : pick(words);
  let s = `<!doctype html>\n<html><head>${charset}<title>${title}</title></head>\n<body>\n`;
  for (let k = 2 + below(4); k > 0; --k) s += block() + (chance(0.5) ? '\n' : '');
  // Everything after plaintext is text, its end tags too.
  s += chance(0.05) ? `<plaintext>${sentence()}</plaintext>${pick(words)}` : '';
  s += '</body></html>\n';
  return Buffer.from(s, late ? 'latin1' : 'utf8');
}

// The title, an empty line and the body's innerText, in which a text field's text, which the
// field shows, stands as a block of its own (innerText leaves it out).
function shownText() {
  for (const field of document.querySelectorAll('textarea')) {
    const block = document.createElement('div');
    block.textContent = field.value;
    field.replaceWith(block);
  }
  return document.title + '\n\n' + document.body.innerText;
}

const out = args.out ? path.resolve(args.out) : mkdtempSync(path.join(tmpdir(), 'kv-pages-'));
mkdirSync(out, { recursive: true });
const browser = await chromium.launch({ executablePath: process.env.KV_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
const tab = await (await browser.newContext({ javaScriptEnabled: false })).newPage();
for (let n = 1; n <= count; ++n) {
  const name = `seite${seed}-${String(n).padStart(4, '0')}`;
  const file = path.join(out, `${name}.html`);
  writeFileSync(file, page());
  await tab.goto(`file://${file}`);
  writeFileSync(path.join(out, `${name}.browser.txt`), await tab.evaluate(shownText));
}
await browser.close();

let report = '';
try {
  report = execFileSync(program, ['--gtest_filter=WebPageText.GeneratedPagesGiveTheBrowsersWords'],
    { env: { ...process.env, KV_BROWSER_PAGES: out, QT_QPA_PLATFORM: 'offscreen' }, encoding: 'utf8', maxBuffer: 1 << 28 });
} catch (e) {
  report = e.stdout; // the test fails where pages differ
}
const differing = [...report.matchAll(/differs: (\S+)\.html/g)].map((m) => m[1]);
const total = readdirSync(out).filter((f) => f.endsWith('.html')).length;
console.log(`seed ${seed}: ${total - differing.length} of ${total} pages give Chromium's words in order`);
if (differing.length) console.log(`differ: ${differing.join(' ')}`);
if (args.keep) {
  mkdirSync(args.keep, { recursive: true });
  for (const name of differing)
    for (const ext of ['.html', '.browser.txt']) copyFileSync(path.join(out, name + ext), path.join(args.keep, name + ext));
}
if (!args.out) rmSync(out, { recursive: true });
