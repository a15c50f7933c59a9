'use strict';
// Test control of the socket.io namespaces, under "/__control/sockets/":
//   GET  ?namespace=/writing     the connected sockets: [{id, engineId, transport, learnerId,
//                                 requestedWith}] (requestedWith: the handshake's X-Requested-With)
//   POST emit    {namespace, event, args, count}   emits to every socket of the namespace, `count`
//                                            times (1 by default, at most 100000); {delivered}
//   POST raw     {namespace, frame}         writes `frame` as an Engine.IO message, unchecked
//                                            (malformed packets); {delivered}
//   POST drop    {namespace, mode}          "transport" (default) closes each socket's connection,
//                                            as a lost network would; "namespace" disconnects the
//                                            namespace from the server side; {dropped}
//   POST silence {namespace}                 the server stops sending anything on those
//                                            connections, pings included; {silenced}
//   POST refuse  {token}                    refuses the token at every later handshake
//   POST reset                              forgets the refused tokens
// Ping settings for a whole server come from the environment (lib/sockets.js).
const { refuse, clearRefused } = require('./tokens');
const { reply } = require('../lib/http');

const PREFIX = '/__control/sockets';

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

function socketsOf(io, name) {
  if (typeof name !== 'string' || !io._nsps.has(name)) return null;
  return [...io.of(name).sockets.values()];
}

/** Answers a socket control request, or returns undefined when the path is not one of them. */
function handleSocketControl({ method, path, body, query, io }) {
  if (path !== PREFIX && !path.startsWith(`${PREFIX}/`)) return undefined;
  const action = path.slice(PREFIX.length + 1);
  if (method === 'POST' && action === 'refuse') {
    if (typeof body?.token !== 'string' || body.token === '') return badRequest('token is required');
    refuse(body.token);
    return { ok: true };
  }
  if (method === 'POST' && action === 'reset') {
    clearRefused();
    return { ok: true };
  }
  const namespace = method === 'GET' ? query?.namespace : body?.namespace;
  const sockets = socketsOf(io, namespace ?? '/writing');
  if (!sockets) return badRequest(`unknown namespace ${namespace}`);
  if (method === 'GET' && action === '') {
    return sockets.map((s) => ({
      id: s.id,
      engineId: s.conn.id,
      transport: s.conn.transport.name,
      learnerId: s.data.learnerId ?? null,
      requestedWith: s.handshake.headers['x-requested-with'] ?? null,
    }));
  }
  if (method !== 'POST') return undefined;
  switch (action) {
    case 'emit':
      if (typeof body?.event !== 'string') return badRequest('event is required');
      const count = body.count ?? 1;
      if (!Number.isInteger(count) || count < 1 || count > 100000) return badRequest('count must be 1 to 100000');
      for (let i = 0; i < count; i++) {
        for (const s of sockets) s.emit(body.event, ...(Array.isArray(body.args) ? body.args : []));
      }
      return { delivered: sockets.length * count };
    case 'raw':
      if (typeof body?.frame !== 'string') return badRequest('frame is required');
      for (const s of sockets) s.conn.write(body.frame);
      return { delivered: sockets.length };
    case 'drop':
      for (const s of sockets) {
        if (body?.mode === 'namespace') s.disconnect();
        else s.conn.close();
      }
      return { dropped: sockets.length };
    case 'silence':
      for (const s of sockets) {
        // Nothing leaves the server on this connection any more, and the server stops watching
        // for pongs, so the client is the one that notices the silence.
        const conn = s.conn;
        clearTimeout(conn.pingIntervalTimer);
        clearTimeout(conn.pingTimeoutTimer);
        conn.schedulePing = () => {};
        conn.resetPingTimeout = () => {};
        conn.sendPacket = () => {};
        conn.transport.send = () => {};
      }
      return { silenced: sockets.length };
    default:
      return undefined;
  }
}

module.exports = { handleSocketControl };
