#!/usr/bin/env node
// Makes small web pages from a seed (nested lists, tables, pre blocks, references, comments,
// a bare "<", attributes, hidden elements), has headless Chromium show each with scripts off
// (the title, an empty line and the body's innerText) and has the stem game's converter read
// them through the test HtmlToText.GeneratedPagesGiveTheBrowsersWords; tells how many pages
// give Chromium's words, in order.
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
    const glue = below(12);
    if (glue === 0) s += `<!-- ${pick(words)} -->${blanks()}${w}`;
    else if (glue === 1) s += `${blanks()}<!--${pick(['', ' Bild fehlt ', '\nNotiz\n'])}-->${w}`;
    else if (glue === 2) s += `${blanks()}<b>${w}</b>`;
    else if (glue === 3) s += ` ${pick(['3 < 5', 'a <- b', '12 <= 15', '<'])} ${w}`;
    else if (glue === 4) s += `${blanks()}<a href="x.htm" title="${pick(['Seite 2 > Ende', 'a>b', "it's"])}">${w}</a>`;
    else if (glue === 5) s += `${blanks()}<span ${pick(['hidden', 'hidden=""', 'class="x"'])}>${w}</span>`;
    else if (glue === 6) s += `${blanks()}<img alt='${pick(['Igel > Maus', 'Bild'])}' src=a.png>${w}`;
    else s += blanks() + w;
  }
  return s;
}

function list(depth) {
  const tag = pick(['ul', 'ol']);
  let s = `<${tag}>`;
  for (let k = 1 + below(3); k > 0; --k) {
    s += `<li${chance(0.15) ? ' hidden' : ''}>${sentence()}`;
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
    for (let c = 1 + below(3); c > 0; --c) s += `<td${chance(0.2) ? ' title="a > b"' : ''}>${sentence()}${chance(0.5) ? '</td>' : ''}`;
    if (chance(0.5)) s += '</tr>';
  }
  return s + '</table>';
}

function block() {
  switch (below(12)) {
    case 0: return list(0);
    case 1: return table();
    case 2: return `<pre>${sentence()}\n  ${sentence()}</pre>`;
    case 3: return `<details${chance(0.3) ? ' open' : ''}><summary>${sentence()}</summary><p>${sentence()}</p></details>`;
    case 4: return `<dialog${chance(0.3) ? ' open' : ''}><p>${sentence()}</p></dialog>`;
    case 5: return `<video src="a.mp4">${sentence()}</video>`;
    case 6: return `<ruby>${pick(words)}<rp>(</rp><rt>${pick(words)}</rt><rp>)</rp></ruby> ${sentence()}`;
    case 7: return `<select>${'<option>' + pick(words)}<option>${pick(words)}</select>${blanks().trim()}${sentence()}`;
    case 8: return `<div hidden>${sentence()}</div>${sentence()}`;
    case 9: return `<h2>${sentence()}</h2>`;
    case 10: return `<div>${sentence()}<br>${sentence()}</div>`;
    default: return `<p>${sentence()}</p>`;
  }
}

function page() {
  let s = '<!doctype html>\n<html><head><meta charset="utf-8"><title>' + pick(words) + '</title></head>\n<body>\n';
  for (let k = 2 + below(4); k > 0; --k) s += block() + (chance(0.5) ? '\n' : '');
  return s + '</body></html>\n';
}

const out = args.out ? path.resolve(args.out) : mkdtempSync(path.join(tmpdir(), 'kv-pages-'));
mkdirSync(out, { recursive: true });
const browser = await chromium.launch({ executablePath: process.env.KV_CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
const tab = await (await browser.newContext({ javaScriptEnabled: false })).newPage();
for (let n = 1; n <= count; ++n) {
  const name = `seite${seed}-${String(n).padStart(4, '0')}`;
  const html = page();
  writeFileSync(path.join(out, `${name}.html`), html);
  await tab.setContent(html);
  writeFileSync(path.join(out, `${name}.browser.txt`), await tab.evaluate(() => document.title + '\n\n' + document.body.innerText));
}
await browser.close();

let report = '';
try {
  report = execFileSync(program, ['--gtest_filter=HtmlToText.GeneratedPagesGiveTheBrowsersWords'],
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
