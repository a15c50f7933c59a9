'use strict';
// Listening (Hören): the Teile, the exercise payload of each model test and Teil, play grants
// counted per learner and audio, the granted audio itself, and the attempt history.
//
// A grant's URL is relative ("/media/listening/<audio>.wav?sig=..."): the app resolves it against
// its API base URL. The audio answers without a bearer, like a signed link of a file host.
const crypto = require('node:crypto');
const { apiError, rawReply } = require('../../lib/http');
const { requireLearner } = require('../auth');
const { wavFor } = require('./sine-wav');
const { sessionsHandler } = require('./sessions');

const GRANT_LIFETIME_MS = 10 * 60 * 1000;
const DEFAULT_PLAYS = 2;

function exercises(content) {
  return content.get('listening/exercises');
}

/** The payload that names this audio id, in any model test. */
function exerciseWithAudio(content, audioId) {
  return Object.values(exercises(content)).find((exercise) => exercise.audioId === audioId);
}

function playsLeft(state, learnerId, exercise) {
  state.listeningPlays ??= new Map();
  const key = `${learnerId}:${exercise.audioId}`;
  if (!state.listeningPlays.has(key)) state.listeningPlays.set(key, exercise.playsAllowed > 0 ? exercise.playsAllowed : DEFAULT_PLAYS);
  return { key, left: state.listeningPlays.get(key) };
}

function teils(ctx) {
  requireLearner(ctx);
  return ctx.content.get('listening/teils');
}

function exercise(ctx) {
  requireLearner(ctx);
  const modelltest = String(ctx.query.modelltest ?? '1');
  const teil = String(ctx.query.teil ?? '');
  const found = exercises(ctx.content)[`${modelltest}:${teil}`];
  if (!found) throw apiError(404, 'Not Found');
  return found;
}

function play(ctx) {
  const { learner } = requireLearner(ctx);
  const audioId = ctx.params.audioId;
  const found = exerciseWithAudio(ctx.content, audioId);
  if (!found) throw apiError(404, 'Not Found');
  const { key, left } = playsLeft(ctx.state, learner.id, found);
  if (left <= 0) throw apiError(400, 'NO_PLAYS_LEFT');
  ctx.state.listeningPlays.set(key, left - 1);
  return {
    audioId,
    url: `/media/listening/${encodeURIComponent(audioId)}.wav?sig=${crypto.randomBytes(8).toString('hex')}`,
    playsRemaining: left - 1,
    expiresAt: new Date(Date.now() + GRANT_LIFETIME_MS).toISOString(),
  };
}

function audio(ctx) {
  const match = /^(.+)\.wav$/.exec(ctx.params.file);
  if (!match || !exerciseWithAudio(ctx.content, match[1])) throw apiError(404, 'Not Found');
  return rawReply(200, wavFor(match[1]), 'audio/wav');
}

module.exports = [
  { method: 'GET', path: '/api/listening/teils', handler: teils },
  { method: 'GET', path: '/api/listening/exercise', handler: exercise },
  { method: 'POST', path: '/api/listening/audio/:audioId/play', handler: play },
  { method: 'GET', path: '/api/listening/sessions', handler: sessionsHandler('listening', 'type') },
  { method: 'GET', path: '/media/listening/:file', handler: audio },
];
