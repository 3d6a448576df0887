// The core's calls as messages: used inside the Web Worker (served site) and in the
// page itself (a folder opened from disk). Every answer is the core's own JSON; the
// teacher's batch runs go through the batch runner's arguments over an in-memory
// folder, so their output is the batch runner's, word for word.
'use strict';

function FatigueCoreApi(module) {
  let job = 0;

  function call(fn, args) {
    const types = args.map(a => (typeof a === 'number' ? 'number' : 'string'));
    return JSON.parse(module.ccall(fn, 'string', types, args));
  }

  // Writes `files` ({relative path: Uint8Array}) into a fresh folder, runs the batch
  // runner there with `args`, and gives back what it printed, its exit code and
  // every file it left in the folder that was not handed in.
  function batch(files, args) {
    const FS = module.FS;
    const dir = '/job' + ++job;
    FS.mkdir(dir);
    for (const [path, bytes] of Object.entries(files)) {
      const parts = path.split('/');
      let at = dir;
      for (const part of parts.slice(0, -1)) {
        at += '/' + part;
        if (!FS.analyzePath(at).exists) FS.mkdir(at);
      }
      FS.writeFile(dir + '/' + path, bytes);
    }
    FS.chdir(dir);
    let answer;
    try {
      answer = call('fl_batch', [args.join('\x1f')]);
    } finally {
      FS.chdir('/');
    }
    const made = {};
    for (const name of FS.readdir(dir)) {
      const path = dir + '/' + name;
      if (name === '.' || name === '..' || name in files || !FS.isFile(FS.stat(path).mode)) continue;
      made[name] = FS.readFile(path);
    }
    removeTree(FS, dir);
    answer.files = made;
    return answer;
  }

  function removeTree(FS, path) {
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const child = path + '/' + name;
      if (FS.isDir(FS.stat(child).mode)) removeTree(FS, child);
      else FS.unlink(child);
    }
    FS.rmdir(path);
  }

  return {
    handle(message) {
      try {
        if (message.op === 'batch') return { result: batch(message.files, message.args) };
        return { result: call(message.fn, message.args) };
      } catch (e) {
        return { result: { error: String(e && e.message ? e.message : e) } };
      }
    },
  };
}
