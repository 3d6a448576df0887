// What the browser test and the screenshots share: the browser started on the served
// site, and the steps a student takes on the page.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const CHROMIUM = process.env.FATIGUE_CHROMIUM || '/usr/bin/chromium';
const STEP_TIMEOUT = 30000;

// Debian's chromium, headless, with a fresh profile in `work`, and the site served on
// a free loopback port. Downloads go to `downloads`.
async function start(site, work, downloads) {
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = [
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--lang=ru-RU', // the browser's own texts (a file field's button) in Russian, as a student's
    `--user-data-dir=${path.join(work, 'profile')}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 60000 });
  const problems = [];
  // A page on `url` that records its console errors and uncaught exceptions.
  const open = async (url, label = '') => {
    const page = await browser.newPage();
    page.setDefaultTimeout(STEP_TIMEOUT);
    page.on('console', message => {
      if (message.type() === 'error') problems.push(`console${label}: ${message.text()}`);
    });
    page.on('pageerror', error => problems.push(`page error${label}: ${error.message}`));
    const cdp = await page.createCDPSession();
    await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    return page;
  };
  const stop = async () => {
    await browser.close();
    server.close();
  };
  return { base, open, problems, stop };
}

// Waits for a finished download of that name and returns its bytes.
async function downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let waited = 0; waited < STEP_TIMEOUT; waited += 100) {
    if (fs.existsSync(file)) {
      const size = fs.statSync(file).size;
      await new Promise(r => setTimeout(r, 100));
      if (fs.statSync(file).size === size) {
        const bytes = fs.readFileSync(file);
        fs.unlinkSync(file);
        return bytes;
      }
    } else await new Promise(r => setTimeout(r, 100));
  }
  throw new Error(`no download ${name}`);
}

async function menu(page, menuId, itemId) {
  await page.click(`#${menuId} summary`);
  await page.click(`#${itemId}`);
}

// Replaces a field's text by typing, key by key, as a student does.
async function retype(page, name, text) {
  const selector = `#form-dialog[open] input[name="${name}"]`;
  await page.waitForSelector(selector);
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
}

async function closeMessage(page) {
  await page.waitForSelector('#message-dialog[open]');
  const text = await page.$eval('#message-text', e => e.textContent);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#message-dialog:not([open])');
  return text;
}

module.exports = { CHROMIUM, start, downloaded, menu, retype, closeMessage };
