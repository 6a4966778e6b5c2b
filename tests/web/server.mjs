// tools/web/serve.mjs started on a free port of 127.0.0.1, for the tests and
// the browser benchmark. Needs nothing but Node, so the server's own test
// runs without the npm packages the browser test pulls in.
import { spawn } from 'node:child_process';

const kScript = new URL('../../tools/web/serve.mjs', import.meta.url).pathname;

// Serves `dir`; resolves to { url, port, pid, stop, exited }. `wrapper` is a
// command line the server is started under (such as setpriv with its
// options); `port` one to serve on (the same origin again, as a page's
// service worker is the origin's; 0: any free port); `exited` resolves to
// the exit status once the server has ended.
export function serve(dir, { wrapper = [], port = 0 } = {}) {
  const argv = [...wrapper, process.execPath, kScript, dir, String(port)];
  const server = spawn(argv[0], argv.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve(code ?? signal)));
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const found = String(chunk).match(/(http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (found) {
        resolve({ url: found[1], port: Number(found[2]), pid: server.pid, stop: () => server.kill(), exited });
      }
    });
    server.stderr.on('data', (chunk) => process.stderr.write(chunk));
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server ended with status ${code}`)));
  });
}
