'use strict';
// Writing: the task of a model test, the learner's writing sessions, and their corrections. A text
// submitted to "/api/writing/submit" (routes/submissions.js) appears here as a "pending" session
// until the test control completes its correction (control.js), which may also announce it on the
// "/writing" socket.
const { requireLearner } = require('../auth');
const { apiError } = require('../../lib/http');
const { writingState, sessionsOf } = require('./sessions');

function exercise(ctx) {
  requireLearner(ctx);
  const modelltest = Number(ctx.query.modelltest);
  if (!Number.isInteger(modelltest) || modelltest < 1) throw apiError(400, 'VALIDATION_ERROR');
  const writing = writingState(ctx.state);
  if (writing.emptyExercise) return undefined; // 204 without a body
  return { id: `schreiben-mt${modelltest}-teil1`, ...ctx.content.get('writing/exercise') };
}

function sessions(ctx) {
  const { learner } = requireLearner(ctx);
  const all = sessionsOf(ctx.state, learner.id);
  const teil = ctx.query.teilNumber;
  if (teil === undefined) return all;
  return all.filter((session) => String(session.teilNumber ?? 1) === String(teil));
}

module.exports = [
  { method: 'GET', path: '/api/writing/exercise', handler: exercise },
  { method: 'GET', path: '/api/writing/sessions', handler: sessions },
];
