'use strict';
// The "/writing" namespace: the server announces a finished correction with "correction_ready"
// and one argument, the correction object. Clients never emit anything here. Each socket joins the
// room of its learner, so that an announcement reaches only that learner's devices. A learner is
// told apart by scope too (userKeyOf): tests running side by side sign the same sample learner in
// through scopes of their own, and one's announcement must not reach another's sockets.
const { userOfToken, userKeyOf } = require('./tokens');

const learnerRoom = (userKey) => `learner:${userKey}`;

function setupWriting(nsp, standin) {
  nsp.use((socket, next) => {
    const user = userOfToken(standin, socket.handshake.auth?.token);
    if (!user) {
      next(new Error('unauthorized'));
      return;
    }
    socket.data.learnerId = user.learnerId;
    socket.data.userKey = user.userKey;
    next();
  });
  nsp.on('connection', (socket) => {
    socket.join(learnerRoom(socket.data.userKey));
  });
}

/**
 * Sends "correction_ready" with `correction` to every socket of the learner signed in through
 * `scope`; answers how many.
 */
function announceCorrection(io, scope, learnerId, correction) {
  const auth = scope.state.auth;
  if (!auth) return 0;
  const room = learnerRoom(userKeyOf(auth, learnerId));
  const sockets = io.of('/writing').adapter.rooms.get(room);
  io.of('/writing').to(room).emit('correction_ready', correction);
  return sockets ? sockets.size : 0;
}

module.exports = setupWriting;
module.exports.announceCorrection = announceCorrection;
