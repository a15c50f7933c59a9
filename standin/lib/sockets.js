'use strict';
const { Server } = require('socket.io');
const namespaces = require('../sockets');

/** A positive whole number of milliseconds from the environment, or socket.io's default. */
function msFromEnv(name) {
  const text = process.env[name];
  if (text === undefined || text === '') return undefined;
  const ms = Number(text);
  if (!Number.isInteger(ms) || ms <= 0) throw new Error(`${name} must be a positive integer, not "${text}"`);
  return ms;
}

/**
 * Attaches socket.io to the HTTP server; every namespace requires a token in the handshake.
 * STANDIN_PING_INTERVAL_MS and STANDIN_PING_TIMEOUT_MS shorten the heartbeat for tests.
 */
function attachSockets(httpServer, standin) {
  const options = { serveClient: false };
  const pingInterval = msFromEnv('STANDIN_PING_INTERVAL_MS');
  const pingTimeout = msFromEnv('STANDIN_PING_TIMEOUT_MS');
  if (pingInterval) options.pingInterval = pingInterval; // an undefined member would replace the default
  if (pingTimeout) options.pingTimeout = pingTimeout;
  const io = new Server(httpServer, options);
  for (const [name, setup] of Object.entries(namespaces)) {
    const nsp = io.of(name);
    nsp.use((socket, next) => {
      const token = socket.handshake.auth?.token;
      if (typeof token !== 'string' || token.trim() === '') {
        next(new Error('unauthorized'));
        return;
      }
      socket.data.token = token;
      next();
    });
    setup(nsp, standin);
  }
  return io;
}

module.exports = { attachSockets };
