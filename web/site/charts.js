// A lab's chart window drawn with uPlot from the core's chart content: titles, fixed
// axis ranges (a right-hand axis where a chart has one), black lines with each
// series' point marker, legends, the notes under the charts. Every value read off a
// point is the core's text for it, formatted as the report prints the quantity.
'use strict';

const MARKERS = ['rectangle', 'circle', 'triangleUp', 'triangleDown', 'diamond', 'star', 'cross', 'plus', 'dot', 'smallDot'];
const OPEN_MARKERS = new Set(['star', 'cross', 'plus']);
const REACH = 8; // pixels: how near the pointer must come to a point to read it

function cssColor(rgb) {
  return '#' + rgb.toString(16).padStart(6, '0');
}

function cssFont(font, scale = 1) {
  // Point sizes at 96 dots per inch, as the desktop window draws them.
  const px = Math.round((font.size * 96) / 72 * scale);
  return `${font.bold ? 'bold ' : ''}${px}px "${font.family}", "Liberation Serif", serif`;
}

// Draws one marker shape centred on (x, y), r pixels from centre to edge.
function markerPath(path, shape, x, y, r) {
  switch (shape) {
    case 'circle':
    case 'dot':
      path.moveTo(x + r, y);
      path.arc(x, y, r, 0, 2 * Math.PI);
      break;
    case 'smallDot':
      path.rect(x - 0.75, y - 0.75, 1.5, 1.5);
      break;
    case 'triangleUp':
      path.moveTo(x, y - r);
      path.lineTo(x + r, y + r);
      path.lineTo(x - r, y + r);
      path.closePath();
      break;
    case 'triangleDown':
      path.moveTo(x, y + r);
      path.lineTo(x + r, y - r);
      path.lineTo(x - r, y - r);
      path.closePath();
      break;
    case 'diamond':
      path.moveTo(x, y - r);
      path.lineTo(x + r, y);
      path.lineTo(x, y + r);
      path.lineTo(x - r, y);
      path.closePath();
      break;
    case 'plus':
      path.moveTo(x - r, y);
      path.lineTo(x + r, y);
      path.moveTo(x, y - r);
      path.lineTo(x, y + r);
      break;
    case 'cross':
      path.moveTo(x - r, y - r);
      path.lineTo(x + r, y + r);
      path.moveTo(x + r, y - r);
      path.lineTo(x - r, y + r);
      break;
    case 'star':
      markerPath(path, 'plus', x, y, r);
      markerPath(path, 'cross', x, y, r * 0.7);
      break;
    default:
      path.rect(x - r, y - r, 2 * r, 2 * r);
  }
}

// uPlot's point drawing for one series' marker.
function markerPaths(shape) {
  return (u, seriesIdx, idx0, idx1) => {
    const series = u.series[seriesIdx];
    const r = (series.points.size / 2) * devicePixelRatio;
    const path = new Path2D();
    const xs = u.data[0];
    const ys = u.data[seriesIdx];
    for (let i = idx0; i <= idx1; i++) {
      if (ys[i] == null) continue;
      markerPath(path, shape, u.valToPos(xs[i], 'x', true), u.valToPos(ys[i], series.scale, true), r);
    }
    const clip = new Path2D();
    const { left, top, width, height } = u.bbox;
    clip.rect(left, top, width, height);
    return { stroke: path, fill: OPEN_MARKERS.has(shape) || shape === 'smallDot' ? null : path, clip };
  };
}

class ChartWindowView {
  constructor(container, window_, readout) {
    this.container = container;
    this.window = window_;
    this.readout = readout;
    this.plots = [];
    container.replaceChildren();
    container.style.setProperty('--window-width', window_.width + 'px');
    const room = Math.max(280, (container.parentElement.clientWidth || window_.width) - 8);
    for (const chart of window_.charts) this.addChart(chart, room);
    // The explanation lines under the charts, top to bottom as the window places them.
    const notes = document.createElement('div');
    notes.className = 'notes';
    if (window_.notes.length) container.appendChild(notes);
    for (const note of [...window_.notes].sort((a, b) => a.y - b.y || a.x - b.x)) {
      const p = document.createElement('p');
      p.className = 'note';
      p.textContent = note.text;
      p.style.font = cssFont(note.font);
      p.style.color = cssColor(note.font.rgb);
      if (note.wrap) p.style.maxWidth = note.wrap + 'px';
      notes.appendChild(p);
    }
  }

