// Opens the probe page in headless Chromium, waits for its verdict, screenshots the canvas and
// fails on any console error, page error or failed probe check.
//
//   node check.cjs <page dir> <screenshot.png>
// Environment: FIZZLE_PLAYWRIGHT (folder holding node_modules/playwright-core), FIZZLE_CHROMIUM
// (default /usr/bin/chromium), FIZZLE_CHROMIUM_GL_FLAGS (space-separated; replaces the default
// WebGL flags), FIZZLE_PROBE_TIMEOUT_MS (default 120000).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [pageDir, screenshotPath] = process.argv.slice(2);
if (!pageDir || !screenshotPath) {
  console.error('usage: node check.cjs <page dir> <screenshot.png>');
  process.exit(2);
}
const { chromium } = require(path.join(process.env.FIZZLE_PLAYWRIGHT || '.', 'node_modules', 'playwright-core'));
const timeoutMs = Number(process.env.FIZZLE_PROBE_TIMEOUT_MS || 120000);

// WebGL with no GPU is SwiftShader through ANGLE. Headless Chromium 156 picks it by itself (and
// Playwright passes --enable-unsafe-swiftshader); saying so keeps a change of either default
// from losing WebGL quietly. Never --use-gl=swiftshader: it leaves no WebGL context at all.
const glFlags = process.env.FIZZLE_CHROMIUM_GL_FLAGS !== undefined
  ? process.env.FIZZLE_CHROMIUM_GL_FLAGS.split(/\s+/).filter(Boolean)
  : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm', // streaming compilation insists on it
  '.data': 'application/octet-stream',
};

// The page's own static server on loopback, on a port the kernel picks: nothing to wait for.
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/favicon.ico') { // asked for by the browser, not by the page
      res.writeHead(204).end();
      return;
    }
    // An absolute path normalises with no `..` left, so the file stays under root.
    const file = path.join(root, path.posix.normalize(decodeURIComponent(url.pathname)));
    fs.readFile(file.endsWith(path.sep) ? path.join(file, 'index.html') : file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  const server = await serve(path.resolve(pageDir));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fizzle-probe-profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', ...glFlags];
  // Chromium refuses to start as root with its sandbox on (Playwright turns it off anyway).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

  const problems = [];
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.FIZZLE_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args,
      viewport: { width: 800, height: 600 },
    });
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (msg) => {
      console.log(`[console.${msg.type()}] ${msg.text()}`);
      if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    });
    // A page error (an uncaught exception, an abort) ends the wait at once: no verdict follows.
    let pageFailed;
    const failed = new Promise((resolve) => { pageFailed = resolve; });
    page.on('pageerror', (err) => {
      problems.push(`page error: ${err.message}`);
      pageFailed(null);
    });
    page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()}`));

    await page.goto(url);
    const verdict = await Promise.race([
      failed,
      page.waitForFunction(() => window.fizzleProbe, null, { timeout: timeoutMs })
        .then((handle) => handle.jsonValue())
        .catch((err) => {
          problems.push(`no verdict from the page: ${err.message.split('\n')[0]}`);
          return null;
        }),
    ]);
    const gl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
      return gl ? (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : 'webgl2') : 'none';
    });
    console.log(`WebGL 2 renderer: ${gl}`);
    await page.locator('#canvas').screenshot({ path: screenshotPath });
    console.log(`screenshot: ${screenshotPath}`);
    if (verdict && verdict.failures !== 0) problems.push(`${verdict.failures} probe checks failed`);
  } finally {
    if (context) await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  if (problems.length) {
    problems.forEach((p) => console.error(`FAIL ${p}`));
    process.exit(1);
  }
  console.log('probe page: ok');
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
