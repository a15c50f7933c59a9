'use strict';
// The AI examiner's live sessions: a session is granted per request (the token is random and
// only returned, never logged as such), ended once, and the examiner's topics are listed. A test
// scripts refusals (429 with a message key, an unreadable answer) through "/__control/fail".
const crypto = require('node:crypto');
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');

function liveState(state) {
  state.speakingLive ??= { sessions: new Map() };
  return state.speakingLive;
}

function liveToken(ctx) {
  const { learner } = requireLearner(ctx);
  const body = ctx.body ?? {};
  const hasTopic = typeof body.topicId === 'string' && body.topicId.trim() !== '';
  const hasTeil = Number.isInteger(body.teilNumber);
  if (hasTopic === hasTeil) throw apiError(400, 'VALIDATION_ERROR'); // exactly one of the two
  const topics = ctx.content.get('speaking/sivra-topics');
  let topic;
  if (hasTopic) {
    const found = topics.find((t) => t.id === body.topicId.trim());
    if (!found) throw apiError(404, 'TOPIC_NOT_FOUND');
    topic = { title: found.title, description: found.positionA, points: found.followUpQuestions };
  }
  const sessionId = crypto.randomUUID();
  liveState(ctx.state).sessions.set(sessionId, { learnerId: learner.id, ended: false });
  return {
    sessionId,
    token: crypto.randomBytes(24).toString('base64url'),
    model: 'sample-live-model',
    expiresInSeconds: 600,
    teilNumber: hasTeil ? body.teilNumber : 2,
    ...(topic ? { topic } : {}),
  };
}

function endSession(ctx) {
  requireLearner(ctx);
  const session = liveState(ctx.state).sessions.get(ctx.body?.sessionId);
  if (!session) throw apiError(404, 'SESSION_NOT_FOUND');
  session.ended = true;
  return undefined; // 204
}

function sivraTopics(ctx) {
  requireLearner(ctx);
  return ctx.content.get('speaking/sivra-topics');
}

module.exports = [
  { method: 'POST', path: '/api/speaking/live-token', handler: liveToken },
  { method: 'POST', path: '/api/speaking/live-session/end', handler: endSession },
  { method: 'GET', path: '/api/speaking/sivra-topics', handler: sivraTopics },
];
