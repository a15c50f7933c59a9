#!/usr/bin/env node
'use strict';
// Cross-checks the app's Engine.IO / Socket.IO codec against the reference parsers that ship
// with the stand-in's socket.io server (engine.io-parser, socket.io-parser).
//   node codec-vectors.js encode   prints {"vectors":[{kind, packet, frame}]}: each packet of the
//                                   table below and the frame the reference encoder makes of it
//   node codec-vectors.js decode   reads {"frames":[{kind, frame}]} on stdin and prints
//                                   {"packets":[packet or {"error": text}]} as the reference
//                                   decoders read them
// kind: "engine" (one packet), "payload" (a polling body of packets), "socket" (one packet).
// Without a mode (as node's test runner starts it) it checks that the table survives the
// reference encoders and decoders, so that a table entry the parsers change is noticed here.
const { encodePacket, decodePacket, encodePayload, decodePayload } = require('engine.io-parser');
const { Encoder, Decoder } = require('socket.io-parser');

const ENGINE_PACKETS = [
  { type: 'open', data: '{"sid":"abc","upgrades":["websocket"],"pingInterval":300,"pingTimeout":200,"maxPayload":1000000}' },
  { type: 'close' },
  { type: 'ping' },
  { type: 'ping', data: 'probe' },
  { type: 'pong', data: 'probe' },
  { type: 'message', data: '2/writing,["correction_ready",{"attemptId":"a1"}]' },
  { type: 'message', data: 'Grüße, ß – ✓' },
  { type: 'upgrade' },
  { type: 'noop' },
];

const PAYLOADS = [
  [{ type: 'ping' }, { type: 'message', data: '0/writing,{"sid":"s"}' }, { type: 'message', data: '2/writing,["n",1]' }],
  [{ type: 'noop' }],
];

const SOCKET_PACKETS = [
  { type: 0, nsp: '/writing', data: { token: 't' } },
  { type: 0, nsp: '/' },
  { type: 0, nsp: '/writing', data: { sid: 'lGx8' } },
  { type: 1, nsp: '/writing' },
  { type: 1, nsp: '/' },
  { type: 2, nsp: '/writing', data: ['correction_ready', { attemptId: 'a1', status: 'completed', score: 84, feedback: 'Gut', diff: [{ op: 'equal', text: 'Liebe Lena' }] }] },
  { type: 2, nsp: '/', data: ['hello', 1, 'zwei', null, true, 2.5, [], {}] },
  { type: 2, nsp: '/speaking-room', id: 7, data: ['join-room', { roomId: 'r', displayName: 'Mira Ö' }] },
  { type: 3, nsp: '/writing', id: 12, data: [{ ok: true }] },
  { type: 3, nsp: '/', id: 0, data: [] },
  { type: 4, nsp: '/writing', data: { message: 'unauthorized' } },
  { type: 4, nsp: '/', data: { message: 'x', data: { code: 7 } } },
  { type: 2, nsp: '/writing', data: ['quotes', 'a "b" \\ c\nd\u0001'] },
];

function encodeEngine(packet) {
  let frame;
  encodePacket(packet, false, (encoded) => {
    frame = encoded;
  });
  return frame;
}

function encodeEnginePayload(packets) {
  let frame;
  encodePayload(packets, (encoded) => {
    frame = encoded;
  });
  return frame;
}

function encodeSocket(packet) {
  const frames = new Encoder().encode(packet);
  if (frames.length !== 1 || typeof frames[0] !== 'string') throw new Error('not a single text frame');
  return frames[0];
}

function decodeSocket(frame) {
  const decoder = new Decoder();
  let decoded = null;
  decoder.on('decoded', (packet) => {
    decoded = packet;
  });
  decoder.add(frame);
  if (!decoded) throw new Error('no packet');
  const out = { type: decoded.type, nsp: decoded.nsp };
  if (decoded.id !== undefined) out.id = decoded.id;
  if (decoded.data !== undefined) out.data = decoded.data;
  return out;
}

function decode({ kind, frame }) {
  try {
    if (kind === 'engine') {
      const packet = decodePacket(frame);
      if (packet.type === 'error') return { error: packet.data };
      return packet;
    }
    if (kind === 'payload') {
      const packets = decodePayload(frame);
      if (packets.some((p) => p.type === 'error')) return { error: 'parser error' };
      return packets;
    }
    return decodeSocket(frame);
  } catch (err) {
    return { error: err.message };
  }
}

function main() {
  const mode = process.argv[2];
  if (mode === 'encode') {
    const vectors = [
      ...ENGINE_PACKETS.map((packet) => ({ kind: 'engine', packet, frame: encodeEngine(packet) })),
      ...PAYLOADS.map((packet) => ({ kind: 'payload', packet, frame: encodeEnginePayload(packet) })),
      ...SOCKET_PACKETS.map((packet) => ({ kind: 'socket', packet, frame: encodeSocket(packet) })),
    ];
    process.stdout.write(`${JSON.stringify({ vectors })}\n`);
    return;
  }
  if (mode === 'decode') {
    const chunks = [];
    process.stdin.on('data', (chunk) => chunks.push(chunk));
    process.stdin.on('end', () => {
      const { frames } = JSON.parse(Buffer.concat(chunks).toString('utf8'));
      process.stdout.write(`${JSON.stringify({ packets: frames.map(decode) })}\n`);
    });
    return;
  }
  if (mode !== undefined) {
    console.error('usage: codec-vectors.js [encode|decode]');
    process.exit(2);
  }
  const { test } = require('node:test');
  const assert = require('node:assert/strict');
  test('the table reads back as itself through the reference parsers', () => {
    for (const packet of ENGINE_PACKETS) assert.deepEqual(decode({ kind: 'engine', frame: encodeEngine(packet) }), packet);
    for (const packets of PAYLOADS) {
      assert.deepEqual(decode({ kind: 'payload', frame: encodeEnginePayload(packets) }), packets);
    }
    for (const packet of SOCKET_PACKETS) assert.deepEqual(decode({ kind: 'socket', frame: encodeSocket(packet) }), packet);
  });
}

main();
