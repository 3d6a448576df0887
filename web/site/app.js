// The page of the browser edition: menus, dialogs, the report viewer, the charts and
// the teacher's page. Every form, report, chart and verdict comes from the core
// (core-client.js); this file only draws what the core gives and passes on what the
// user types.
'use strict';

const core = new CoreClient();
const PROGRAM_TITLE = document.title;
const $ = id => document.getElementById(id);

let labTable = [];
const ranLabs = new Set(); // labs run on this page: their chart commands are enabled

// ---- messages ------------------------------------------------------------------

// The program's message boxes: a title, a text and a single OK.
function showMessage(title, text) {
  const dialog = $('message-dialog');
  $('message-title').textContent = title;
  $('message-text').textContent = text;
  return new Promise(resolve => {
    dialog.addEventListener('close', () => resolve(), { once: true });
    dialog.showModal();
    dialog.querySelector('button').focus();
  });
}

const showError = text => showMessage(PROGRAM_TITLE, text);

// A core answer carrying an error is shown as the standard error box would.
async function coreCall(fn, ...args) {
  const answer = await core.call(fn, ...args);
  if (answer && answer.error) {
    await showError(answer.error);
    return null;
  }
  return answer;
}

// ---- panes ---------------------------------------------------------------------

function showPane(id) {
  for (const pane of document.querySelectorAll('main > .pane')) pane.hidden = pane.id !== id;
  for (const menu of document.querySelectorAll('#menubar details')) menu.open = false;
}

// ---- the menus -----------------------------------------------------------------

function menuButton(id, caption, onClick) {
  const button = document.createElement('button');
  button.type = 'button';
  button.id = id;
  button.textContent = caption;
  button.addEventListener('click', onClick);
  return button;
}

function buildMenus() {
  const runItems = $('run-items');
  const chartItems = $('chart-items');
  for (const entry of labTable) {
    runItems.appendChild(menuButton(entry.runItem, entry.runCaption, () => runLab(entry.number)));
    const chart = menuButton(entry.chartItem, entry.chartCaption, () => showCharts(entry.number));
    chart.disabled = true; // nothing to draw before a run
    chartItems.appendChild(chart);
    const option = document.createElement('option');
    option.value = entry.number;
    option.textContent = entry.runCaption;
    $('teacher-lab').appendChild(option);
  }
  // One menu open at a time; Escape closes it and gives the focus back to its title.
  for (const menu of document.querySelectorAll('#menubar details')) {
    menu.addEventListener('toggle', () => {
      if (!menu.open) return;
      for (const other of document.querySelectorAll('#menubar details')) if (other !== menu) other.open = false;
    });
    menu.addEventListener('keydown', event => {
      if (event.key === 'Escape' && menu.open) {
        menu.open = false;
        menu.querySelector('summary').focus();
      }
    });
  }
  document.addEventListener('click', event => {
    if (!event.target.closest('#menubar')) for (const m of document.querySelectorAll('#menubar details')) m.open = false;
  });
  $('Open2').addEventListener('click', () => {
    showPane(currentPane());
    $('open-file').click();
  });
  $('open-file').addEventListener('change', openResultFile);
  $('Method').addEventListener('click', () => showHelp(0));
  $('pp5').addEventListener('click', () => {
    for (const m of document.querySelectorAll('#menubar details')) m.open = false;
    $('about-dialog').showModal();
  });
}

function currentPane() {
  const shown = document.querySelector('main > .pane:not([hidden])');
  return shown ? shown.id : 'start';
}

// ---- dialogs from the form model ---------------------------------------------------

