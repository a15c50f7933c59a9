'use strict';
// The socket.io namespaces, in one table. Each entry sets up its namespace once; connections
// reach it only after the token check in lib/sockets.js. socket.data.token holds the token.

module.exports = {
  // Finished writing corrections are announced here.
  '/writing': require('./writing'),
  // Signalling of the live speaking rooms.
  '/speaking-room': require('./speaking_room'),
};
