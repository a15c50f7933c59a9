'use strict';
// Test control of the exam day, under "/__control/exam-day/" (also under a scope prefix):
//   POST clock {offsetSeconds}            the server's clock runs that far from real time
//   POST clock {fixedAtMs}                the server's clock stands at that instant (ms since the
//        epoch) until moved: a test then moves it in step with the client's manual clock
//   POST clock {advanceMs}                moves a standing clock on by that much
//   POST block-duration {block, seconds}  the block lasts that long: blocks started later, and
//        the deadline of a block already running (counted from its start)
//   POST release {attemptId}              releases the attempt's result (and notifies the learner)
//   POST open {sessionId, name}           opens a fresh exam, listed first (and notifies the learner)
const { reply } = require('../../lib/http');
const { examState, releaseResult, openSession, BLOCK_IDS } = require('./index');

const PREFIX = '/__control/exam-day/';

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

function handleExamDayControl({ method, path, body, scope }) {
  if (method !== 'POST' || !path.startsWith(PREFIX)) return undefined;
  const exam = examState(scope.state);
  switch (path.slice(PREFIX.length)) {
    case 'clock':
      if (Number.isFinite(body?.fixedAtMs)) {
        exam.fixedNowMs = body.fixedAtMs;
        return { ok: true };
      }
      if (Number.isFinite(body?.advanceMs)) {
        if (exam.fixedNowMs === undefined) return badRequest('the clock is not standing');
        exam.fixedNowMs += body.advanceMs;
        return { ok: true };
      }
      if (!Number.isFinite(body?.offsetSeconds)) return badRequest('offsetSeconds must be a number');
      exam.clockOffsetMs = body.offsetSeconds * 1000;
      exam.fixedNowMs = undefined;
      return { ok: true };
    case 'block-duration': {
      if (!BLOCK_IDS.has(body?.block)) return badRequest('block must be a block id');
      if (!Number.isFinite(body?.seconds) || body.seconds < 0) return badRequest('seconds must be a number >= 0');
      exam.blockSeconds[body.block] = body.seconds;
      let changed = 0;
      for (const world of exam.learners.values()) {
        for (const attempt of world.attempts.values()) {
          const block = attempt.blocks.get(body.block);
          if (block.startedAt !== undefined && !block.submittedAt) {
            block.deadlineAt = block.startedAt + body.seconds * 1000;
            changed++;
          }
        }
      }
      return { ok: true, running: changed };
    }
    case 'release':
      if (typeof body?.attemptId !== 'string') return badRequest('attemptId must be a text');
      return releaseResult(scope.state, body.attemptId) ? { ok: true } : badRequest('no attempt with that attemptId');
    case 'open':
      if (typeof body?.sessionId !== 'string' || typeof body?.name !== 'string') {
        return badRequest('sessionId and name must be texts');
      }
      return { ok: true, learners: openSession(scope.state, body) };
    default:
      return undefined;
  }
}

module.exports = { handleExamDayControl };