// Shows dialog `number` (0: the identity dialog) modally; resolves true for OK.
async function showForm(number) {
  const model = await coreCall('fl_activate', number);
  if (!model) return false;
  const dialog = $('form-dialog');
  $('form-caption').textContent = model.caption;
  $('form-warning').textContent = '';
  const fields = $('form-fields');
  fields.replaceChildren(number === 8 ? lab8Fields(model) : plainFields(model, number));
  fields.className = number === 0 ? 'identity' : 'lab lab' + number;
  bindFields(fields, number);

  return new Promise(resolve => {
    const form = $('form-body');
    const cancelButton = form.querySelector('button[name="Cancel"]');
    const finish = ok => {
      form.removeEventListener('submit', onSubmit);
      cancelButton.removeEventListener('click', onCancel);
      dialog.removeEventListener('cancel', onEscape);
      dialog.removeEventListener('keydown', onHelp);
      dialog.close();
      resolve(ok);
    };
    const onSubmit = event => {
      event.preventDefault();
      finish(true);
    };
    const onCancel = () => {
      core.call('fl_cancel', number);
      finish(false);
    };
    const onEscape = event => {
      event.preventDefault();
      onCancel();
    };
    // F1 opens the lab's method page beside the dialog, as in the desktop program.
    const onHelp = event => {
      if (event.key !== 'F1') return;
      event.preventDefault();
      window.open(number ? `method/lab${number}.html` : 'method/index.html', '_blank', 'noopener');
    };
    form.addEventListener('submit', onSubmit);
    cancelButton.addEventListener('click', onCancel);
    dialog.addEventListener('cancel', onEscape);
    dialog.addEventListener('keydown', onHelp);
    dialog.showModal();
    const first = fields.querySelector('input, select');
    if (first) first.focus();
  });
}

function fieldId(number, name) {
  return 'f' + number + '-' + name;
}

const OTHER_TEXT = 'другое значение';

// One control as an element named after the form model's control. An editable combo
// box is its list with one more choice, a text of one's own, typed beside it.
function controlElement(number, control) {
  let element;
  if (control.kind === 'combo') {
    element = document.createElement('select');
    control.items.forEach((item, i) => {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = item;
      element.appendChild(option);
    });
    element.selectedIndex = control.index;
    if (control.editable) {
      const other = document.createElement('option');
      other.value = 'other';
      other.textContent = `(${OTHER_TEXT})`;
      element.appendChild(other);
      const own = document.createElement('input');
      own.type = 'text';
      own.id = fieldId(number, control.name) + '-text';
      own.dataset.ownTextOf = control.name;
      own.value = control.text;
      own.hidden = control.index >= 0;
      const ownLabel = document.createElement('label');
      ownLabel.htmlFor = own.id;
      ownLabel.className = 'visually-hidden';
      ownLabel.textContent = `${control.label}: ${OTHER_TEXT}`;
      if (control.index < 0) element.value = 'other';
      element.name = control.name;
      element.id = fieldId(number, control.name);
      const wrap = document.createElement('span');
      wrap.className = 'editable-combo';
      wrap.append(element, ownLabel, own);
      return wrap;
    }
  } else {
    element = document.createElement('input');
    element.type = 'text';
    element.value = control.text;
    element.autocomplete = 'off';
    element.spellcheck = false;
    if (control.kind !== 'text') element.inputMode = 'decimal';
    element.dataset.kind = control.kind;
  }
  element.name = control.name;
  element.id = fieldId(number, control.name);
  if (control.width) element.style.setProperty('--designed-width', control.width + 'px');
  return element;
}

function labelElement(number, control, text) {
  const label = document.createElement('label');
  label.htmlFor = fieldId(number, control.name);
  label.textContent = text === undefined ? control.label : text;
  return label;
}

// The controls in their rows and columns, each label where the model places it.
function plainFields(model, number) {
  const wrap = document.createElement('div');
  wrap.className = 'columns';
  let column = null;
  const controls = model.controls;
  for (let i = 0; i < controls.length; i++) {
    const c = controls[i];
    if (!column || c.newColumn) {
      column = document.createElement('div');
      column.className = 'column';
      wrap.appendChild(column);
    }
    const row = document.createElement('div');
    row.className = 'row place-' + c.place + (c.kind === 'combo' ? ' combo' : '');
    if (c.place === 'between' || c.place === 'abovePair') {
      const second = controls[i + 1];
      const shared = labelElement(number, c);
      const secondLabel = labelElement(number, second, second.label);
      secondLabel.className = 'visually-hidden';
      if (c.place === 'between') row.append(controlElement(number, c), shared, secondLabel, controlElement(number, second));
      else {
        const pair = document.createElement('div');
        pair.className = 'pair';
        pair.append(controlElement(number, c), secondLabel, controlElement(number, second));
        row.append(shared, pair);
      }
      i++;
    } else {
      row.append(labelElement(number, c), controlElement(number, c));
    }
    column.appendChild(row);
  }
  return wrap;
}

