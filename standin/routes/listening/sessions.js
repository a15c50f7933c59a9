'use strict';
// The attempt history of a module's Teil: the learner's accepted submissions (state.submissions,
// kept by routes/submissions.js), newest first, as session objects carrying the ids the app sent,
// so that the app keeps the answers it stored for them. A submission whose body carries the
// learner's remark and the time she took the test (a reading save does) is listed with them.
const { requireLearner } = require('../auth');

// The score the server gave the submission, else the one its body carries, else 0.
function scoreOf(submission, scoreKey) {
  if (typeof submission.score === 'number') return submission.score;
  return typeof submission.body?.[scoreKey] === 'number' ? submission.body[scoreKey] : 0;
}

// When the learner took the test: the body's "tested_at" when it is a date, else the time the
// submission arrived (a save kept on her device arrives later than she made it). One ISO form
// for both, since the app sorts the dates as text.
function completedAtOf(submission) {
  const testedAt = submission.body?.tested_at;
  if (typeof testedAt === 'string') {
    const time = Date.parse(testedAt);
    if (!Number.isNaN(time)) return new Date(time).toISOString();
  }
  return submission.receivedAt;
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
        completedAt: completedAtOf(s),
        durationSeconds: Number.isInteger(s.body?.durationSeconds) ? s.body.durationSeconds : 0,
        feedback: typeof s.body?.remark === 'string' ? s.body.remark : '',
      }))
      .sort((a, b) => (a.completedAt < b.completedAt ? 1 : -1));
  };
}

module.exports = { sessionsHandler };
