#!/usr/bin/env node
'use strict';
// Stand-in backend for Kolvani's tests and local runs.
//   PORT               port on 127.0.0.1 (0 or unset: any free port)
//   STANDIN_WATCH_PID  optional: stop when this process is gone, so a killed test run leaves no server
// Prints one line {"port":N} on stdout once listening.
const path = require('node:path');
const { createStandin } = require('./lib/app');

function parsePort(text) {
  const port = Number(text ?? '0');
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`PORT must be an integer from 0 to 65535, not "${text}"`);
  }
  return port;
}

function watchProcess(pid, onGone) {
  const timer = setInterval(() => {
    try {
      process.kill(pid, 0);
    } catch (err) {
      if (err.code === 'ESRCH') onGone();
    }
  }, 1000);
  timer.unref();
}

async function main() {
  const standin = createStandin({ contentDir: path.join(__dirname, 'content') });
  const port = await standin.listen(parsePort(process.env.PORT));

  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    const force = setTimeout(() => process.exit(0), 3000);
    force.unref();
    standin.close().then(() => process.exit(0));
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  if (process.env.STANDIN_WATCH_PID) watchProcess(Number(process.env.STANDIN_WATCH_PID), stop);

  process.stdout.write(`${JSON.stringify({ port })}\n`);
}

main().catch((err) => {
  console.error(`standin: ${err.message}`);
  process.exit(1);
});