// Lab 8's dialog: the notebook of cut-out types with their sketches and check
// buttons, and beside it the variant, the stresses and the material.
function lab8Fields(model) {
  const byName = new Map(model.controls.map(c => [c.name, c]));
  const placed = new Set();
  const info = model.lab8;
  const wrap = document.createElement('div');
  wrap.className = 'lab8';

  const group = document.createElement('fieldset');
  group.className = 'cutouts';
  const legend = document.createElement('legend');
  legend.textContent = info.cutoutGroup.trim();
  group.appendChild(legend);
  const tabs = document.createElement('div');
  tabs.className = 'tabs';
  tabs.setAttribute('role', 'tablist');
  group.appendChild(tabs);
  const pages = info.pages.map((page, p) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.id = 'lab8-tab' + p;
    tab.setAttribute('role', 'tab');
    tab.textContent = page.title;
    tabs.appendChild(tab);
    const panel = document.createElement('div');
    panel.className = 'page';
    panel.id = 'lab8-page' + p;
    panel.setAttribute('role', 'tabpanel');
    panel.setAttribute('aria-labelledby', tab.id);
    tab.setAttribute('aria-controls', panel.id);
    for (const type of page.types) {
      const block = info.blocks[type - 1];
      const box = document.createElement('section');
      box.className = 'block';
      box.setAttribute('aria-label', block.caption);
      const caption = document.createElement('h3');
      caption.textContent = block.caption;
      box.appendChild(caption);
      const body = document.createElement('div');
      body.className = 'block-body';
      body.appendChild(cutoutSketch(block.sketch));
      const list = document.createElement('div');
      list.className = 'block-fields';
      for (const name of block.fields) {
        const c = byName.get(name);
        placed.add(name);
        const row = document.createElement('div');
        row.className = 'row place-left';
        row.append(labelElement(8, c), controlElement(8, c));
        list.appendChild(row);
      }
      if (block.check) {
        const check = document.createElement('button');
        check.type = 'button';
        check.name = 'Check' + type;
        check.textContent = info.checkButton;
        check.addEventListener('click', async () => {
          const answer = await coreCall('fl_lab8_check', type);
          if (answer) await showMessage('Information', answer.message);
          check.focus();
        });
        list.appendChild(check);
      }
      body.appendChild(list);
      box.appendChild(body);
      panel.appendChild(box);
    }
    group.appendChild(panel);
    return { tab, panel };
  });
  const choose = p => {
    pages.forEach((page, i) => {
      page.tab.setAttribute('aria-selected', String(i === p));
      page.tab.tabIndex = i === p ? 0 : -1;
      page.panel.hidden = i !== p;
    });
  };
  pages.forEach((page, p) => {
    page.tab.addEventListener('click', () => choose(p));
    page.tab.addEventListener('keydown', event => {
      const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
      if (!step) return;
      const next = (p + step + pages.length) % pages.length;
      choose(next);
      pages[next].tab.focus();
    });
  });
  choose(0);
  wrap.appendChild(group);

  // The column beside the notebook: every control not in a block, in the model's order.
  const column = document.createElement('div');
  column.className = 'side';
  const stressNames = new Map(info.stress.map(s => [s.edit, s]));
  let stressGroup = null;
  for (const c of model.controls) {
    if (placed.has(c.name)) continue;
    const row = document.createElement('div');
    const stress = stressNames.get(c.name);
    if (stress) {
      if (!stressGroup) {
        stressGroup = document.createElement('fieldset');
        const l = document.createElement('legend');
        l.textContent = info.stressGroup.trim();
        stressGroup.appendChild(l);
        column.appendChild(stressGroup);
      }
      row.className = 'row place-left';
      const label = labelElement(8, c, '');
      const letter = document.createElement('span');
      letter.className = 'symbol';
      letter.textContent = stress.letter;
      const index = document.createElement('sub');
      index.textContent = stress.index;
      label.append(letter, index, stress.unit);
      row.append(label, controlElement(8, c));
      stressGroup.appendChild(row);
    } else {
      row.className = 'row place-' + c.place + (c.kind === 'combo' ? ' combo' : '');
      row.append(labelElement(8, c), controlElement(8, c));
      column.appendChild(row);
    }
  }
  wrap.appendChild(column);
  return wrap;
}

