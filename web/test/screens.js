#!/usr/bin/env node
// Pictures of the browser edition for the gallery (./dev screenshots):
//   node web/test/screens.js SITE_DIR SCREENS_DIR
// writes web-*.png into SCREENS_DIR and appends their section to its README.md.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { start, menu, retype, closeMessage } = require('./driver.js');

const [site, screens] = process.argv.slice(2).map(a => path.resolve(a));
const shots = [];

async function shot(page, name, caption, options = {}) {
  await page.screenshot({ path: path.join(screens, name), ...options });
  shots.push({ name, caption });
}

async function throughIdentity(page, lab) {
  await menu(page, 'ppp', lab);
  await retype(page, 'FioEdit', 'Иванов');
  await retype(page, 'GrEdit', '3-41');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#form-dialog[open] input[name="Edit1"]');
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'fatigue-screens-'));
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const session = await start(site, work, downloads);
  try {
    const page = await session.open(session.base);
    await throughIdentity(page, 'Lab2');
    await shot(page, 'web-lab2-input.png', 'Lab 2 input form ("Исходные данные")');
    await page.keyboard.press('Enter');
    await closeMessage(page);
    await page.waitForSelector('#viewer:not([hidden])');
    await shot(page, 'web-lab2-report.png', 'The Lab 2 report, with "Сохранить отчет" and "Печать"');
    await menu(page, 'gr0', 'gr2');
    await page.waitForSelector('#charts:not([hidden]) canvas');
    const plot = await page.$('#chart-window .u-over');
    const box = await plot.boundingBox();
    // The pointer on a point of the first curve: its read-out.
    const at = await page.evaluate(() => {
      const { plot: u, series } = chartView.plots[0];
      const p = series[0].points[2];
      return { x: u.valToPos(p[0], 'x'), y: u.valToPos(p[1], 'y') };
    });
    await page.mouse.move(box.x + at.x, box.y + at.y);
    await page.waitForSelector('.chart-tip:not([hidden])');
    await shot(page, 'web-lab2-charts.png', 'Lab 2 charts with a point read off');

    await throughIdentity(page, 'N81');
    await shot(page, 'web-lab8-input.png', 'Lab 8 input form: the notebook of cut-out types and their sketches');
    await page.click('#form-dialog button[name="Cancel"]');

    await page.click('#teacher-link');
    await page.waitForSelector('#teacher:not([hidden])');
    await shot(page, 'web-teacher.png', 'The teacher\'s page ("Для преподавателя")');

    const phone = await session.open(session.base);
    await phone.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await phone.reload();
    await phone.waitForSelector('body[data-ready="true"]');
    await throughIdentity(phone, 'Lab2');
    await shot(phone, 'web-phone-lab2-input.png', 'Lab 2 input form on a phone, 360 px wide');
  } finally {
    await session.stop();
    fs.rmSync(work, { recursive: true, force: true });
  }
  const readme = path.join(screens, 'README.md');
  let text = fs.existsSync(readme) ? fs.readFileSync(readme, 'utf8') : '';
  const heading = '## The browser edition';
  if (text.includes(heading)) text = text.slice(0, text.indexOf(heading)).trimEnd() + '\n';
  text += `\n${heading}\n\nMade by \`./dev screenshots\` with headless chromium on the built site (\`./dev web build\`).\n`;
  for (const { name, caption } of shots) text += `\n### ${caption}\n\n![${caption}](${name})\n`;
  fs.writeFileSync(readme, text);
}

main().catch(error => {
  console.error(error);
  process.exit(1);
});
