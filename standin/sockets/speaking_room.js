'use strict';
// The "/speaking-room" namespace: peer speaking rooms and the random-partner lobby.
//
// Rooms are created over REST (routes/speaking_rooms) or by a lobby match, and live here, one
// registry per socket.io server (socket presence decides a room's status, and sockets are not
// scoped). A learner is told apart by the auth state that signed them in and their learner id,
// so tests in different scopes never meet by accident.
//
// Events a socket sends (payloads are objects):
//   join-room {roomId, displayName, hostToken?}   host with the room's host token, else guest
//   leave-room {}                                  the socket's current room
//   offer {roomId, offer}  answer {roomId, answer}  ice-candidate {roomId, candidate}
//   shuffle-topic {roomId}                         host only; "topic-changed" to both members
//   find-partner {displayName, level}  cancel-search {}  report-partner {roomId, reason}
// What the server answers is written beside each handler. Every room event goes to the members of
// that room only; offers, answers and candidates go to the other member only.
//
// Settings: STANDIN_ROOM_TTL_MS (15 min) and STANDIN_ROOM_GRACE_MS (30 s, how long the slot of a
// member whose socket dropped is kept); the control routes change both while running.
// The event log keeps what sockets sent without any token (request-log's redaction).
const crypto = require('node:crypto');
const { userOfToken } = require('./tokens');
const { redactBody } = require('../lib/request-log');

const DEFAULT_TTL_MS = 15 * 60 * 1000;
const DEFAULT_GRACE_MS = 30 * 1000;
const LOBBY_CAP = 100;
// The log is shared by every test of a run, many at once: room enough that what one test sent is
// still there when it counts it (a few MB at most).
const MAX_LOG = 50000;
const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

// Our own sample topics, dealt in turn so that tests can predict them.
const TOPICS = Object.freeze([
  {
    id: 'topic-wochenende',
    title: 'Ein Wochenende planen',
    description: 'Planen Sie gemeinsam ein Wochenende in Ihrer Stadt.',
    talkingPoints: ['Wann?', 'Was unternehmen?', 'Wer kommt mit?'],
  },
  {
    id: 'topic-geschenk',
    title: 'Ein Geschenk kaufen',
    description: 'Eine Kollegin hat Geburtstag. Besprechen Sie ein Geschenk.',
    talkingPoints: ['Was schenken?', 'Wie viel Geld?', 'Wo kaufen?'],
  },
  {
    id: 'topic-sport',
    title: 'Sport im Alltag',
    description: 'Sprechen Sie über Sport und Bewegung.',
    talkingPoints: ['Welcher Sport?', 'Wie oft?'],
  },
]);

