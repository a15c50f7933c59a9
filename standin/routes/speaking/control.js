'use strict';
// Test control of the speaking evaluations, under "/__control/speaking/" (also under a scope prefix):
//   POST evaluation {style?, overall?, omitAttemptId?}  the form of the scope's following evaluations:
//        style "camel" (default), "snake" (snake_case keys) or "no-scores"; overall the score
//        sent; omitAttemptId leaves "attemptId" out of the answer
const { reply } = require('../../lib/http');
const { speakingState, STYLES } = require('./evaluation');

const PREFIX = '/__control/speaking/';

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

function handleSpeakingControl({ method, path, body, scope }) {
  if (method !== 'POST' || !path.startsWith(PREFIX)) return undefined;
  if (path.slice(PREFIX.length) !== 'evaluation') return undefined;
  const style = body?.style ?? 'camel';
  if (!STYLES.includes(style)) return badRequest(`style must be one of ${STYLES.join(', ')}`);
  if (body?.overall !== undefined && typeof body.overall !== 'number') return badRequest('overall must be a number');
  speakingState(scope.state).evaluation = { style, overall: body?.overall, omitAttemptId: body?.omitAttemptId === true };
  return { ok: true };
}

module.exports = { handleSpeakingControl };
