// The exported page in headless Chromium: tiles follow the mouse, fixed things stay, the picture
// is found, umlauts show. The pages are made by the C++ side of the test (browser_test.cpp), which
// passes their folder in KV_PAGE_DIR.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pageDir = process.env.KV_PAGE_DIR;
let context;
let profile;

before(async () => {
  assert.ok(pageDir, 'KV_PAGE_DIR names the folder of the exported pages');
  // A fresh profile for every run: playwright hands it to Chromium as --user-data-dir.
  profile = mkdtempSync(path.join(tmpdir(), 'kv-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.KV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 900, height: 600 },
  });
});

after(async () => {
  await context?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(name) {
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(pageDir, name)).href);
  return page;
}

async function box(page, id) {
  const b = await page.locator(`#${id}`).boundingBox();
  assert.ok(b, `#${id} is on the page`);
  return b;
}

// Presses the mouse in the middle of the element, moves it by (dx, dy) in steps, lets go.
async function drag(page, id, dx, dy) {
  const b = await box(page, id);
  const x = b.x + b.width / 2;
  const y = b.y + b.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2, { steps: 4 });
  await page.mouse.move(x + dx, y + dy, { steps: 4 });
  await page.mouse.up();
}

test('a tile dragged with the mouse moves by the distance dragged', async () => {
  const page = await open('beweglich.html');
  const before = await box(page, 'Word1');
  await drag(page, 'Word1', 137, 61);
  const after = await box(page, 'Word1');
  assert.ok(Math.abs(after.x - before.x - 137) <= 1, `moved ${after.x - before.x} across`);
  assert.ok(Math.abs(after.y - before.y - 61) <= 1, `moved ${after.y - before.y} down`);
  // A second drag starts where the first one left it.
  await drag(page, 'Word1', -40, 25);
  const again = await box(page, 'Word1');
  assert.ok(Math.abs(again.x - after.x + 40) <= 1);
  assert.ok(Math.abs(again.y - after.y - 25) <= 1);
  assert.equal(await page.locator('#Word1').evaluate((e) => getComputedStyle(e).cursor), 'pointer');
  await page.close();
});

test('a picture not marked movable stays where it is', async () => {
  const page = await open('beweglich.html');
  const before = await box(page, 'BGPIC');
  await drag(page, 'BGPIC', 90, 40);
  const after = await box(page, 'BGPIC');
  assert.deepEqual([after.x, after.y], [before.x, before.y]);
  await page.close();
});

test('tiles of a page made with fixed tiles stay', async () => {
  const page = await open('Seiten/fest.html');
  const before = await box(page, 'Word1');
  await drag(page, 'Word1', 120, 50);
  const after = await box(page, 'Word1');
  assert.deepEqual([after.x, after.y], [before.x, before.y]);
  await page.close();
});

test('the background picture is found, by its whole path and by its name beside the page', async () => {
  for (const name of ['beweglich.html', 'Seiten/fest.html']) {
    const page = await open(name);
    const size = await page.locator('#BGPIC img').evaluate((img) => [img.complete, img.naturalWidth, img.naturalHeight]);
    assert.deepEqual(size, [true, 240, 160], `${name}: the picture loaded`);
    await page.close();
  }
});

test('umlauts show as themselves, and markup in a caption as text', async () => {
  const page = await open('beweglich.html');
  assert.equal((await page.locator('#Word2').innerText()).trim(), 'Ähre');
  assert.equal((await page.locator('#Word3').innerText()).trim(), 'Bäcker<&>');
  assert.equal(await page.title(), 'Wörter zum Schieben');
  if (process.env.KV_SCREENSHOT) {
    await drag(page, 'Word1', 60, 200);
    await page.screenshot({ path: process.env.KV_SCREENSHOT });
  }
  await page.close();
});
