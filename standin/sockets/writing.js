'use strict';
// The "/writing" namespace: the server announces a finished correction with "correction_ready"
// and one argument, the correction object. Clients never emit anything here. Each socket joins the
// room of its learner, so that an announcement reaches only that learner's devices.
const { learnerOfToken } = require('./tokens');

const learnerRoom = (learnerId) => `learner:${learnerId}`;

function setupWriting(nsp, standin) {
  nsp.use((socket, next) => {
    const learnerId = learnerOfToken(standin, socket.handshake.auth?.token);
    if (!learnerId) {
      next(new Error('unauthorized'));
      return;
    }
    socket.data.learnerId = learnerId;
    next();
  });
  nsp.on('connection', (socket) => {
    socket.join(learnerRoom(socket.data.learnerId));
  });
}

/** Sends "correction_ready" with `correction` to every socket of the learner; answers how many. */
function announceCorrection(io, learnerId, correction) {
  const room = io.of('/writing').adapter.rooms.get(learnerRoom(learnerId));
  io.of('/writing').to(learnerRoom(learnerId)).emit('correction_ready', correction);
  return room ? room.size : 0;
}

module.exports = setupWriting;
module.exports.announceCorrection = announceCorrection;
