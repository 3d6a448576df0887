// The Web Worker that holds the core, so that a long run never freezes the page.
'use strict';
importScripts('core.js', 'core-api.js');

const waiting = [];
let api = null;
self.onmessage = event => {
  if (api) answer(event.data);
  else waiting.push(event.data);
};

function answer(message) {
  const { result } = api.handle(message);
  const transfer = result && result.files ? Object.values(result.files).map(b => b.buffer) : [];
  self.postMessage({ id: message.id, result }, transfer);
}

FatigueCore().then(module => {
  api = FatigueCoreApi(module);
  waiting.splice(0).forEach(answer);
}, error => self.postMessage({ id: 0, fatal: String(error) }));
