// The page's handle on the core: calls answered in order, as promises. Served over
// HTTP the core runs in a Web Worker; opened from disk (file://), where a page may
// start no worker, it runs in the page with the module built into core-file.js.
'use strict';

class CoreClient {
  constructor() {
    this.next = 1;
    this.pending = new Map();
    if (location.protocol === 'file:') this.ready = this.startInPage();
    else this.ready = this.startWorker();
  }

  startWorker() {
    this.worker = new Worker('worker.js');
    this.worker.onmessage = event => this.settle(event.data);
    this.worker.onerror = event => this.fail(event.message || 'the core did not start');
    this.post = message => this.worker.postMessage(message);
    return Promise.resolve();
  }

  startInPage() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'core-file.js';
      script.onload = () => {
        FatigueCore().then(module => {
          const api = FatigueCoreApi(module);
          // Answered on a later turn, like the worker's messages.
          this.post = message => setTimeout(() => this.settle({ id: message.id, ...api.handle(message) }));
          resolve();
        }, reject);
      };
      script.onerror = () => reject(new Error('core-file.js could not be loaded'));
      document.head.appendChild(script);
    });
  }

  settle(data) {
    if (data.fatal) return this.fail(data.fatal);
    const entry = this.pending.get(data.id);
    if (!entry) return;
    this.pending.delete(data.id);
    entry.resolve(data.result);
  }

  fail(reason) {
    for (const entry of this.pending.values()) entry.reject(new Error(reason));
    this.pending.clear();
  }

  async send(message) {
    await this.ready;
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.post({ id, ...message });
    });
  }

  // fn is one of the core's fl_* functions; its JSON answer, parsed.
  call(fn, ...args) {
    return this.send({ op: 'call', fn, args });
  }

  // The batch runner over the files given: { code, text, files }.
  batch(files, args) {
    return this.send({ op: 'batch', files, args });
  }
}
