// The local server of the browser build (tools/web/serve.mjs): the files of
// its folder with the types a browser needs (a wasm file must be served as
// application/wasm to be compiled while it downloads, the service worker as
// script, the web app manifest as application/manifest+json), and nothing
// outside the folder however the path is spelt or linked; a file it may not
// read, a FIFO or a folder gets a status, never a crash; a download the
// browser drops leaves no file open behind it.
//   node --test tests/web/serve_test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  chmodSync, mkdirSync, mkdtempSync, readdirSync, rmSync, symlinkSync, writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './server.mjs';

// Large enough that the server is still reading it when the client drops
// the download: loopback socket buffers hold a few MiB.
const kBigFileBytes = 32 * 1024 * 1024;
const kAbortedDownloads = 100;
// Descriptors the server may open or close of its own accord meanwhile.
const kDescriptorSlack = 5;
// How many times the count is looked at (a request apart) before the
// server is taken to keep what it has: the abort reaches it a moment later.
const kSettleRounds = 100;
const kSettlePauseMs = 50;

// Root reads a mode-000 file anyway. Without the two capabilities that let
// it override file permissions (setpriv keeps its uid, so the folders stay
// its own), the server is refused that file as any user would be.
const kAsRoot = process.getuid() === 0;
const kDropReadOverride = ['setpriv', '--bounding-set=-dac_override,-dac_read_search'];
function hasSetpriv() {
  try {
    execFileSync(kDropReadOverride[0], ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}
const kCanLock = !kAsRoot || hasSetpriv();

const top = mkdtempSync(join(tmpdir(), 'pravonel-serve-'));
const root = join(top, 'web');
let server;

before(async () => {
  mkdirSync(root);
  writeFileSync(join(root, 'index.html'), '<!doctype html><title>t</title>');
  writeFileSync(join(root, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(join(root, 'page.js'), '"use strict";');
  writeFileSync(join(root, 'sw.js'), 'self.addEventListener("fetch", () => {});');
  writeFileSync(join(root, 'manifest.webmanifest'), '{"name": "t"}');
  writeFileSync(join(root, 'big.data'), Buffer.alloc(kBigFileBytes, 7));
  writeFileSync(join(top, 'secret.txt'), 'outside the folder');
  symlinkSync('/etc', join(root, 'link'));
  symlinkSync('../secret.txt', join(root, 'outside.txt'));
  symlinkSync('index.html', join(root, 'alias.html'));
  mkdirSync(join(root, 'folder.js'));
  execFileSync('mkfifo', [join(root, 'pipe.js')]);
  writeFileSync(join(root, 'locked.js'), 'nobody reads this');
  chmodSync(join(root, 'locked.js'), 0o000);
  server = await serve(root, { wrapper: kAsRoot && kCanLock ? kDropReadOverride : [] });
});

after(() => {
  server?.stop();
  rmSync(top, { recursive: true, force: true });
});

describe('each path gets its status and type', () => {
  const cases = [
    // path, status, content type (a prefix)
    ['', 200, 'text/html'],
    ['index.html', 200, 'text/html'],
    ['game.wasm', 200, 'application/wasm'],
    ['page.js', 200, 'text/javascript'],
    ['sw.js', 200, 'text/javascript'], // a service worker must be script to register
    ['manifest.webmanifest', 200, 'application/manifest+json'],
    ['alias.html', 200, 'text/html'], // a link that stays inside the folder
    ['missing.js', 404, 'text/plain'],
    ['../secret.txt', 404, 'text/plain'],
    ['%2e%2e/secret.txt', 404, 'text/plain'],
    ['..%2fsecret.txt', 404, 'text/plain'],
    ['%2e%2e%5csecret.txt', 404, 'text/plain'],
    ['link/passwd', 404, 'text/plain'], // a link to a folder outside
    ['outside.txt', 404, 'text/plain'], // a link to a file outside
    ['folder.js', 404, 'text/plain'], // a folder named like a file
    ['pipe.js', 404, 'text/plain'], // a FIFO: opening it would wait for a writer
    ['%00', 404, 'text/plain'],
    ['locked.js', 403, 'text/plain'],
  ];
  for (const [path, status, type] of cases) {
    const skip = path === 'locked.js' && !kCanLock
      ? 'running as root without setpriv, no file is unreadable to the server' : false;
    test(`/${path} -> ${status} ${type}`, { skip }, async () => {
      // Sent as written: fetch would tidy a literal "../" away before it left.
      const response = await rawRequest(server.url, path);
      assert.equal(response.status, status);
      assert.ok(response.type.startsWith(type), `content type ${response.type}`);
      if (status === 200) assert.equal(response.cacheControl, 'no-cache');
    });
  }
});

test('HEAD gives the length and type without the body', async () => {
  const response = await rawRequest(server.url, 'game.wasm', 'HEAD');
  assert.equal(response.status, 200);
  assert.equal(response.type, 'application/wasm');
  assert.equal(response.length, '4');
  assert.equal(response.bodyBytes, 0);
});

test('a whole download arrives whole', async () => {
  const response = await rawRequest(server.url, 'big.data');
  assert.equal(response.status, 200);
  assert.equal(response.bodyBytes, kBigFileBytes);
});

// A server of its own, whatever became of the one above.
test('dropped downloads leave no file open in the server', async () => {
  const own = await serve(root);
  try {
    const before = await settledCount(own, Infinity);
    for (let i = 0; i < kAbortedDownloads; i += 1) await abortedDownload(own.url, 'big.data');
    const left = await settledCount(own, before + kDescriptorSlack);
    assert.ok(left <= before + kDescriptorSlack,
      `${kAbortedDownloads} dropped downloads: ${before} descriptors open before, ${left} after`);
  } finally {
    own.stop();
  }
});

test('the server is still serving after all of the above', async () => {
  const response = await rawRequest(server.url, 'index.html');
  assert.equal(response.status, 200);
  const ended = await Promise.race([server.exited, Promise.resolve('running')]);
  assert.equal(ended, 'running');
});

describe('a port it cannot use is said plainly', () => {
  const cases = [
    // port, exit status, message
    ['abc', 2, /^serve: 'abc' is not a port number \(0 to 65535\)$/m],
    ['70000', 2, /^serve: '70000' is not a port number/m],
    ['-1', 2, /^serve: '-1' is not a port number/m],
  ];
  for (const [port, status, message] of cases) {
    test(`port ${port}`, () => {
      const run = runServer([root, port]);
      assert.equal(run.status, status);
      assert.match(run.stderr, message);
    });
  }
  test('a taken port', async () => {
    const holder = createServer();
    await new Promise((resolve) => holder.listen(0, '127.0.0.1', resolve));
    const { port } = holder.address();
    try {
      const run = runServer([root, String(port)]);
      assert.equal(run.status, 1);
      assert.match(run.stderr,
        new RegExp(`^serve: port ${port} on 127.0.0.1 is taken; give another port$`, 'm'));
    } finally {
      holder.close();
    }
  });
  test('no folder named', () => {
    const run = runServer([]);
    assert.equal(run.status, 2);
    assert.match(run.stderr, /^usage: node tools\/web\/serve.mjs DIR \[PORT\]$/m);
  });
});

// Runs the server to its end (for the cases where it must refuse to start).
function runServer(args) {
  const script = new URL('../../tools/web/serve.mjs', import.meta.url).pathname;
  try {
    execFileSync(process.execPath, [script, ...args], { stdio: 'pipe', timeout: 20000 });
    return { status: 0, stderr: '' };
  } catch (error) {
    return { status: error.status, stderr: String(error.stderr) };
  }
}

// The server's open descriptors, looked at again (one request apart) until
// there are at most `most` or the rounds run out.
async function settledCount(running, most) {
  let count = openDescriptors(running.pid);
  for (let round = 0; round < kSettleRounds && count > most; round += 1) {
    await rawRequest(running.url, 'index.html');
    await new Promise((resolve) => setTimeout(resolve, kSettlePauseMs));
    count = openDescriptors(running.pid);
  }
  return count;
}

function openDescriptors(pid) {
  return readdirSync(`/proc/${pid}/fd`).length;
}

// Starts a download and drops the connection at its first bytes, as a
// browser does when the page is closed.
function abortedDownload(base, path) {
  const url = new URL(base);
  return new Promise((resolve) => {
    const req = request({ host: url.hostname, port: url.port, path: `/${path}`, agent: false }, (res) => {
      res.once('data', () => {
        req.destroy();
        resolve();
      });
      res.once('end', resolve);
    });
    req.on('error', resolve);
    req.end();
  });
}

// The status and headers of one request, and how many body bytes came; a
// connection the server drops (as when it crashes) gives status 'dropped'.
function rawRequest(base, path, method = 'GET') {
  const url = new URL(base);
  return new Promise((resolve) => {
    const req = request({ host: url.hostname, port: url.port, path: `/${path}`, method, agent: false }, (res) => {
      let bodyBytes = 0;
      res.on('data', (chunk) => { bodyBytes += chunk.length; });
      res.on('end', () => resolve({
        status: res.statusCode,
        type: res.headers['content-type'] || '',
        length: res.headers['content-length'],
        cacheControl: res.headers['cache-control'],
        bodyBytes,
      }));
      res.on('error', () => resolve({ status: 'dropped', type: '' }));
    });
    req.on('error', () => resolve({ status: 'dropped', type: '' }));
    req.end();
  });
}
