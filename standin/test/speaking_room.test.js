'use strict';
// Peer speaking rooms: REST, the "/speaking-room" namespace (presence, relay, topics, lobby) and
// the rooms' control routes. Against the shared fixture server under CTest (rooms of our own,
// learners in scopes of our own), else against a server of our own.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { io } = require('socket.io-client');
const { createStandin } = require('../lib/app');
const { SAMPLE_LEARNER } = require('../routes/auth');

let base;
let ownServer = null;
const sockets = [];

before(async () => {
  const info = process.env.VESK_STANDIN_INFO;
  if (info) {
    base = `http://127.0.0.1:${JSON.parse(fs.readFileSync(info, 'utf8')).port}`;
  } else {
    ownServer = createStandin({ contentDir: path.join(__dirname, '..', 'content') });
    base = `http://127.0.0.1:${await ownServer.listen(0)}`;
  }
});

after(async () => {
  for (const s of sockets) s.disconnect();
  if (ownServer) await ownServer.close();
});

let scopeCounter = 0;
const newScope = (root = base) => `${root}/__scope/rooms-${process.pid}-${++scopeCounter}`;

async function call(method, url, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(url, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const text = await res.text();
  return { status: res.status, body: text ? JSON.parse(text) : undefined };
}

/** A learner of their own: a scope, its token and a connected socket that records events. */
async function learner(root = base) {
  const scope = newScope(root);
  const login = await call('POST', `${scope}/api/auth/login`, { email: SAMPLE_LEARNER.email, password: SAMPLE_LEARNER.password });
  const token = login.body.accessToken;
  const socket = io(`${root}/speaking-room`, { auth: { token }, forceNew: true, reconnection: false });
  sockets.push(socket);
  const events = [];
  const waiters = [];
  socket.onAny((event, payload) => {
    events.push({ event, payload });
    for (const w of [...waiters]) {
      if (w.event === event) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(payload);
      }
    }
  });
  await new Promise((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('connect_error', reject);
  });
  /** The next `event` (one already received and not yet taken counts). */
  const next = (event, ms = 3000) => {
    const index = events.findIndex((e) => e.event === event && !e.taken);
    if (index >= 0) {
      events[index].taken = true;
      return Promise.resolve(events[index].payload);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${event} within ${ms} ms`)), ms);
      waiters.push({
        event,
        resolve: (payload) => {
          clearTimeout(timer);
          const taken = events.findLastIndex((e) => e.event === event);
          events[taken].taken = true;
          resolve(payload);
        },
      });
    });
  };
  return { scope, token, socket, events, next };
}

/** Lets whatever is in flight arrive, then says whether `event` came. */
async function received(who, event) {
  await new Promise((r) => setTimeout(r, 200));
  return who.events.some((e) => e.event === event && !e.taken);
}

async function hostedRoom() {
  const host = await learner();
  const created = await call('POST', `${host.scope}/api/speaking/rooms?level=B1`, undefined, host.token);
  assert.equal(created.status, 200);
  host.socket.emit('join-room', { roomId: created.body.roomId, displayName: 'Mira', hostToken: created.body.hostToken });
  // The REST status says when the join has landed.
  for (let i = 0; i < 50; i++) {
    const status = await call('GET', `${host.scope}/api/speaking/rooms/${created.body.roomId}`, undefined, host.token);
    if (status.body.hasHost) break;
    await new Promise((r) => setTimeout(r, 20));
  }
  return { host, room: created.body };
}

describe('speaking rooms', () => {
  test('a created room answers by id and by code, waiting, until its host is in', async () => {
    const host = await learner();
    const created = await call('POST', `${host.scope}/api/speaking/rooms?level=B1`, undefined, host.token);
    assert.match(created.body.roomId, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.match(created.body.shortCode, /^[A-Z2-9]{6}$/);
    assert.ok(created.body.hostToken.length >= 20);
    assert.ok(Date.parse(created.body.expiresAt) > Date.now());
    const byId = await call('GET', `${host.scope}/api/speaking/rooms/${created.body.roomId}`, undefined, host.token);
    assert.deepEqual(byId.body, {
      roomId: created.body.roomId,
      status: 'waiting',
      hasHost: false,
      hasGuest: false,
      expiresAt: created.body.expiresAt,
    });
    const byCode = await call('GET', `${host.scope}/api/speaking/rooms/code/${created.body.shortCode}`, undefined, host.token);
    assert.equal(byCode.body.roomId, created.body.roomId);
    assert.equal((await call('GET', `${host.scope}/api/speaking/rooms/code/NOPE99`, undefined, host.token)).status, 404);
    assert.equal((await call('GET', `${host.scope}/api/speaking/rooms/${crypto.randomUUID()}`, undefined, host.token)).status, 404);
    assert.equal((await call('POST', `${host.scope}/api/speaking/rooms?level=B1`)).status, 401);
    assert.deepEqual((await call('GET', `${host.scope}/api/speaking/rooms/ice-servers`, undefined, host.token)).body, {
      iceServers: [],
      ttlSeconds: 0,
    });
  });

  test('a refused token never reaches the namespace', async () => {
    const socket = io(`${base}/speaking-room`, { auth: { token: 'not-a-token' }, forceNew: true, reconnection: false });
    sockets.push(socket);
    const error = await new Promise((resolve) => socket.once('connect_error', resolve));
    assert.equal(error.message, 'unauthorized');
  });

  test('a guest joins, the host hears of it, and offer, answer, candidates and topics flow between them', async () => {
    const { host, room } = await hostedRoom();
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: '  Jonas ' });
    assert.deepEqual(await host.next('guest-joined'), { participantId: 'learner-mira-hoffmann', displayName: 'Jonas' });
    const status = await call('GET', `${guest.scope}/api/speaking/rooms/${room.roomId}`, undefined, guest.token);
    assert.equal(status.body.status, 'active');
    assert.equal(status.body.hasGuest, true);

    const offer = { type: 'offer', sdp: 'v=0 host' };
    host.socket.emit('offer', { roomId: room.roomId, offer });
    assert.deepEqual(await guest.next('offer'), { offer });
    const answer = { type: 'answer', sdp: 'v=0 guest' };
    guest.socket.emit('answer', { roomId: room.roomId, answer });
    assert.deepEqual(await host.next('answer'), { answer });
    const candidate = { candidate: 'candidate:1 1 udp 1 10.0.0.1 5000 typ host', sdpMid: '0', sdpMLineIndex: 0 };
    guest.socket.emit('ice-candidate', { roomId: room.roomId, candidate });
    assert.deepEqual(await host.next('ice-candidate'), { candidate });

    // Only the host deals topics; both members get them.
    guest.socket.emit('shuffle-topic', { roomId: room.roomId });
    assert.equal(await received(host, 'topic-changed'), false);
    host.socket.emit('shuffle-topic', { roomId: room.roomId });
    const dealt = await host.next('topic-changed');
    assert.deepEqual(await guest.next('topic-changed'), dealt);
    assert.equal(typeof dealt.topic.title, 'string');

    // A guest may not offer, nor speak for a room it is not in.
    guest.socket.emit('offer', { roomId: room.roomId, offer });
    host.socket.emit('answer', { roomId: room.roomId, answer });
    assert.equal(await received(host, 'offer'), false);
    assert.equal(await received(guest, 'answer'), false);

    // A second learner finds the seat taken; a repeated join of the guest is silent.
    const third = await learner();
    third.socket.emit('join-room', { roomId: room.roomId, displayName: 'Eva' });
    await third.next('room-full');
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    assert.equal(await received(host, 'guest-joined'), false);

    guest.socket.emit('leave-room', {});
    await host.next('partner-left');
    host.socket.emit('leave-room', {});
  });

  test('an offer with no guest in the room is answered with no-guest-ready', async () => {
    const { host, room } = await hostedRoom();
    host.socket.emit('offer', { roomId: room.roomId, offer: { type: 'offer', sdp: 'v=0' } });
    assert.deepEqual(await host.next('no-guest-ready'), {});
  });

  test('refusals: an unknown room, a wrong host token, the creator as its own guest', async () => {
    const { host, room } = await hostedRoom();
    const other = await learner();
    other.socket.emit('join-room', { roomId: crypto.randomUUID(), displayName: 'Eva' });
    await other.next('room-not-found');
    other.socket.emit('join-room', { roomId: room.roomId, displayName: 'Eva', hostToken: 'guessed' });
    await other.next('unauthorized');
    const second = io(`${base}/speaking-room`, { auth: { token: host.token }, forceNew: true, reconnection: false });
    sockets.push(second);
    await new Promise((resolve) => second.once('connect', resolve));
    const refusal = new Promise((resolve) => second.once('unauthorized', resolve));
    second.emit('join-room', { roomId: room.roomId, displayName: 'Mira' });
    await refusal;
  });

  test('a dropped member is announced, and its return too', async () => {
    const { host, room } = await hostedRoom();
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-joined');
    guest.socket.io.engine.close();
    await host.next('guest-disconnected');
    const status = await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token);
    assert.deepEqual([status.body.status, status.body.hasGuest], ['waiting', true]);
    guest.socket.connect();
    await new Promise((resolve) => guest.socket.once('connect', resolve));
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-reconnected');
    host.socket.io.engine.close();
    await guest.next('host-disconnected');
  });

  test('the drop control cuts a member\'s connection as a network would', async () => {
    const { host, room } = await hostedRoom();
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-joined');
    const gone = new Promise((resolve) => guest.socket.once('disconnect', resolve));
    const dropped = await call('POST', `${base}/__control/rooms/drop`, { roomId: room.roomId, to: 'guest' });
    assert.deepEqual(dropped.body, { dropped: 1 });
    assert.equal(await gone, 'transport close');
    await host.next('guest-disconnected');
    const byId = await call('POST', `${base}/__control/rooms/drop`, { socketId: host.socket.id });
    assert.deepEqual(byId.body, { dropped: 1 });
    const refused = await call('POST', `${base}/__control/rooms/drop`, { roomId: room.roomId, to: 'both' });
    assert.equal(refused.status, 400);
  });

  test('a member held away comes back only once released', async () => {
    const { host, room } = await hostedRoom();
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-joined');
    const held = await call('POST', `${base}/__control/rooms/hold`, { roomId: room.roomId, to: 'guest' });
    assert.deepEqual(held.body, { ok: true });
    guest.socket.io.engine.close();
    await host.next('guest-disconnected');
    let back = false;
    guest.socket.once('connect', () => {
      back = true;
    });
    guest.socket.connect();
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(back, false);
    const released = await call('POST', `${base}/__control/rooms/release`, { roomId: room.roomId, to: 'guest' });
    assert.deepEqual(released.body, { released: true });
    await new Promise((resolve) => (back ? resolve() : guest.socket.once('connect', resolve)));
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-reconnected');
    const again = await call('POST', `${base}/__control/rooms/release`, { roomId: room.roomId, to: 'guest' });
    assert.deepEqual(again.body, { released: false });
    const nobody = await call('POST', `${base}/__control/rooms/hold`, { roomId: room.roomId, to: 'both' });
    assert.equal(nobody.status, 400);
  });

  test('expiry ends the room for both members; its status then answers 404', async () => {
    const { host, room } = await hostedRoom();
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    await host.next('guest-joined');
    const moved = await call('POST', `${base}/__control/rooms/expire`, { roomId: room.roomId, inSeconds: 0 });
    assert.deepEqual(moved.body, { ok: true });
    assert.deepEqual(await host.next('room-ended'), { reason: 'expired' });
    assert.deepEqual(await guest.next('room-ended'), { reason: 'expired' });
    assert.equal((await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token)).status, 404);
  });

  test('a room whose end is silenced expires without telling its members', async () => {
    const { host, room } = await hostedRoom();
    const silenced = await call('POST', `${base}/__control/rooms/silence`, { roomId: room.roomId, event: 'room-ended' });
    assert.deepEqual(silenced.body, { ok: true });
    await call('POST', `${base}/__control/rooms/expire`, { roomId: room.roomId, inSeconds: 0 });
    for (let i = 0; i < 50; i++) {
      const status = await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token);
      if (status.status === 404) break;
      await new Promise((r) => setTimeout(r, 20));
    }
    assert.equal((await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token)).status, 404);
    assert.equal(await received(host, 'room-ended'), false);
  });

  test('a silenced room keeps the guest-joined event back while its status tells of the guest', async () => {
    const { host, room } = await hostedRoom();
    const silenced = await call('POST', `${base}/__control/rooms/silence`, { roomId: room.roomId, event: 'guest-joined' });
    assert.deepEqual(silenced.body, { ok: true });
    const refused = await call('POST', `${base}/__control/rooms/silence`, { roomId: room.roomId, event: 'offer' });
    assert.equal(refused.status, 400);
    const guest = await learner();
    guest.socket.emit('join-room', { roomId: room.roomId, displayName: 'Jonas' });
    for (let i = 0; i < 50; i++) {
      const status = await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token);
      if (status.body.hasGuest) break;
      await new Promise((r) => setTimeout(r, 20));
    }
    const status = await call('GET', `${host.scope}/api/speaking/rooms/${room.roomId}`, undefined, host.token);
    assert.equal(status.body.status, 'active');
    assert.equal(await received(host, 'guest-joined'), false);
  });

  test('the lobby pairs two learners: the one who waited hosts the room', async () => {
    const first = await learner();
    const second = await learner();
    first.socket.emit('find-partner', { displayName: 'Mira', level: 'B1' });
    const waiting = await first.next('waiting');
    assert.equal(typeof waiting.count, 'number');
    first.socket.emit('find-partner', { displayName: 'Mira', level: 'B1' });
    await first.next('already-searching');
    second.socket.emit('find-partner', { displayName: 'Jonas', level: 'B1' });
    const hostSide = await first.next('partner-found');
    const guestSide = await second.next('partner-found');
    assert.equal(hostSide.roomId, guestSide.roomId);
    assert.equal(hostSide.displayName, 'Jonas');
    assert.equal(guestSide.displayName, 'Mira');
    assert.equal(typeof hostSide.hostToken, 'string');
    assert.equal(guestSide.hostToken, undefined);

    // Either may join first.
    second.socket.emit('join-room', { roomId: guestSide.roomId, displayName: 'Jonas' });
    await new Promise((r) => setTimeout(r, 100));
    first.socket.emit('join-room', { roomId: hostSide.roomId, displayName: 'Mira', hostToken: hostSide.hostToken });
    assert.equal((await first.next('guest-joined')).displayName, 'Jonas');

    second.socket.emit('report-partner', { roomId: guestSide.roomId, reason: 'inappropriate' });
    await second.next('partner-reported');
    const cancelled = await learner();
    cancelled.socket.emit('cancel-search', {});
    await cancelled.next('search-cancelled');
  });

  test('a full lobby answers "lobby-full" and queues nobody', async () => {
    // The cap and a reset are the whole server's: on a server of this test's own, the tests
    // running beside it on the shared one keep their lobby, rooms and log.
    const own = createStandin({ contentDir: path.join(__dirname, '..', 'content') });
    const root = `http://127.0.0.1:${await own.listen(0)}`;
    const first = await learner(root);
    const second = await learner(root);
    try {
      const refused = await call('POST', `${root}/__control/rooms/lobby`, { cap: -1 });
      assert.equal(refused.status, 400);
      assert.deepEqual((await call('POST', `${root}/__control/rooms/lobby`, { cap: 0 })).body, { ok: true });
      first.socket.emit('find-partner', { displayName: 'Mira', level: 'B1' });
      await first.next('lobby-full');
      second.socket.emit('find-partner', { displayName: 'Jonas', level: 'B1' });
      await second.next('lobby-full');
      assert.equal(await received(second, 'partner-found'), false);
      assert.deepEqual((await call('POST', `${root}/__control/rooms/reset`)).body, { ok: true });
    } finally {
      first.socket.close();
      second.socket.close();
      await own.close();
    }
  });

  test('the event log holds no token', async () => {
    const { host, room } = await hostedRoom();
    const events = (await call('GET', `${base}/__control/rooms/events`)).body;
    const join = events.find((e) => e.event === 'join-room' && e.payload.roomId === room.roomId);
    assert.equal(join.payload.hostToken, '[redacted]');
    const text = JSON.stringify(events);
    assert.equal(text.includes(room.hostToken), false);
    assert.equal(text.includes(host.token), false);
    const joins = (await call('GET', `${base}/__control/rooms/events?event=join-room`)).body;
    assert.ok(joins.length > 0 && joins.every((e) => e.event === 'join-room'));
    assert.ok(joins.some((e) => e.payload.roomId === room.roomId));
  });

  test('the event log says which room a socket sent from', async () => {
    const { host, room } = await hostedRoom();
    host.socket.emit('leave-room', {});
    let leave;
    for (let i = 0; i < 250 && !leave; i++) {
      const leaves = (await call('GET', `${base}/__control/rooms/events?event=leave-room`)).body;
      leave = leaves.find((e) => e.socketId === host.socket.id);
      if (!leave) await new Promise((r) => setTimeout(r, 20));
    }
    assert.equal(leave?.inRoom, room.roomId);
    const join = (await call('GET', `${base}/__control/rooms/events?event=join-room`)).body.find(
      (e) => e.payload.roomId === room.roomId,
    );
    assert.equal(join.inRoom, null);
    host.socket.close();
  });
  test('the scripted participant never prints a token, and hosts a match with the one it keeps', async () => {
    const { spawn } = require('node:child_process');
    const tool = spawn(process.execPath, [path.join(__dirname, '..', 'tools', 'room-guest.js'), base, newScope()], {
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const lines = [];
    let buffered = '';
    const waiters = [];
    tool.stdout.on('data', (chunk) => {
      buffered += chunk;
      let newline;
      while ((newline = buffered.indexOf('\n')) >= 0) {
        const line = JSON.parse(buffered.slice(0, newline));
        buffered = buffered.slice(newline + 1);
        lines.push(line);
        for (const w of [...waiters]) if (w.match(line)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(line); }
      }
    });
    const next = (match, ms = 5000) => {
      const found = lines.find(match);
      if (found) return Promise.resolve(found);
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`not printed within ${ms} ms: ${JSON.stringify(lines)}`)), ms);
        waiters.push({ match, resolve: (line) => { clearTimeout(timer); resolve(line); } });
      });
    };
    const send = (command) => tool.stdin.write(`${JSON.stringify(command)}\n`);
    try {
      await next((l) => l.type === 'ready');
      // The tool waits first, so the match makes it the host.
      send({ cmd: 'emit', event: 'find-partner', payload: { displayName: 'Jonas', level: 'B1' } });
      await next((l) => l.type === 'event' && l.event === 'waiting');
      const other = await learner();
      other.socket.emit('find-partner', { displayName: 'Mira', level: 'B1' });
      const found = (await next((l) => l.type === 'event' && l.event === 'partner-found')).payload;
      assert.equal(found.hostToken, '[redacted]');
      // What it printed holds the room's id but none of its tokens.
      const { roomId } = found;
      const printed = JSON.stringify(lines);
      assert.ok(printed.includes(roomId));
      const guestSide = await other.next('partner-found');
      assert.equal(guestSide.roomId, roomId);
      // Joining with the printed "[redacted]" goes in with the real host token: the guest is heard.
      send({ cmd: 'emit', event: 'join-room', payload: { roomId, displayName: 'Jonas', hostToken: '[redacted]' } });
      await new Promise((r) => setTimeout(r, 100));
      other.socket.emit('join-room', { roomId, displayName: 'Mira' });
      await next((l) => l.type === 'event' && l.event === 'guest-joined');
      assert.ok(!lines.some((l) => l.type === 'event' && l.event === 'unauthorized'));
      assert.ok(!/"hostToken":"(?!\[redacted\])/.test(JSON.stringify(lines)));
      other.socket.close();
    } finally {
      tool.stdin.end();
    }
  });
});
