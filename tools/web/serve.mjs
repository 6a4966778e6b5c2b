// Serves a folder of static files on 127.0.0.1, as any web host would serve
// the browser build: `node tools/web/serve.mjs DIR [PORT]` (PORT 0 or none:
// any free port). Prints "serving DIR at http://127.0.0.1:PORT/" once it
// listens. Only regular files whose real path (links followed) lies inside
// DIR's real path are served; nothing is written. A file it may not read
// gets 403, anything else it cannot serve 404 (500 for the unforeseen), and
// a download the browser drops closes its file: the server never stops for
// a request.
import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  // The web app manifest: a browser installs the page by it.
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

const kStatusText = { 403: 'forbidden', 404: 'not found', 500: 'server error' };

// What the system's refusals mean to a browser: not allowed, or not there.
const kForbidden = new Set(['EACCES', 'EPERM']);
const kAbsent = new Set(['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG', 'EISDIR']);

// Read-only; no link as the last step (the path is already real, so a link
// there was put in since); a FIFO put in since must not hold the open.
const kOpenFlags = constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK;

const [dirArg, portArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node tools/web/serve.mjs DIR [PORT]');
  process.exit(2);
}
const root = resolve(dirArg);

function report(what, error) {
  console.error(`serve: ${what}: ${error.message}`);
}

// An error that carries the status the request gets.
function refusal(status) {
  return Object.assign(new Error(kStatusText[status]), { status });
}

function statusFor(error) {
  if (error.status) return error.status;
  if (kForbidden.has(error.code)) return 403;
  if (kAbsent.has(error.code)) return 404;
  return 500;
}

function isInside(path, folder) {
  return path === folder || path.startsWith(folder.endsWith(sep) ? folder : folder + sep);
}

// The path a request names, or null when it cannot name a file in the folder.
function pathFor(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(join(root, path));
  return isInside(file, root) ? file : null;
}

// Opens the regular file at `path` if its real path lies inside the folder's
// (the folder is looked up afresh: scripts/web.sh swaps it whole). Resolves
// to { handle, size }; rejects with the reason, which statusFor turns into
// a status.
async function openInside(path) {
  const [folder, real] = await Promise.all([realpath(root), realpath(path)]);
  if (!isInside(real, folder)) throw refusal(404);
  // Looked at before opening: a FIFO's open would wait for a writer.
  if (!(await stat(real)).isFile()) throw refusal(404);
  const handle = await open(real, kOpenFlags);
  try {
    const info = await handle.stat();
    if (!info.isFile()) throw refusal(404);
    return { handle, size: info.size };
  } catch (error) {
    await handle.close();
    throw error;
  }
}

function refuse(response, status) {
  response.writeHead(status, { 'Content-Type': 'text/plain' });
  response.end(`${kStatusText[status]}\n`);
}

// The file is read into the response and closed however the response ends:
// pipeline destroys the read stream when the browser drops the connection.
function send(response, file, path) {
  pipeline(file.handle.createReadStream(), response, (error) => {
    if (error && error.code !== 'ERR_STREAM_PREMATURE_CLOSE') report(path, error);
  });
}

async function answer(request, response) {
  const path = request.method === 'GET' || request.method === 'HEAD' ? pathFor(request.url) : null;
  if (!path) {
    refuse(response, 404);
    return;
  }
  let file;
  try {
    file = await openInside(path);
  } catch (error) {
    const status = statusFor(error);
    if (status === 500) report(path, error);
    refuse(response, status);
    return;
  }
  response.writeHead(200, {
    'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
    'Content-Length': file.size,
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD') {
    await file.handle.close();
    response.end();
    return;
  }
  send(response, file, path);
}

const server = createServer((request, response) => {
  answer(request, response).catch((error) => {
    report(request.url, error);
    if (response.headersSent) response.destroy();
    else refuse(response, 500);
  });
});

const port = Number(portArg || 0);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: '${portArg}' is not a port number (0 to 65535)`);
  process.exit(2);
}
// Before it listens, an error means the port cannot be had; after, it is one
// connection's (such as running out of descriptors for a new one), and the
// server goes on.
server.on('error', (error) => {
  if (server.listening) {
    report(`127.0.0.1:${port}`, error);
    return;
  }
  const taken = error.code === 'EADDRINUSE';
  console.error(taken ? `serve: port ${port} on 127.0.0.1 is taken; give another port`
                      : `serve: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} at http://127.0.0.1:${server.address().port}/`);
});
