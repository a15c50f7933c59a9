'use strict';
// Speaking: the Teil catalogue and the learner's evaluated attempts. Evaluations are submitted to
// "/api/speaking/evaluate" (routes/submissions.js), which answers with the examiner's
// evaluation (evaluation.js) and keeps it for the history below. The examiner's live sessions and
// topics are in live.js.
const { requireLearner } = require('../auth');
const live = require('./live');

function teils(ctx) {
  requireLearner(ctx);
  return ctx.content.get('speaking/teils');
}

function sessions(ctx) {
  const { learner } = requireLearner(ctx);
  const teil = String(ctx.query.teilNumber ?? '');
  const all = ctx.state.submissions ? [...ctx.state.submissions.values()] : [];
  return all
    .filter((s) => s.module === 'speaking' && s.learnerId === learner.id && String(s.body?.teilNumber ?? '') === teil)
    .map((s) => ({
      attemptId: s.attemptId,
      status: 'completed',
      overallScore: s.evaluation?.overall ?? 0,
      feedback: s.evaluation?.evaluationText ?? '',
      durationSeconds: Number.isInteger(s.body?.durationSeconds) ? s.body.durationSeconds : 0,
      completedAt: s.receivedAt,
    }))
    .sort((a, b) => (a.completedAt < b.completedAt ? 1 : -1));
}

module.exports = [
  { method: 'GET', path: '/api/speaking/teils', handler: teils },
  { method: 'GET', path: '/api/speaking/sessions', handler: sessions },
  ...live,
];
