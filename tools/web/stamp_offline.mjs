// Writes the build into the service worker of a browser build's folder:
//   node tools/web/stamp_offline.mjs DIR
// scripts/web.sh runs it last, once every file is in DIR. DIR/sw.js gets
// the SHA-256 of every other file in DIR (as the browser checks it, in
// subresource-integrity form) and the build's id, a digest of those files
// and of the worker's own code: any changed file makes a new id, a new
// sw.js and so a new worker with a cache of its own. Stamping a folder
// again gives the same sw.js. Prints the id.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const kWorker = 'sw.js';
// The stamp sits between these two markers in sw.js.
const kStampPattern = /\/\* build \*\/.*\/\* end build \*\//s;
// Hex digits of the digest that name the build (64 bits: builds never meet).
const kIdLength = 16;

const [dir] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node tools/web/stamp_offline.mjs DIR');
  process.exit(2);
}

const workerPath = join(dir, kWorker);
const worker = readFileSync(workerPath, 'utf8');
if (!kStampPattern.test(worker)) {
  console.error(`stamp_offline: ${workerPath} has no /* build */ ... /* end build */ to fill`);
  process.exit(1);
}

const sha256 = (data) => createHash('sha256').update(data);

// Every regular file of the folder but the worker, in a fixed order.
const names = readdirSync(dir)
  .filter((name) => name !== kWorker && statSync(join(dir, name)).isFile())
  .sort();
const files = {};
for (const name of names) files[name] = `sha256-${sha256(readFileSync(join(dir, name))).digest('base64')}`;

// The worker's code counts without its stamp, so stamping again is stable.
const unstamped = worker.replace(kStampPattern, '/* build */ /* end build */');
const id = sha256(JSON.stringify({ files, worker: unstamped })).digest('hex').slice(0, kIdLength);

const stamp = `/* build */ ${JSON.stringify({ id, files }, null, 2)} /* end build */`;
writeFileSync(workerPath, worker.replace(kStampPattern, () => stamp));
console.log(id);
