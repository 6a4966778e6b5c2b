// Serves a folder of static files on 127.0.0.1, as any web host would serve
// the browser build: `node tools/web/serve.mjs DIR [PORT]` (PORT 0 or none:
// any free port). Prints "serving DIR at http://127.0.0.1:PORT/" once it
// listens. Only files inside DIR are served; nothing is written.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

const [dirArg, portArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node tools/web/serve.mjs DIR [PORT]');
  process.exit(2);
}
const root = resolve(dirArg);

// The file a request names, or null when it is outside the folder or absent.
function fileFor(url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return null;
  try {
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(request.url) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
    return;
  }
  response.writeHead(200, {
    'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
    'Content-Length': statSync(file).size,
    'Cache-Control': 'no-cache',
  });
  if (request.method === 'HEAD') response.end();
  else createReadStream(file).pipe(response);
});

const port = Number(portArg || 0);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: '${portArg}' is not a port number (0 to 65535)`);
  process.exit(2);
}
server.on('error', (error) => {
  const taken = error.code === 'EADDRINUSE';
  console.error(taken ? `serve: port ${port} on 127.0.0.1 is taken; give another port`
                      : `serve: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${root} at http://127.0.0.1:${server.address().port}/`);
});
