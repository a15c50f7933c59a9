#!/usr/bin/env node
'use strict';
// CTest fixture for the stand-in backend.
//   standin-fixture.js start <info-file>   start it on a free port, detached; write {"port":N,"pid":P}
//   standin-fixture.js stop <info-file>    stop the server named there
// The server's output goes to standin.out / standin.err beside the info file. It also stops by
// itself once the process that ran "start" (ctest) is gone, so an interrupted run leaves nothing.
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const { spawn } = require('node:child_process');

const STANDIN_DIR = path.resolve(__dirname, '..', '..', 'standin');
const SERVER = path.join(STANDIN_DIR, 'server.js');
const START_TIMEOUT_MS = 20000;
const STOP_TIMEOUT_MS = 5000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function fail(message) {
  console.error(`standin-fixture: ${message}`);
  process.exit(1);
}

/** Alive and not a zombie (a detached server's parent is gone, so nobody may reap it at once). */
function isAlive(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

function isOurServer(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes(SERVER);
  } catch {
    return false;
  }
}

function health(port) {
  return new Promise((resolve) => {
    const req = http.get({ host: '127.0.0.1', port, path: '/health', timeout: 1000 }, (res) => {
      res.resume();
      resolve(res.statusCode === 200);
    });
    req.on('timeout', () => req.destroy());
    req.on('error', () => resolve(false));
  });
}

async function stop(infoFile) {
  let info;
  try {
    info = JSON.parse(fs.readFileSync(infoFile, 'utf8'));
  } catch {
    return; // nothing started, or already stopped
  }
  const pid = Number(info.pid);
  if (Number.isInteger(pid) && pid > 1 && isAlive(pid) && isOurServer(pid)) {
    process.kill(pid, 'SIGTERM');
    const deadline = Date.now() + STOP_TIMEOUT_MS;
    while (isAlive(pid) && Date.now() < deadline) await sleep(50);
    if (isAlive(pid)) {
      console.error(`standin-fixture: pid ${pid} ignored SIGTERM, killing it`);
      process.kill(pid, 'SIGKILL');
      await sleep(200);
      if (isAlive(pid)) fail(`pid ${pid} is still running`);
    }
  }
  fs.rmSync(infoFile, { force: true });
}

async function start(infoFile) {
  if (!fs.existsSync(path.join(STANDIN_DIR, 'node_modules', 'socket.io'))) {
    fail(`${STANDIN_DIR}/node_modules is missing: run scripts/setup`);
  }
  const dir = path.dirname(infoFile);
  fs.mkdirSync(dir, { recursive: true });
  await stop(infoFile); // a server left by an earlier, interrupted run

  const outFile = path.join(dir, 'standin.out');
  const errFile = path.join(dir, 'standin.err');
  const out = fs.openSync(outFile, 'w');
  const err = fs.openSync(errFile, 'w');
  // Files, not pipes: ctest waits for every holder of this test's output to close it.
  const child = spawn(process.execPath, [SERVER], {
    cwd: STANDIN_DIR,
    detached: true,
    stdio: ['ignore', out, err],
    env: { ...process.env, PORT: '0', STANDIN_WATCH_PID: String(process.ppid) },
  });
  fs.closeSync(out);
  fs.closeSync(err);
  child.unref();
  let exited = null;
  child.on('exit', (code, signal) => (exited = signal ?? code));

  const giveUp = (why) => {
    if (exited === null) child.kill('SIGKILL');
    const stderr = fs.existsSync(errFile) ? fs.readFileSync(errFile, 'utf8') : '';
    fail(`${why}${stderr ? `\n${stderr}` : ''}`);
  };

  const deadline = Date.now() + START_TIMEOUT_MS;
  let port = null;
  while (port === null) {
    if (exited !== null) giveUp(`server exited (${exited}) before listening`);
    if (Date.now() > deadline) giveUp('server did not report its port in time');
    const line = fs.readFileSync(outFile, 'utf8').split('\n')[0];
    if (line.endsWith('}')) port = JSON.parse(line).port;
    else await sleep(50);
  }
  while (!(await health(port))) {
    if (exited !== null) giveUp(`server exited (${exited}) before answering /health`);
    if (Date.now() > deadline) giveUp(`/health on port ${port} did not answer in time`);
    await sleep(50);
  }

  const tmp = `${infoFile}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, `${JSON.stringify({ port, pid: child.pid })}\n`);
  fs.renameSync(tmp, infoFile);
  console.log(`standin-fixture: stand-in pid ${child.pid} listening on 127.0.0.1:${port}`);
  // The child's exit listener must not keep this process waiting.
  process.exit(0);
}

const [command, infoFile] = process.argv.slice(2);
if (!infoFile || !['start', 'stop'].includes(command)) fail('usage: standin-fixture.js start|stop <info-file>');
(command === 'start' ? start : stop)(path.resolve(infoFile)).catch((e) => fail(e.stack ?? String(e)));
