#!/usr/bin/env node
'use strict';
// A scripted participant of the "/speaking-room" namespace for tests: the other learner of a
// room, driven line by line over stdin and stdout (one JSON object per line).
//
//   node tools/room-guest.js <server> <scope base URL>
// Signs the sample learner in under the scope (a scope of its own makes it another person than the
// app's learner), connects with that token and prints {"type":"ready"}; {"type":"connect_error",
// "message"} and exit 1 when it cannot. No token is ever printed: the host token a "partner-found"
// brings shows as "[redacted]", and a "join-room" sent with that text joins with the real one.
//
// Commands (stdin):
//   {"cmd":"emit","event":"join-room","payload":{...}}   sends an event (payload omitted: none)
//   {"cmd":"reconnect"}                                  drops the connection; socket.io comes back
//   {"cmd":"quit"}                                       disconnects and exits 0
// Output (stdout): {"type":"event","event":name,"payload":...} for every server event, in order;
// {"type":"connected"} after every (re)connection; {"type":"disconnected","reason"}.
// It ends by itself when stdin closes, so a test that dies leaves nothing running.
const readline = require('node:readline');
const { io } = require('socket.io-client');

const [server, scopeBase] = process.argv.slice(2);
if (!server || !scopeBase) {
  console.error('usage: room-guest.js <server> <scope base URL>');
  process.exit(2);
}

const print = (line) => process.stdout.write(`${JSON.stringify(line)}\n`);

async function signIn() {
  const res = await fetch(`${scopeBase}/api/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: 'mira.hoffmann@example.com', password: 'Lernen-B1-2024' }),
  });
  if (!res.ok) throw new Error(`sign-in answered ${res.status}`);
  return (await res.json()).accessToken;
}

async function main() {
  const token = await signIn();
  const socket = io(`${server}/speaking-room`, { auth: { token }, forceNew: true, reconnectionDelayMax: 1000 });
  let ready = false;
  socket.on('connect', () => {
    if (!ready) {
      ready = true;
      print({ type: 'ready' });
    }
    print({ type: 'connected' });
  });
  socket.on('connect_error', (err) => {
    if (ready) return;
    print({ type: 'connect_error', message: err.message });
    process.exit(1);
  });
  socket.on('disconnect', (reason) => print({ type: 'disconnected', reason }));
  // A match that makes this participant the host brings the room's host token: kept here, never
  // printed. A "join-room" whose hostToken is "[redacted]" (as printed) is sent with the token of
  // that room's match.
  const matchedHostTokens = new Map(); // roomId -> host token
  socket.onAny((event, ...args) => {
    let payload = args.length > 0 ? args[0] : null;
    if (event === 'partner-found' && payload && typeof payload === 'object' && payload.hostToken !== undefined) {
      if (typeof payload.roomId === 'string') matchedHostTokens.set(payload.roomId, payload.hostToken);
      payload = { ...payload, hostToken: '[redacted]' };
    }
    print({ type: 'event', event, payload });
  });

  const lines = readline.createInterface({ input: process.stdin });
  lines.on('line', (line) => {
    if (line.trim() === '') return;
    let command;
    try {
      command = JSON.parse(line);
    } catch {
      print({ type: 'error', message: 'not JSON' });
      return;
    }
    switch (command.cmd) {
      case 'emit': {
        let payload = command.payload;
        if (command.event === 'join-room' && payload?.hostToken === '[redacted]' && matchedHostTokens.has(payload.roomId)) {
          payload = { ...payload, hostToken: matchedHostTokens.get(payload.roomId) };
        }
        if (payload === undefined) socket.emit(command.event);
        else socket.emit(command.event, payload);
        break;
      }
      case 'reconnect':
        socket.io.engine.close();
        break;
      case 'quit':
        socket.disconnect();
        process.exit(0);
        break;
      default:
        print({ type: 'error', message: `unknown command ${command.cmd}` });
    }
  });
  lines.on('close', () => {
    socket.disconnect();
    process.exit(0);
  });
}

main().catch((err) => {
  print({ type: 'connect_error', message: err.message });
  process.exit(1);
});
