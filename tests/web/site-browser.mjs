// What both browser scripts need: the site folder served on 127.0.0.1, and Debian's
// chromium (from PATH or $CHROMIUM) headless with WebGL 2 on SwiftShader, a fresh
// profile and nothing that reaches the network.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// A static server for the site folder; .wasm must be served as application/wasm.
export async function serveSite(site) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export async function launchChromium(protocolTimeout) {
  const chromium = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'penguin-chromium-'));
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to start as root; only then is it switched off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile, protocolTimeout });
  return { browser, profile };
}
