'use strict';
// Test control of the writing sessions, under "/__control/writing/" (also under a scope prefix):
//   POST complete {attemptId, score?, feedback?, announce?, delayMs?}  completes the correction of a
//        submitted attempt, after delayMs when given ({scheduled: true}); announce (default true)
//        sends "correction_ready" with the session to the learner's "/writing" sockets, false leaves
//        it to polling; {announced: number of sockets}
//   POST seed {sessions: [...]}     session records served first, as given (for reader tests)
//   POST exercise {empty: bool}     the task route answers 204 without a body while empty is set
const { reply } = require('../../lib/http');
const { writingState, sessionsOf, sampleCorrection } = require('./sessions');
const { announceCorrection } = require('../../sockets/writing');

const PREFIX = '/__control/writing/';

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

function handleWritingControl({ method, path, body, scope, io }) {
  if (method !== 'POST' || !path.startsWith(PREFIX)) return undefined;
  const writing = writingState(scope.state);
  switch (path.slice(PREFIX.length)) {
    case 'complete': {
      const submission = [...(scope.state.submissions?.values() ?? [])].find(
        (s) => s.module === 'writing' && s.attemptId === body?.attemptId,
      );
      if (!submission) return badRequest('no writing submission with that attemptId');
      const delayMs = body.delayMs ?? 0;
      if (!Number.isInteger(delayMs) || delayMs < 0 || delayMs > 600000) {
        return badRequest('delayMs must be a whole number of milliseconds up to 600000');
      }
      const complete = () => {
        writing.completions.set(
          submission.attemptId,
          sampleCorrection(submission.body?.content, { score: body.score, feedback: body.feedback }),
        );
        if (body.announce === false) return 0;
        const session = sessionsOf(scope.state, submission.learnerId).find((s) => s.attemptId === submission.attemptId);
        return announceCorrection(io, scope, submission.learnerId, session);
      };
      if (delayMs > 0) {
        // Later, as the real correction would be; the timer does not keep the process alive.
        setTimeout(complete, delayMs).unref();
        return { scheduled: true };
      }
      return { announced: complete() };
    }
    case 'seed':
      if (!Array.isArray(body?.sessions)) return badRequest('sessions must be a list');
      writing.seeded = body.sessions;
      return { ok: true };
    case 'exercise':
      writing.emptyExercise = body?.empty === true;
      return { ok: true };
    default:
      return undefined;
  }
}

module.exports = { handleWritingControl };
