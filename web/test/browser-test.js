#!/usr/bin/env node
// The browser edition in a real browser: Debian's chromium, headless, driven by
// puppeteer-core over the built site served on a free loopback port. A student's runs
// of Lab 2 and Lab 8 with typed inputs must save the same bytes as the native batch
// runner writes for the same texts; the charts open; the teacher's page makes a
// class's reports and checks a class with one edited report exactly as the batch
// runner does. Any console error or uncaught exception in the page fails the test.
//
//   node web/test/browser-test.js SITE_DIR NATIVE_BATCH
// Exit 77 (skipped) when the site has not been built, unless FATIGUE_WEB_REQUIRED=1.
'use strict';
const assert = require('assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [site, nativeBatch] = process.argv.slice(2).map(a => path.resolve(a));

function skipOrFail(why) {
  if (process.env.FATIGUE_WEB_REQUIRED === '1') {
    console.error(why);
    process.exit(1);
  }
  console.log(`skipped: ${why}`);
  process.exit(77);
}

let driver;
let fflate;
try {
  driver = require('./driver.js');
  fflate = require('fflate');
} catch {
  skipOrFail('the npm packages are missing (./dev web build installs them)');
}
const { CHROMIUM, start, downloaded, menu, retype, closeMessage } = driver;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) skipOrFail(`no built site in ${site} (./dev web build)`);
if (!fs.existsSync(CHROMIUM)) skipOrFail(`${CHROMIUM} is missing`);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'fatigue-web-'));

// The native batch runner in a folder of its own; its result files stay there.
function batch(folder, args) {
  fs.mkdirSync(folder, { recursive: true });
  const run = spawnSync(nativeBatch, args, { cwd: folder, encoding: 'utf8' });
  return { code: run.status, out: run.stdout, err: run.stderr };
}

// Lines of a text as a sorted list: standard output and error of a native run
// interleave by buffering, the page's by the order printed.
const sortedLines = text => text.split('\n').filter(Boolean).sort();

async function main() {
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const session = await start(site, work, downloads);
  try {
    const page = await session.open(session.base);
    await studentRuns(page, downloads);
    await teacherPage(page, downloads);

    // After the first visit the service worker keeps the site: it opens and runs offline.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await defaultRun(page, downloads, 1);
    await page.setOfflineMode(false);

    // The folder opened from disk runs the core in the page.
    const fromDisk = await session.open('file://' + path.join(site, 'index.html'), ' (file://)');
    await defaultRun(fromDisk, downloads, 5);
    assert.deepEqual(session.problems, [], 'the page reported errors');
  } finally {
    await session.stop();
  }
}