  destroy() {
    for (const { plot } of this.plots) plot.destroy();
    this.plots = [];
  }

  addChart(chart, room) {
    // Every series' points by ascending x, as the chart component keeps them.
    const series = chart.series.map(s => ({ ...s, points: [...s.points].sort((a, b) => a[0] - b[0]) }));
    const xs = [...new Set(series.flatMap(s => s.points.map(p => p[0])))].sort((a, b) => a - b);
    const column = new Map(xs.map((x, i) => [x, i]));
    const data = [xs];
    for (const s of series) {
      const ys = new Array(xs.length).fill(null);
      for (const p of s.points) ys[column.get(p[0])] = p[1];
      data.push(ys);
    }
    const axisFont = a => ({ font: cssFont(a.labelFont), labelFont: cssFont(a.titleFont), stroke: cssColor(a.labelFont.rgb) });
    const axes = [
      { scale: 'x', label: chart.bottom.title, ...axisFont(chart.bottom), grid: { stroke: '#d8d8d8', width: 1 } },
      { scale: 'y', label: chart.left.title, ...axisFont(chart.left), grid: { stroke: '#d8d8d8', width: 1 } },
    ];
    const scales = {
      x: { time: false, range: [chart.bottom.min, chart.bottom.max] },
      y: { range: [chart.left.min, chart.left.max] },
    };
    if (chart.right) {
      axes.push({ scale: 'y2', side: 1, label: chart.right.title, ...axisFont(chart.right), grid: { show: false } });
      scales.y2 = { range: [chart.right.min, chart.right.max] };
    }
    const wall = cssColor(chart.wall);
    const box = document.createElement('figure');
    box.className = 'chart';
    this.container.appendChild(box);
    const width = Math.min(chart.width, room);
    const plot = new uPlot(
      {
        title: chart.title,
        width,
        // The designed height holds the title, the axes and the plot; uPlot's legend
        // comes below it. A low chart keeps room for a readable plot.
        height: Math.max(240, Math.round((chart.height * width) / chart.width)),
        scales,
        axes,
        cursor: { points: { show: false }, drag: { x: false, y: false } },
        legend: { live: false },
        series: [
          {},
          ...series.map(s => ({
            label: s.title,
            scale: s.right ? 'y2' : 'y',
            stroke: '#000',
            width: 1,
            spanGaps: true,
            points: {
              show: true,
              size: Math.max(3, s.markerSize * 2 + 1),
              width: 1,
              stroke: '#000',
              fill: cssColor(s.markerFill),
              paths: markerPaths(MARKERS[s.marker] || 'rectangle'),
            },
          })),
        ],
        hooks: {
          drawClear: [
            u => {
              const { left, top, width: w, height: h } = u.bbox;
              u.ctx.save();
              u.ctx.fillStyle = wall;
              u.ctx.fillRect(left, top, w, h);
              u.ctx.restore();
            },
          ],
          setCursor: [u => this.read(u, chart, series)],
        },
      },
      data,
      box,
    );
    const title = box.querySelector('.u-title');
    if (title) {
      title.style.font = cssFont(chart.titleFont);
      title.style.color = cssColor(chart.titleFont.rgb);
    }
    for (const label of box.querySelectorAll('.u-legend .u-label')) {
      label.style.font = cssFont(chart.legendFont);
      label.style.color = cssColor(chart.legendFont.rgb);
    }
    const tip = document.createElement('div');
    tip.className = 'chart-tip';
    tip.hidden = true;
    box.querySelector('.u-over').appendChild(tip);
    const entry = { plot, chart, series, tip, at: null };
    this.plots.push(entry);
    // The keyboard reads the points too: left and right step along a curve, up and
    // down change the curve.
    box.tabIndex = 0;
    box.setAttribute('aria-label', `${chart.title}: стрелки — значения точек`);
    box.addEventListener('keydown', event => {
      const moves = { ArrowLeft: [0, -1], ArrowRight: [0, 1], ArrowUp: [-1, 0], ArrowDown: [1, 0] };
      const move = moves[event.key];
      const curves = series.filter(s => s.points.length);
      if (!move || !curves.length) return;
      event.preventDefault();
      let [c, i] = entry.at || [0, -1];
      c = Math.min(Math.max(c + move[0], 0), curves.length - 1);
      i = Math.min(Math.max(i + move[1], 0), curves[c].points.length - 1);
      entry.at = [c, i];
      this.show(entry, curves[c], curves[c].points[i]);
    });
    box.addEventListener('blur', () => (tip.hidden = true));
  }

