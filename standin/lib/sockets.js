'use strict';
const { Server } = require('socket.io');
const namespaces = require('../sockets');

/** Attaches socket.io to the HTTP server; every namespace requires a token in the handshake. */
function attachSockets(httpServer, standin) {
  const io = new Server(httpServer, { serveClient: false });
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
