'use strict';
// Test control of the peer speaking rooms, under "/__control/rooms" (rooms are not scoped):
//   GET  /__control/rooms                    [{roomId, shortCode, status, hasHost, hasGuest, expiresAt}]
//   GET  /__control/rooms/events[?event=<name>]  what sockets sent: [{at, socketId, inRoom, event,
//                                             payload}], inRoom the room the socket sat in when it
//                                             sent it (null: none; "leave-room" names no room),
//                                             every token member's value "[redacted]"; with event
//                                             only that event's entries (the whole log is large)
//   GET  /__control/rooms/reports            [{roomId, reason}] from "report-partner"
//   POST /__control/rooms/ttl {seconds, next?}   the lifetime of rooms created from now on; with
//                                             next: true only the next room's (a short-TTL override)
//   POST /__control/rooms/grace {seconds}    how long a dropped member's slot is kept
//   POST /__control/rooms/expire {roomId, inSeconds}  moves one room's expiry (0: now)
//   POST /__control/rooms/emit {roomId, to: "host"|"guest"|"both", event, payload}
//                                             sends an event to members of a room, unchecked
//   POST /__control/rooms/silence {roomId, event}  the room no longer sends that event: "guest-joined",
//                                             "room-ended" (it then ends without a word, as a
//                                             server whose sweep of expired rooms comes later), or
//                                             "host-reconnected" (as told while the guest's own
//                                             socket was away, so never heard)
//   POST /__control/rooms/drop {roomId, to: "host"|"guest"} or {socketId}
//                                             cuts that socket's connection, as a network that
//                                             drops: the client comes back by itself
//   POST /__control/rooms/hold {roomId, to: "host"|"guest"}
//                                             that member's learner cannot connect again until
//                                             released: a handshake waits (a network still down);
//                                             with drop, the order in which two members come back
//   POST /__control/rooms/release {roomId, to}   the waiting handshakes go on ({released: false}
//                                             when none was held)
//   POST /__control/rooms/lobby {cap}         how many may queue in the lobby before "lobby-full" (0: none)
//   POST /__control/rooms/reset              forgets every room, the lobby, the logs, the settings
const { reply } = require('../../lib/http');
const { roomsOf } = require('../../sockets/speaking_room');

const PREFIX = '/__control/rooms';

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

const seconds = (value) => typeof value === 'number' && Number.isFinite(value) && value >= 0;

function handleRoomsControl({ method, path, body, query, io }) {
  if (path !== PREFIX && !path.startsWith(`${PREFIX}/`)) return undefined;
  const rooms = roomsOf(io);
  const action = path.slice(PREFIX.length + 1);
  if (method === 'GET') {
    switch (action) {
      case '':
        return [...rooms.rooms.values()]
          .filter((room) => !room.closed)
          .map((room) => ({ ...rooms.status(room), shortCode: room.shortCode }));
      case 'events':
        return typeof query?.event === 'string' ? rooms.log.filter((entry) => entry.event === query.event) : rooms.log;
      case 'reports':
        return rooms.reports;
      default:
        return undefined;
    }
  }
  if (method !== 'POST') return undefined;
  switch (action) {
    case 'ttl':
      if (!seconds(body?.seconds)) return badRequest('seconds must be a number of at least 0');
      if (body.next === true) rooms.nextTtlMs = body.seconds * 1000;
      else rooms.ttlMs = body.seconds * 1000;
      return { ok: true };
    case 'grace':
      if (!seconds(body?.seconds)) return badRequest('seconds must be a number of at least 0');
      rooms.graceMs = body.seconds * 1000;
      return { ok: true };
    case 'lobby':
      if (!seconds(body?.cap) || !Number.isInteger(body.cap)) return badRequest('cap must be a whole number of at least 0');
      rooms.lobbyCap = body.cap;
      return { ok: true };
    case 'silence': {
      const room = rooms.find(body?.roomId);
      if (!room || room.closed) return badRequest('no open room with that roomId');
      if (!['guest-joined', 'room-ended', 'host-reconnected'].includes(body.event)) {
        return badRequest('event must be "guest-joined", "room-ended" or "host-reconnected"');
      }
      room.silenced = new Set([...(room.silenced ?? []), body.event]);
      return { ok: true };
    }
    case 'expire': {
      const room = rooms.find(body?.roomId);
      if (!room || room.closed) return badRequest('no open room with that roomId');
      if (!seconds(body.inSeconds)) return badRequest('inSeconds must be a number of at least 0');
      room.expiresAt = new Date(Date.now() + body.inSeconds * 1000);
      rooms.armExpiry(room);
      return { ok: true };
    }
    case 'emit': {
      const room = rooms.find(body?.roomId);
      if (!room || room.closed) return badRequest('no open room with that roomId');
      if (typeof body.event !== 'string') return badRequest('event is required');
      const slots = { host: [room.host], guest: [room.guest], both: [room.host, room.guest] }[body.to ?? 'both'];
      if (!slots) return badRequest('to must be host, guest or both');
      let delivered = 0;
      for (const slot of slots) {
        if (slot?.connected) {
          rooms.toSlot(slot, body.event, body.payload);
          delivered += 1;
        }
      }
      return { delivered };
    }
    case 'drop': {
      let socketId = typeof body?.socketId === 'string' ? body.socketId : null;
      if (!socketId) {
        const room = rooms.find(body?.roomId);
        if (!room || room.closed) return badRequest('no open room with that roomId, and no socketId');
        const slot = { host: room.host, guest: room.guest }[body.to];
        if (slot === undefined) return badRequest('to must be host or guest');
        socketId = slot?.connected ? slot.socketId : null;
      }
      const socket = rooms.socket(socketId);
      if (!socket) return { dropped: 0 };
      socket.conn.close();
      return { dropped: 1 };
    }
    case 'hold':
    case 'release': {
      const room = rooms.find(body?.roomId);
      if (!room || room.closed) return badRequest('no open room with that roomId');
      const slot = { host: room.host, guest: room.guest }[body.to];
      if (!slot) return badRequest('to must name a member of the room: host or guest');
      if (action === 'hold') {
        rooms.hold(slot.userKey);
        return { ok: true };
      }
      return { released: rooms.release(slot.userKey) };
    }
    case 'reset':
      rooms.reset();
      return { ok: true };
    default:
      return undefined;
  }
}

module.exports = { handleRoomsControl };
