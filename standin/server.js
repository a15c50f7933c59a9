#!/usr/bin/env node
'use strict';
// Stand-in backend for Kolvani's tests and local runs.
//   PORT               port on 127.0.0.1 (0 or unset: any free port)
//   HOST               another address to listen on: a loopback address, or, inside the tests'
//                      private network namespace (VESK_IN_NETNS=1, tests/support/with-netns.sh),
//                      any address there. Never a machine's real interface.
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

function listenHost(text) {
  if (text === undefined || text === '') return '127.0.0.1';
  if (!/^\d{1,3}(\.\d{1,3}){3}$/.test(text)) throw new Error(`HOST must be an IPv4 address, not "${text}"`);
  // The sample accounts and control routes must never be reachable from a network.
  if (!text.startsWith('127.') && process.env.VESK_IN_NETNS !== '1') {
    throw new Error(`HOST ${text} is not a loopback address: only inside the tests' network namespace`);
  }
  return text;
}

async function main() {
  const standin = createStandin({ contentDir: path.join(__dirname, 'content') });
  const port = await standin.listen(parsePort(process.env.PORT), listenHost(process.env.HOST));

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