async function studentRuns(page, downloads) {
  // The identity dialog, then Lab 2's dialog with typed texts and a warning.
  await menu(page, 'ppp', 'Lab2');
  await retype(page, 'FioEdit', 'Иванов');
  await retype(page, 'GrEdit', '3-41');
  await page.click('#form-dialog button[name="OK"]');
  await retype(page, 'Edit1', '7');
  await retype(page, 'Edit3', '7,5');
  await page.waitForFunction(() => document.getElementById('form-warning').textContent.includes('Error at position: 2'));
  await retype(page, 'Edit3', '75');
  await page.waitForFunction(() => document.getElementById('form-warning').textContent === '');
  await page.select('#form-dialog select[name="ComboBox1"]', '1');
  await page.keyboard.press('Enter'); // Enter is OK
  assert.equal(await closeMessage(page), 'Результаты в файле: Lab2_7.res');
  await page.waitForSelector('#viewer:not([hidden])');
  await page.click('#save-report');
  const lab2 = await downloaded(downloads, 'Lab2_7.res');
  const native2 = path.join(work, 'native2');
  assert.equal(batch(native2, ['2', 'FioEdit=Иванов', 'GrEdit=3-41', 'Edit1=7', 'Edit3=75', 'ComboBox1=#1']).code, 0);
  assert.ok(lab2.equals(fs.readFileSync(path.join(native2, 'Lab2_7.res'))), 'Lab 2: the saved report differs');
  assert.match(await page.$eval('#report', e => e.textContent), /Иванов/);
  await printedWhole(page, lab2);

  // The saved file opened again ("Результат"): shown, and saved back byte for byte.
  await page.click('#Npp summary');
  const saved = path.join(work, 'Lab2_7.res');
  fs.writeFileSync(saved, lab2);
  await (await page.$('#open-file')).uploadFile(saved);
  await page.waitForFunction(() => document.getElementById('viewer-caption').textContent === 'Lab2_7.res');
  await page.click('#save-report');
  assert.ok((await downloaded(downloads, 'Lab2_7.res')).equals(lab2), 'the reopened report differs');

  // Its charts: every chart drawn, each point read as the core formats it.
  await menu(page, 'gr0', 'gr2');
  await page.waitForSelector('#charts:not([hidden]) canvas');
  const data = await page.evaluate(() => chartView.dataText());
  const [header, first] = data.split('\n');
  assert.match(header, /\t/);
  assert.equal(first.split('\t').length, header.split('\t').length);
  // A point read by keyboard alone, its life as the report prints it.
  await page.focus('#chart-window figure.chart');
  await page.keyboard.press('ArrowRight');
  const reading = await page.$eval('#chart-readout', e => e.textContent);
  const life = reading.match(/LgN: (\d+\.\d+)/);
  assert.ok(life, `no life read off: ${reading}`);
  assert.ok(new TextDecoder('windows-1251').decode(lab2).includes(`=${life[1]} `), `${life[1]} is not in the report`);
  await page.click('#save-picture');
  const png = await downloaded(downloads, 'Lab2_charts.png');
  assert.ok(png.subarray(1, 4).toString() === 'PNG', 'the picture is a PNG');

  // A fault ends the run with the core's text; its chart command stays disabled.
  await menu(page, 'ppp', 'Lab3');
  await page.waitForSelector('#form-dialog[open] input[name="FioEdit"]');
  await page.keyboard.press('Enter');
  await retype(page, 'Edit2', '0');
  await page.keyboard.press('Enter');
  assert.equal(await closeMessage(page), 'Floating point division by zero');
  assert.equal(await page.$eval('#gr3', e => e.disabled), true);

  // An editable combo box takes a text of one's own.
  await menu(page, 'ppp', 'Lab6');
  await page.waitForSelector('#form-dialog[open] input[name="FioEdit"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#form-dialog[open] select[name="ComboBox1"]');
  await page.select('#form-dialog select[name="ComboBox1"]', 'other');
  const own = '#form-dialog input[data-own-text-of="ComboBox1"]';
  await page.click(own, { clickCount: 3 });
  await page.type(own, 'Д16АТ');
  await page.keyboard.press('Enter');
  assert.equal(await closeMessage(page), 'Результаты в файле: Lab6_1.res');
  await page.click('#save-report');
  const lab6 = await downloaded(downloads, 'Lab6_1.res');
  const native6 = path.join(work, 'native6');
  assert.equal(batch(native6, ['6', 'FioEdit=Иванов', 'GrEdit=3-41', 'ComboBox1=Д16АТ']).code, 0);
  assert.ok(lab6.equals(fs.readFileSync(path.join(native6, 'Lab6_1.res'))), 'Lab 6: the saved report differs');

  // Escape cancels: nothing is run.
  await menu(page, 'ppp', 'N81');
  await page.waitForSelector('#form-dialog[open] input[name="FioEdit"]');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#form-dialog:not([open])');

  // Lab 8: its notebook, a check button's message, typed texts on two pages.
  await menu(page, 'ppp', 'N81');
  await page.waitForSelector('#form-dialog[open] input[name="FioEdit"]');
  await page.keyboard.press('Enter');
  await retype(page, 'Edit13', '3');
  await retype(page, 'Edit10', '25');
  await page.click('#lab8-tab1');
  await retype(page, 'Edit51', '22');
  await page.select('#form-dialog select[name="ComboBox1"]', '2');
  await page.click('#lab8-tab0');
  await page.click('#form-dialog button[name="Check2"]');
  assert.ok((await closeMessage(page)).length > 0);
  await page.click('#form-dialog button[name="OK"]');
  assert.equal(await closeMessage(page), 'Результаты в файле: Lab8_3.res');
  await page.click('#save-report');
  const lab8 = await downloaded(downloads, 'Lab8_3.res');
  const native8 = path.join(work, 'native8');
  const args8 = ['8', 'FioEdit=Иванов', 'GrEdit=3-41', 'Edit13=3', 'Edit10=25', 'Edit51=22', 'ComboBox1=#2'];
  assert.equal(batch(native8, args8).code, 0);
  assert.ok(lab8.equals(fs.readFileSync(path.join(native8, 'Lab8_3.res'))), 'Lab 8: the saved report differs');
  await menu(page, 'gr0', 'gr8');
  await page.waitForSelector('#charts:not([hidden]) canvas');
}