// Lab 8's sketch of a cut-out type, drawn as SVG from the core's drawing items.
function cutoutSketch(sketch) {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('class', 'sketch');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('viewBox', `0 0 ${sketch.size} ${sketch.size}`);
  const add = (tag, attrs, text) => {
    const el = document.createElementNS(ns, tag);
    for (const [key, value] of Object.entries(attrs)) el.setAttribute(key, value);
    if (text !== undefined) el.textContent = text;
    svg.appendChild(el);
  };
  add('rect', { width: sketch.size, height: sketch.size, fill: '#fff' });
  const dashes = { solid: null, dashed: '4 2', dashDotted: '4 2 1 2' };
  for (const item of sketch.items) {
    const [a, b] = item.points;
    const paint = {
      stroke: '#000',
      'stroke-width': 1,
      fill: item.fillGray < 0 ? 'none' : `rgb(${item.fillGray},${item.fillGray},${item.fillGray})`,
    };
    if (dashes[item.stroke]) paint['stroke-dasharray'] = dashes[item.stroke];
    const box = () => ({ x: Math.min(a[0], b[0]), y: Math.min(a[1], b[1]), width: Math.abs(b[0] - a[0]), height: Math.abs(b[1] - a[1]) });
    switch (item.kind) {
      case 'line':
        add('line', { x1: a[0], y1: a[1], x2: b[0], y2: b[1], ...paint });
        break;
      case 'rect':
        add('rect', { ...box(), ...paint });
        break;
      case 'roundedRect':
        add('rect', { ...box(), rx: item.radius, ry: item.radius, ...paint });
        break;
      case 'ellipse':
        add('ellipse', { cx: (a[0] + b[0]) / 2, cy: (a[1] + b[1]) / 2, rx: Math.abs(b[0] - a[0]) / 2, ry: Math.abs(b[1] - a[1]) / 2, ...paint });
        break;
      case 'polygon':
        add('polygon', { points: item.points.map(p => p.join(',')).join(' '), ...paint });
        break;
      case 'text':
        add('text', { x: a[0], y: a[1], 'font-family': 'Arial, "Liberation Sans", sans-serif', 'font-size': sketch.fontSize }, item.text);
        break;
    }
  }
  return svg;
}

// Every keystroke goes through the core, which parses and stores as the desktop's
// field does; its warning is shown at once, beside the field's name.
function bindFields(container, number) {
  const warning = $('form-warning');
  for (const element of container.querySelectorAll('input, select')) {
    if (element.tagName === 'SELECT') {
      const own = container.querySelector(`input[data-own-text-of="${element.name}"]`);
      element.addEventListener('change', () => {
        if (own) own.hidden = element.value !== 'other';
        if (own && element.value === 'other') {
          core.call('fl_set_text', number, element.name, own.value);
          own.focus();
        } else core.call('fl_select', number, element.name, element.selectedIndex);
      });
      continue;
    }
    const name = element.dataset.ownTextOf || element.name;
    element.addEventListener('input', async () => {
      const answer = await core.call('fl_set_text', number, name, element.value);
      const text = answer.warning || answer.refused || answer.error || '';
      element.setAttribute('aria-invalid', text ? 'true' : 'false');
      const label = container.querySelector(`label[for="${element.id}"]`);
      const shown = label ? label.textContent.trim() : name;
      warning.textContent = text ? `${shown}: ${text}` : '';
    });
  }
}

// ---- the lab-run sequence ------------------------------------------------------------

let running = false;

async function runLab(number) {
  if (running) return;
  running = true;
  showPane(currentPane());
  try {
    if (!(await showForm(0))) return;
    if (!(await showForm(number))) return;
    const outcome = await coreCall('fl_run', number);
    if (!outcome) return;
    if (outcome.status !== 'written') {
      // A fault ends the run with the core's text, as the error box does.
      if (outcome.status !== 'cancelled') await showError(outcome.message);
      return;
    }
    await showMessage('Information', 'Результаты в файле: ' + outcome.file);
    ranLabs.add(number);
    const entry = labTable.find(e => e.number === number);
    $(entry.chartItem).disabled = false;
    showReport(outcome.file, base64Bytes(outcome.report));
  } finally {
    running = false;
  }
}

