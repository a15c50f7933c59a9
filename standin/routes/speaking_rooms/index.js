'use strict';
// Peer speaking rooms over REST: create a room as host, read a room by id or by short code, and
// the ICE servers of a call. The rooms themselves live in the "/speaking-room" namespace's
// registry (sockets/speaking_room.js): their status follows the sockets in them.
//   POST /api/speaking/rooms?level=B1        {roomId, hostToken, expiresAt, shortCode}
//   GET  /api/speaking/rooms/ice-servers     {iceServers: [], ttlSeconds: 0} (loopback needs none)
//   GET  /api/speaking/rooms/code/:code      the room's status; 404 for an unknown or closed code
//   GET  /api/speaking/rooms/:roomId         {roomId, status, hasHost, hasGuest, expiresAt}; 404
// A room that expired, or that its host left, answers 404.
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');
const { roomsOf } = require('../../sockets/speaking_room');
const { userKeyOf } = require('../../sockets/tokens');

function createRoom(ctx) {
  const { session } = requireLearner(ctx);
  if (ctx.query.level !== 'B1') throw apiError(400, 'VALIDATION_ERROR');
  const rooms = roomsOf(ctx.io);
  const room = rooms.create(userKeyOf(ctx.state.auth, session.learnerId));
  return {
    roomId: room.roomId,
    hostToken: room.hostToken,
    expiresAt: room.expiresAt.toISOString(),
    shortCode: room.shortCode,
  };
}

function iceServers(ctx) {
  requireLearner(ctx);
  return { iceServers: [], ttlSeconds: 0 };
}

function roomStatus(room) {
  if (!room || room.closed) throw apiError(404, 'ROOM_NOT_FOUND');
  return room;
}

function byId(ctx) {
  requireLearner(ctx);
  const rooms = roomsOf(ctx.io);
  return rooms.status(roomStatus(rooms.find(ctx.params.roomId)));
}

function byCode(ctx) {
  requireLearner(ctx);
  const rooms = roomsOf(ctx.io);
  return rooms.status(roomStatus(rooms.findByCode(ctx.params.code)));
}

module.exports = [
  { method: 'POST', path: '/api/speaking/rooms', handler: createRoom },
  { method: 'GET', path: '/api/speaking/rooms/ice-servers', handler: iceServers },
  { method: 'GET', path: '/api/speaking/rooms/code/:code', handler: byCode },
  { method: 'GET', path: '/api/speaking/rooms/:roomId', handler: byId },
];
