// The local server of the browser build (tools/web/serve.mjs): the files of
// its folder with the types a browser needs (a wasm file must be served as
// application/wasm to be compiled while it downloads), and nothing outside
// the folder, however the path is spelt.
//   node tests/web/serve_test.mjs
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from './browser.mjs';

const top = mkdtempSync(join(tmpdir(), 'pravonel-serve-'));
const root = join(top, 'web');
mkdirSync(root);
writeFileSync(join(root, 'index.html'), '<!doctype html><title>t</title>');
writeFileSync(join(root, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
writeFileSync(join(top, 'secret.txt'), 'outside the folder');

const server = await serve(root);
let failures = 0;
const cases = [
  // path, status, content type (a prefix)
  ['', 200, 'text/html'],
  ['index.html', 200, 'text/html'],
  ['game.wasm', 200, 'application/wasm'],
  ['missing.js', 404, null],
  ['../secret.txt', 404, null],
  ['%2e%2e/secret.txt', 404, null],
  ['..%2fsecret.txt', 404, null],
  ['%2e%2e%5csecret.txt', 404, null],
];
try {
  for (const [path, status, type] of cases) {
    // Sent as written: fetch would tidy a literal "../" away before it left.
    const response = await rawGet(server.url, path);
    const ok = response.status === status && (!type || response.type.startsWith(type));
    console.log(`${ok ? 'ok  ' : 'FAIL'} /${path} -> ${response.status} ${response.type}`);
    if (!ok) failures += 1;
  }
} finally {
  server.stop();
  rmSync(top, { recursive: true, force: true });
}
process.exit(failures ? 1 : 0);

async function rawGet(base, path) {
  const { request } = await import('node:http');
  const url = new URL(base);
  return new Promise((resolve, reject) => {
    const req = request({ host: url.hostname, port: url.port, path: `/${path}` }, (res) => {
      res.resume();
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'] || '' }));
    });
    req.on('error', reject);
    req.end();
  });
}