function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// ---- the viewer ------------------------------------------------------------------

let shownReport = null; // { name, bytes }

function showReport(name, bytes) {
  shownReport = { name, bytes };
  const text = new TextDecoder('windows-1251').decode(bytes).replace(/\r\n/g, '\n');
  const view = $('report');
  view.textContent = text;
  // The print style fits the longest line on the page's width.
  const longest = text.split('\n').reduce((n, line) => Math.max(n, line.trimEnd().length), 1);
  view.style.setProperty('--columns', longest);
  $('viewer-caption').textContent = name;
  showPane('viewer');
  view.focus();
}

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function openResultFile(event) {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  try {
    showReport(file.name, new Uint8Array(await file.arrayBuffer()));
  } catch (e) {
    await showError(`${file.name}: ${e.message}`);
  }
}

// ---- charts ----------------------------------------------------------------------

let chartView = null;

async function showCharts(number) {
  if (!ranLabs.has(number)) return;
  const window_ = await coreCall('fl_charts', number);
  if (!window_) return;
  showPane('charts');
  if (chartView) chartView.destroy();
  chartView = new ChartWindowView($('chart-window'), window_, $('chart-readout'));
  $('charts-caption').textContent = 'Графики — ' + labTable.find(e => e.number === number).runCaption;
  chartView.number = number;
  $('close-charts').focus();
}

// ---- help ------------------------------------------------------------------------

function showHelp(lab) {
  const page = lab ? `method/lab${lab}.html` : 'method/index.html';
  $('help-frame').src = page;
  $('help-new-window').href = page;
  showPane('help');
}

// ---- the teacher's page -------------------------------------------------------------

const teacher = { table: null, submitted: null, folder: 'submitted', results: null };

// A name the batch runner may take as a plain file name in its own folder.
function plainName(name, fallback) {
  const base = String(name).split(/[\\/]/).pop().replace(/[\x00-\x1f]/g, '_');
  return base && base !== '.' && base !== '..' ? base : fallback;
}

async function takeTeacherFiles(files) {
  const reports = {};
  for (const file of files) {
    const name = file.name.toLowerCase();
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (name.endsWith('.csv')) teacher.table = { name: plainName(file.name, 'class.csv'), bytes };
    else if (name.endsWith('.zip')) {
      try {
        for (const [path, entry] of Object.entries(fflate.unzipSync(bytes)))
          if (!path.endsWith('/')) reports[plainName(path, 'report.res')] = entry;
      } catch (e) {
        await showError(`${file.name}: ${e.message}`);
      }
      teacher.folder = plainName(file.name.replace(/\.zip$/i, ''), 'submitted');
    } else {
      reports[plainName(file.name, 'report.res')] = bytes;
      if (file.webkitRelativePath) teacher.folder = plainName(file.webkitRelativePath.split('/')[0], 'submitted');
    }
  }
  if (Object.keys(reports).length) teacher.submitted = reports;
  showTeacherState();
}

function showTeacherState() {
  const count = teacher.submitted ? Object.keys(teacher.submitted).length : 0;
  $('submitted-count').textContent =
    (teacher.table ? `Таблица класса: ${teacher.table.name}. ` : 'Таблица класса не выбрана. ') +
    (count ? `Сданных файлов: ${count} (папка ${teacher.folder}).` : 'Сданные отчеты не выбраны.');
}

// Files dropped on the page, folders included.
async function droppedFiles(event) {
  const files = [];
  const walk = async entry => {
    if (entry.isFile) files.push(await new Promise((ok, fail) => entry.file(ok, fail)));
    else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((ok, fail) => reader.readEntries(ok, fail));
        if (!batch.length) break;
        for (const child of batch) await walk(child);
      }
      teacher.folder = plainName(entry.name, 'submitted');
    }
  };
  const entries = [...event.dataTransfer.items].map(item => item.webkitGetAsEntry && item.webkitGetAsEntry());
  if (entries.every(Boolean)) for (const entry of entries) await walk(entry);
  else files.push(...event.dataTransfer.files);
  return files;
}