  // The read-out of point p of series s: beside the point and in the status line.
  show(entry, s, p) {
    const { plot: u, chart, tip } = entry;
    const valueAxis = s.right ? chart.right : chart.left;
    const text = `${s.title}\n${chart.bottom.title}: ${p[2]}\n${valueAxis.title}: ${p[3]}`;
    tip.textContent = text;
    tip.style.left = u.valToPos(p[0], 'x') + 10 + 'px';
    tip.style.top = u.valToPos(p[1], s.right ? 'y2' : 'y') + 10 + 'px';
    tip.hidden = false;
    this.readout.textContent = text.replace(/\n/g, '; ');
  }

  // The point nearest the pointer, read out as "series / axis: value / axis: value".
  read(u, chart, series) {
    const entry = this.plots.find(p => p.plot === u);
    if (!entry) return;
    const { left, top } = u.cursor;
    let best = null;
    let bestDistance = REACH * REACH;
    if (left >= 0 && top >= 0)
      series.forEach((s, i) => {
        for (const p of s.points) {
          const px = u.valToPos(p[0], 'x');
          const py = u.valToPos(p[1], s.right ? 'y2' : 'y');
          if (px < 0 || py < 0 || px > u.bbox.width / devicePixelRatio || py > u.bbox.height / devicePixelRatio) continue;
          const d = (px - left) ** 2 + (py - top) ** 2;
          if (d <= bestDistance) {
            bestDistance = d;
            best = { s, p, px, py, i };
          }
        }
      });
    if (!best) {
      entry.tip.hidden = true;
      return;
    }
    this.show(entry, best.s, best.p);
  }

  // Every series' points as tab-separated text: two columns a series, named by the
  // series and its axes, numbers as read off the chart with the locale's decimal sign.
  dataText() {
    const point = (1.5).toLocaleString(navigator.language).charAt(1) || '.';
    const header = [];
    const columns = [];
    for (const { chart, series } of this.plots)
      for (const s of series) {
        const valueAxis = s.right ? chart.right : chart.left;
        header.push(`${s.title}: ${chart.bottom.title}`, `${s.title}: ${valueAxis.title}`);
        columns.push(s.points);
      }
    const rows = Math.max(0, ...columns.map(c => c.length));
    const lines = [header.join('\t')];
    for (let r = 0; r < rows; r++)
      lines.push(
        columns
          .flatMap(c => (r < c.length ? [c[r][2], c[r][3]].map(t => t.replace('.', point)) : ['', '']))
          .join('\t'),
      );
    return lines.join('\n') + '\n';
  }

  // The window as one PNG: the charts' canvases and every text at its place.
  picture(done) {
    const frame = this.container.getBoundingClientRect();
    const ratio = devicePixelRatio;
    const canvas = document.createElement('canvas');
    canvas.width = Math.ceil(frame.width * ratio);
    canvas.height = Math.ceil(frame.height * ratio);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    for (const { plot } of this.plots) {
      const r = plot.ctx.canvas.getBoundingClientRect();
      ctx.drawImage(plot.ctx.canvas, (r.left - frame.left) * ratio, (r.top - frame.top) * ratio, r.width * ratio, r.height * ratio);
    }
    ctx.scale(ratio, ratio);
    ctx.textBaseline = 'top';
    const texts = this.container.querySelectorAll('.u-title, .u-legend .u-label, .note');
    for (const el of texts) {
      const r = el.getBoundingClientRect();
      const style = getComputedStyle(el);
      ctx.font = style.font;
      ctx.fillStyle = style.color;
      ctx.textAlign = 'left';
      const x = r.left - frame.left;
      if (el.classList.contains('u-title')) {
        ctx.textAlign = 'center';
        ctx.fillText(el.textContent, x + r.width / 2, r.top - frame.top + 2);
      } else {
        ctx.fillText(el.textContent, x, r.top - frame.top + 2, r.width + 4);
      }
    }
    canvas.toBlob(done, 'image/png');
  }
}