function envMs(name, fallback) {
  const text = process.env[name];
  if (text === undefined || text === '') return fallback;
  const ms = Number(text);
  if (!Number.isInteger(ms) || ms <= 0) throw new Error(`${name} must be a positive integer, not "${text}"`);
  return ms;
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const nonBlank = (v) => typeof v === 'string' && v.trim() !== '';

class RoomRegistry {
  constructor(nsp) {
    this.nsp = nsp;
    this.rooms = new Map(); // roomId -> room
    this.ttlMs = envMs('STANDIN_ROOM_TTL_MS', DEFAULT_TTL_MS);
    this.graceMs = envMs('STANDIN_ROOM_GRACE_MS', DEFAULT_GRACE_MS);
    this.nextTtlMs = null; // one-shot override for the next room created
    this.lobby = []; // [{socketId, userKey, displayName}]
    this.lobbyCap = LOBBY_CAP; // queued learners beyond which "lobby-full" answers
    this.topicTurn = 0;
    this.reports = [];
    this.log = [];
    this.held = new Map(); // userKey -> handshakes kept waiting (the control's hold)
  }

  record(entry) {
    this.log.push({ at: new Date().toISOString(), ...entry, payload: redactBody(entry.payload) });
    if (this.log.length > MAX_LOG) this.log.splice(0, this.log.length - MAX_LOG);
  }

  newCode() {
    for (;;) {
      let code = '';
      for (const byte of crypto.randomBytes(6)) code += CODE_ALPHABET[byte % CODE_ALPHABET.length];
      if (![...this.rooms.values()].some((r) => r.shortCode === code)) return code;
    }
  }

  create(creatorKey) {
    const ttl = this.nextTtlMs ?? this.ttlMs;
    this.nextTtlMs = null;
    const room = {
      roomId: crypto.randomUUID(),
      shortCode: this.newCode(),
      hostToken: crypto.randomBytes(24).toString('base64url'),
      creatorKey,
      expiresAt: new Date(Date.now() + ttl),
      closed: false,
      host: null, // {socketId, userKey, displayName, connected, graceTimer}
      guest: null, // {socketId, userKey, learnerId, displayName, connected, graceTimer}
      expiryTimer: null,
    };
    this.rooms.set(room.roomId, room);
    this.armExpiry(room);
    return room;
  }

  armExpiry(room) {
    clearTimeout(room.expiryTimer);
    room.expiryTimer = setTimeout(() => this.expire(room), Math.max(0, room.expiresAt.getTime() - Date.now()));
    room.expiryTimer.unref?.();
  }

  expire(room) {
    if (room.closed) return;
    this.tellEnded(room, [room.host, room.guest], { reason: 'expired' });
    this.close(room);
  }

  /** "room-ended" to those slots, unless the room was told to keep it back (a test control). */
  tellEnded(room, slots, payload) {
    if (room.silenced?.has('room-ended')) return;
    for (const slot of slots) this.toSlot(slot, 'room-ended', payload);
  }

  isLive(room) {
    return room && !room.closed && room.expiresAt.getTime() > Date.now();
  }

  find(roomId) {
    return typeof roomId === 'string' ? this.rooms.get(roomId) : undefined;
  }

  findByCode(code) {
    return [...this.rooms.values()].find((r) => !r.closed && r.shortCode === code);
  }

  /** The REST form of a room's state. */
  status(room) {
    const hasGuest = room.guest !== null;
    return {
      roomId: room.roomId,
      status: room.guest?.connected ? 'active' : 'waiting',
      hasHost: room.host?.connected === true,
      hasGuest,
      expiresAt: room.expiresAt.toISOString(),
    };
  }

  socket(id) {
    return id ? this.nsp.sockets.get(id) : undefined;
  }

  toSlot(slot, event, payload) {
    if (slot?.connected) this.socket(slot.socketId)?.emit(event, payload);
  }

  toMembers(room, event, payload) {
    this.toSlot(room.host, event, payload);
    this.toSlot(room.guest, event, payload);
  }

  close(room) {
    room.closed = true;
    clearTimeout(room.expiryTimer);
    for (const slot of [room.host, room.guest]) {
      if (!slot) continue;
      clearTimeout(slot.graceTimer);
      const s = this.socket(slot.socketId);
      if (s && s.data.roomId === room.roomId) s.data.roomId = null;
    }
    room.host = null;
    room.guest = null;
  }

  nextTopic() {
    const topic = TOPICS[this.topicTurn % TOPICS.length];
    this.topicTurn += 1;
    return topic;
  }

  // ---- join and leave

  join(socket, payload) {
    if (!isObject(payload) || !nonBlank(payload.roomId)) return;
    const room = this.find(payload.roomId);
    if (!this.isLive(room)) {
      socket.emit('room-not-found', {});
      return;
    }
    if (socket.data.roomId && socket.data.roomId !== room.roomId) {
      socket.emit('already-in-room', {});
      return;
    }
    const displayName = typeof payload.displayName === 'string' ? payload.displayName.trim() : '';
    const user = socket.data.userKey;
    if (payload.hostToken !== undefined) {
      if (payload.hostToken !== room.hostToken || room.guest?.userKey === user) {
        socket.emit('unauthorized', {});
        return;
      }
      this.joinAsHost(socket, room, user, displayName);
    } else {
      if (room.creatorKey === user || room.host?.userKey === user) {
        socket.emit('unauthorized', {}); // a host cannot be its own guest
        return;
      }
      if (room.guest && room.guest.userKey !== user) {
        socket.emit('room-full', {});
        return;
      }
      this.joinAsGuest(socket, room, user, displayName);
    }
  }

  joinAsHost(socket, room, user, displayName) {
    const previous = room.host;
    const again = previous?.socketId === socket.id && previous.connected;
    const back = previous !== null && !previous.connected;
    if (previous && previous.userKey !== user && previous.connected) {
      socket.emit('unauthorized', {});
      return;
    }
    clearTimeout(previous?.graceTimer);
    room.host = { socketId: socket.id, userKey: user, displayName, connected: true, graceTimer: null };
    socket.data.roomId = room.roomId;
    if (again) return; // a repeated join is silent
    if (back && !room.silenced?.has('host-reconnected')) this.toSlot(room.guest, 'host-reconnected', {});
    if (room.guest?.connected && !back) {
      this.socket(socket.id)?.emit('guest-joined', { participantId: room.guest.learnerId, displayName: room.guest.displayName });
    }
  }

  joinAsGuest(socket, room, user, displayName) {
    const previous = room.guest;
    const again = previous?.socketId === socket.id && previous.connected;
    const back = previous !== null && !previous.connected;
    clearTimeout(previous?.graceTimer);
    room.guest = {
      socketId: socket.id,
      userKey: user,
      learnerId: socket.data.learnerId,
      displayName: displayName || previous?.displayName || 'Gast',
      connected: true,
      graceTimer: null,
    };
    socket.data.roomId = room.roomId;
    if (again) return;
    if (back) this.toSlot(room.host, 'guest-reconnected', {});
    else if (!previous && !room.silenced?.has('guest-joined')) {
      this.toSlot(room.host, 'guest-joined', { participantId: room.guest.learnerId, displayName: room.guest.displayName });
    }
  }

  leave(socket) {
    const room = this.find(socket.data.roomId);
    socket.data.roomId = null;
    if (!room || room.closed) return;
    if (room.host?.socketId === socket.id) {
      this.tellEnded(room, [room.guest], {});
      this.close(room);
    } else if (room.guest?.socketId === socket.id) {
      clearTimeout(room.guest.graceTimer);
      room.guest = null;
      this.toSlot(room.host, 'partner-left', {});
    }
  }

  dropped(socket) {
    this.lobby = this.lobby.filter((entry) => entry.socketId !== socket.id);
    const room = this.find(socket.data.roomId);
    if (!room || room.closed) return;
    if (room.host?.socketId === socket.id && room.host.connected) {
      room.host.connected = false;
      this.toSlot(room.guest, 'host-disconnected', {});
      room.host.graceTimer = setTimeout(() => {
        this.tellEnded(room, [room.guest], { reason: 'host-timeout' });
        this.close(room);
      }, this.graceMs);
      room.host.graceTimer.unref?.();
    } else if (room.guest?.socketId === socket.id && room.guest.connected) {
      room.guest.connected = false;
      this.toSlot(room.host, 'guest-disconnected', {});
      const guest = room.guest;
      guest.graceTimer = setTimeout(() => {
        if (room.guest !== guest) return;
        room.guest = null;
        this.toSlot(room.host, 'partner-left', {});
      }, this.graceMs);
      guest.graceTimer.unref?.();
    }
  }

  // ---- signalling

  /** The room of a signalling payload when the socket is a member of it, with its role. */
  membership(socket, payload) {
    if (!isObject(payload) || payload.roomId !== socket.data.roomId) return null;
    const room = this.find(payload.roomId);
    if (!room || room.closed) return null;
    if (room.host?.socketId === socket.id) return { room, role: 'host' };
    if (room.guest?.socketId === socket.id) return { room, role: 'guest' };
    return null;
  }

  relay(socket, event, payload) {
    const member = this.membership(socket, payload);
    if (!member) return;
    const { room, role } = member;
    const value = payload[event === 'ice-candidate' ? 'candidate' : event];
    if (!isObject(value)) return;
    if (event === 'offer') {
      if (role !== 'host') return;
      if (!room.guest?.connected) socket.emit('no-guest-ready', {});
      else this.toSlot(room.guest, 'offer', { offer: value });
    } else if (event === 'answer') {
      if (role === 'guest') this.toSlot(room.host, 'answer', { answer: value });
    } else {
      this.toSlot(role === 'host' ? room.guest : room.host, 'ice-candidate', { candidate: value });
    }
  }

  shuffle(socket, payload) {
    const member = this.membership(socket, payload);
    if (member?.role !== 'host') return;
    this.toMembers(member.room, 'topic-changed', { topic: this.nextTopic() });
  }

  // ---- lobby

  findPartner(socket, payload) {
    const name = isObject(payload) && typeof payload.displayName === 'string' ? payload.displayName.trim() : '';
    if (name === '' || name.length > 30 || /[0-9]/.test(name) || payload.level !== 'B1') return;
    const user = socket.data.userKey;
    if (this.lobby.some((entry) => entry.userKey === user)) {
      socket.emit('already-searching', {});
      return;
    }
    const partner = this.lobby.find((entry) => entry.userKey !== user && this.socket(entry.socketId));
    if (!partner) {
      if (this.lobby.length >= this.lobbyCap) {
        socket.emit('lobby-full', {});
        return;
      }
      this.lobby.push({ socketId: socket.id, userKey: user, displayName: name });
      socket.emit('waiting', { count: this.lobby.length });
      return;
    }
    this.lobby = this.lobby.filter((entry) => entry !== partner);
    const room = this.create(null);
    // The one who waited longer hosts the room.
    this.socket(partner.socketId).emit('partner-found', { roomId: room.roomId, displayName: name, hostToken: room.hostToken });
    socket.emit('partner-found', { roomId: room.roomId, displayName: partner.displayName });
  }

  cancelSearch(socket) {
    this.lobby = this.lobby.filter((entry) => entry.socketId !== socket.id);
    socket.emit('search-cancelled', {});
  }

  report(socket, payload) {
    if (!isObject(payload) || !nonBlank(payload.roomId)) return;
    this.reports.push({ roomId: payload.roomId, reason: typeof payload.reason === 'string' ? payload.reason : null });
    socket.emit('partner-reported', {});
  }

  // ---- a learner kept away (test control)

  /** Keeps that learner's later handshakes waiting until released: their network is still down. */
  hold(userKey) {
    if (!this.held.has(userKey)) this.held.set(userKey, []);
  }

  /** Lets the waiting handshakes of that learner go on; false when none was held. */
  release(userKey) {
    const waiting = this.held.get(userKey);
    if (!waiting) return false;
    this.held.delete(userKey);
    for (const go of waiting) go();
    return true;
  }

  /** Runs `go` now, or once the learner is released. */
  admit(userKey, go) {
    const waiting = this.held.get(userKey);
    if (waiting) waiting.push(go);
    else go();
  }

  shutDown() {
    for (const s of this.nsp.sockets.values()) s.emit('server-shutting-down', {});
  }

  reset() {
    for (const room of this.rooms.values()) this.close(room);
    this.rooms.clear();
    this.lobby = [];
    this.lobbyCap = LOBBY_CAP;
    this.reports = [];
    this.log = [];
    for (const userKey of [...this.held.keys()]) this.release(userKey);
    this.topicTurn = 0;
    this.nextTtlMs = null;
    this.ttlMs = envMs('STANDIN_ROOM_TTL_MS', DEFAULT_TTL_MS);
    this.graceMs = envMs('STANDIN_ROOM_GRACE_MS', DEFAULT_GRACE_MS);
  }
}

const registries = new WeakMap();

/** The room registry of a socket.io server. */
function roomsOf(io) {
  const nsp = io.of('/speaking-room');
  let rooms = registries.get(nsp);
  if (!rooms) {
    rooms = new RoomRegistry(nsp);
    registries.set(nsp, rooms);
  }
  return rooms;
}

function setupSpeakingRoom(nsp, standin) {
  const rooms = roomsOf(nsp.server);
  nsp.use((socket, next) => {
    const user = userOfToken(standin, socket.handshake.auth?.token);
    if (!user) {
      next(new Error('unauthorized'));
      return;
    }
    socket.data.learnerId = user.learnerId;
    socket.data.userKey = user.userKey;
    socket.data.roomId = null;
    rooms.admit(user.userKey, () => next());
  });
  nsp.on('connection', (socket) => {
    socket.onAny((event, payload) => {
      rooms.record({ socketId: socket.id, inRoom: socket.data.roomId, event, payload });
      switch (event) {
        case 'join-room':
          return rooms.join(socket, payload);
        case 'leave-room':
          return rooms.leave(socket);
        case 'offer':
        case 'answer':
        case 'ice-candidate':
          return rooms.relay(socket, event, payload);
        case 'shuffle-topic':
          return rooms.shuffle(socket, payload);
        case 'find-partner':
          return rooms.findPartner(socket, payload);
        case 'cancel-search':
          return rooms.cancelSearch(socket);
        case 'report-partner':
          return rooms.report(socket, payload);
        default:
          return undefined;
      }
    });
    socket.on('disconnect', () => rooms.dropped(socket));
  });
  standin.beforeClose.push(() => rooms.shutDown());
}

module.exports = setupSpeakingRoom;
module.exports.roomsOf = roomsOf;
module.exports.TOPICS = TOPICS;