function teacherOutput(text) {
  $('teacher-output').textContent = text;
}

async function makeReports() {
  if (!teacher.table) return showError('Выберите таблицу класса (CSV).');
  const lab = $('teacher-lab').value;
  teacherOutput('…');
  const answer = await core.batch({ [teacher.table.name]: teacher.table.bytes }, [lab, '--table', teacher.table.name]);
  if (answer.error) return showError(answer.error);
  teacherOutput(answer.text);
  const files = answer.files;
  if (!Object.keys(files).length) return;
  files['summary.txt'] = new TextEncoder().encode(answer.text);
  download(`Lab${lab}_reports.zip`, fflate.zipSync(files), 'application/zip');
}

async function checkReports() {
  if (!teacher.table) return showError('Выберите таблицу класса (CSV).');
  if (!teacher.submitted) return showError('Выберите папку или архив сданных отчетов.');
  const lab = $('teacher-lab').value;
  const files = { [teacher.table.name]: teacher.table.bytes };
  for (const [name, bytes] of Object.entries(teacher.submitted)) files[teacher.folder + '/' + name] = bytes;
  teacherOutput('…');
  const results = 'results.csv' === teacher.table.name ? 'results-table.csv' : 'results.csv';
  const answer = await core.batch(files, [lab, '--table', teacher.table.name, '--check', teacher.folder, '--results', results]);
  if (answer.error) return showError(answer.error);
  teacherOutput(answer.text);
  teacher.results = answer.files[results] || null;
  $('save-results').disabled = !teacher.results;
}

function setUpTeacher() {
  $('class-table').addEventListener('change', e => takeTeacherFiles([...e.target.files]));
  $('submitted-folder').addEventListener('change', e => takeTeacherFiles([...e.target.files]));
  $('submitted-zip').addEventListener('change', e => takeTeacherFiles([...e.target.files]));
  for (const zone of [$('table-drop'), $('reports-drop')]) {
    zone.addEventListener('dragover', e => {
      e.preventDefault();
      zone.classList.add('over');
    });
    zone.addEventListener('dragleave', () => zone.classList.remove('over'));
    zone.addEventListener('drop', async e => {
      e.preventDefault();
      zone.classList.remove('over');
      takeTeacherFiles(await droppedFiles(e));
    });
  }
  $('make-reports').addEventListener('click', makeReports);
  $('check-reports').addEventListener('click', checkReports);
  $('save-results').addEventListener('click', () => {
    if (teacher.results) download(`Lab${$('teacher-lab').value}_results.csv`, teacher.results, 'text/csv');
  });
  showTeacherState();
}

// ---- start -----------------------------------------------------------------------

function route() {
  if (location.hash === '#teacher') showPane('teacher');
  else if (currentPane() === 'teacher') showPane('start');
}

async function start() {
  labTable = await core.call('fl_labs');
  buildMenus();
  setUpTeacher();
  $('save-report').addEventListener('click', () => {
    if (shownReport) download(shownReport.name, shownReport.bytes, 'application/octet-stream');
  });
  $('print-report').addEventListener('click', () => window.print());
  $('copy-data').addEventListener('click', async () => {
    if (!chartView) return;
    try {
      await navigator.clipboard.writeText(chartView.dataText());
    } catch (e) {
      await showError('Копировать данные: ' + e.message);
    }
  });
  $('save-picture').addEventListener('click', () => {
    if (chartView)
      chartView.picture(blob => download(`Lab${chartView.number}_charts.png`, blob, 'image/png'));
  });
  $('close-charts').addEventListener('click', () => showPane(shownReport ? 'viewer' : 'start'));
  window.addEventListener('hashchange', route);
  route();
  document.body.dataset.ready = 'true';
  // Served, the site keeps itself for offline use and may be installed as an app;
  // opened from disk (file://) it needs neither, and the browser refuses both.
  if (location.protocol.startsWith('http')) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start().catch(e => showError(String(e.message || e)));