// The report printed to PDF: every line of it whole on one printed line, inside the
// page (text beyond the page's edge is not read).
async function printedWhole(page, bytes) {
  const pdf = path.join(work, 'printed.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true });
  const squeeze = line => line.trim().replace(/\s+/g, ' ');
  // A4 at pdftotext's 72 dots per inch.
  const text = execFileSync('pdftotext', ['-layout', '-x', '0', '-y', '0', '-W', '595', '-H', '842', pdf, '-']).toString();
  const printed = new Set(text.split('\n').map(squeeze));
  const lines = new TextDecoder('windows-1251').decode(bytes).split('\r\n').map(squeeze).filter(Boolean);
  const missing = lines.filter(line => !printed.has(line));
  assert.deepEqual(missing, [], 'lines not printed whole');
}

// Lab `number` at its initial texts (an identity given), saved and compared.
async function defaultRun(page, downloads, number) {
  const entry = { 1: 'Lab1', 5: 'Lab5' }[number];
  await menu(page, 'ppp', entry);
  await retype(page, 'FioEdit', 'Петров');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#form-dialog[open] input[name="Edit1"]');
  await page.keyboard.press('Enter');
  const file = `Lab${number}_1.res`;
  assert.equal(await closeMessage(page), `Результаты в файле: ${file}`);
  await page.click('#save-report');
  const bytes = await downloaded(downloads, file);
  const native = path.join(work, `native${number}`);
  const run = batch(native, [String(number), 'FioEdit=Петров']);
  assert.equal(run.code, 0);
  assert.ok(bytes.equals(fs.readFileSync(path.join(native, file))), `Lab ${number}: the saved report differs`);
}

async function teacherPage(page, downloads) {
  // A class of three; the native runner writes their reports, one gets an edited figure.
  const cls = path.join(work, 'class');
  fs.mkdirSync(cls);
  const table = path.join(cls, 'class.csv');
  fs.writeFileSync(table, 'FioEdit,GrEdit,Edit1,Edit3\nИванов,3-41,1,60\nПетров,3-41,2,70\nСидорова,3-42,3,80\n');
  const made = batch(path.join(cls, 'made'), ['2', '--table', table]);
  assert.equal(made.code, 0);
  const submitted = path.join(cls, 'submitted');
  fs.mkdirSync(submitted);
  for (const n of [1, 2, 3]) fs.copyFileSync(path.join(cls, 'made', `Lab2_${n}.res`), path.join(submitted, `Lab2_${n}.res`));
  const edited = path.join(submitted, 'Lab2_2.res');
  const bytes = fs.readFileSync(edited);
  const at = bytes.indexOf('LgN');
  const digit = bytes.findIndex((b, i) => i > at && b >= 0x30 && b <= 0x39);
  bytes[digit] = bytes[digit] === 0x39 ? 0x38 : bytes[digit] + 1;
  fs.writeFileSync(edited, bytes);

  await page.click('#teacher-link');
  await page.waitForSelector('#teacher:not([hidden])');
  await page.select('#teacher-lab', '2');
  await (await page.$('#class-table')).uploadFile(table);
  await page.waitForFunction(() => document.getElementById('submitted-count').textContent.includes('class.csv'));

  // Every row's report in one zip, byte for byte the native runner's.
  await page.click('#make-reports');
  const zip = fflate.unzipSync(new Uint8Array(await downloaded(downloads, 'Lab2_reports.zip')));
  for (const n of [1, 2, 3])
    assert.ok(
      Buffer.from(zip[`Lab2_${n}.res`]).equals(fs.readFileSync(path.join(cls, 'made', `Lab2_${n}.res`))),
      `the zip's Lab2_${n}.res differs`,
    );
  assert.deepEqual(sortedLines(Buffer.from(zip['summary.txt']).toString()), sortedLines(made.out + made.err));

  // The check: verdicts and totals as the native runner prints them, and its results table.
  // The handed-in reports as a zip of their folder.
  const archive = path.join(cls, 'submitted.zip');
  const entries = {};
  for (const n of [1, 2, 3]) entries[`submitted/Lab2_${n}.res`] = fs.readFileSync(path.join(submitted, `Lab2_${n}.res`));
  fs.writeFileSync(archive, fflate.zipSync(entries));
  await (await page.$('#submitted-zip')).uploadFile(archive);
  await page.waitForFunction(() => document.getElementById('submitted-count').textContent.includes('файлов: 3'));
  await page.click('#check-reports');
  await page.waitForFunction(() => /отличается/.test(document.getElementById('teacher-output').textContent));
  const shown = await page.$eval('#teacher-output', e => e.textContent);
  const results = path.join(cls, 'results.csv');
  const checked = batch(cls, ['2', '--table', 'class.csv', '--check', 'submitted', '--results', results]);
  assert.equal(checked.code, 1);
  assert.deepEqual(sortedLines(shown), sortedLines(checked.out + checked.err));
  await page.click('#save-results');
  assert.ok((await downloaded(downloads, 'Lab2_results.csv')).equals(fs.readFileSync(results)), 'the results table differs');
}

main().then(
  () => {
    fs.rmSync(work, { recursive: true, force: true });
    console.log('browser test passed');
  },
  error => {
    console.error(error);
    console.error(`(files kept in ${work})`);
    process.exit(1);
  },
);
