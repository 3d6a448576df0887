#!/usr/bin/env node
// Serves the built site on the loopback interface, as any static web server would:
//   node web/serve.js SITE_DIR [PORT]
// PORT 0 takes a free port. Prints the address once it listens. Only files inside
// SITE_DIR are served; nothing is written.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function serve(root, port, host = '127.0.0.1') {
  root = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    // Nothing outside the site, whatever the request's path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node web/serve.js SITE_DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port)).then(
    server => console.log(`The site is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`),
    error => {
      const busy = error.code === 'EADDRINUSE' ? ` (another program uses port ${port}; FATIGUE_WEB_PORT=8081 ./dev web takes another)` : '';
      console.error(`serve.js: ${error.message}${busy}`);
      process.exit(1);
    },
  );
}
