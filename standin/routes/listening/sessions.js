'use strict';
// The attempt history of a module's Teil: the learner's accepted submissions (state.submissions,
// kept by routes/submissions.js), newest first, as session objects carrying the ids the app sent,
// so that the app keeps the answers it stored for them.
const { requireLearner } = require('../auth');

// The score the server gave the submission, else the one its body carries, else 0.
function scoreOf(submission, scoreKey) {
  if (typeof submission.score === 'number') return submission.score;
  return typeof submission.body?.[scoreKey] === 'number' ? submission.body[scoreKey] : 0;
}

/**
 * A GET handler for "?teilNumber=" over the submissions of `module`, whose body names its Teil in
 * `teilKey` and, unless the server scored it, its score in `scoreKey`.
 */
function sessionsHandler(module, teilKey, scoreKey = 'score') {
  return (ctx) => {
    const { learner } = requireLearner(ctx);
    const teil = String(ctx.query.teilNumber ?? '');
    const all = ctx.state.submissions ? [...ctx.state.submissions.values()] : [];
    return all
      .filter((s) => s.module === module && s.learnerId === learner.id && String(s.body?.[teilKey] ?? '') === teil)
      .map((s) => ({
        attemptId: s.attemptId,
        score: scoreOf(s, scoreKey),
        completedAt: s.receivedAt,
        durationSeconds: Number.isInteger(s.body?.durationSeconds) ? s.body.durationSeconds : 0,
        feedback: '',
      }))
      .sort((a, b) => (a.completedAt < b.completedAt ? 1 : -1));
  };
}

module.exports = { sessionsHandler };
