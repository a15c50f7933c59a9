'use strict';
// Accounts: sign-in, token refresh and logout for one sample learner of our own. Tokens are
// random, kept per scope, and rotate at every refresh; a new sign-in revokes the learner's
// earlier sessions, as the backend does when the account signs in on another device.
//
// Refusals carry the backend's business codes. A request without a valid bearer gets a 401
// with no message text at all: a plain sentence there would count as a business code, and the
// app refreshes only for 401s without one (or with an invalid-token code).
const crypto = require('node:crypto');
const { apiError, HttpError } = require('../lib/http');

const SAMPLE_LEARNER = Object.freeze({
  id: 'learner-mira-hoffmann',
  email: 'mira.hoffmann@example.com',
  password: 'Lernen-B1-2024',
  firstName: 'Mira',
  lastName: 'Hoffmann',
  role: 'student',
  course: 'B1',
  level: 'B1',
  emailVerified: true,
});

const LEARNERS = [SAMPLE_LEARNER];

function publicLearner(learner) {
  const { password, ...visible } = learner; // eslint-disable-line no-unused-vars
  return visible;
}

function authState(state) {
  state.auth ??= { byAccess: new Map(), byRefresh: new Map() };
  return state.auth;
}

function newToken(kind) {
  return `${kind}.${crypto.randomBytes(24).toString('base64url')}`;
}

function issueTokens(auth, session) {
  session.accessToken = newToken('access');
  session.refreshToken = newToken('refresh');
  auth.byAccess.set(session.accessToken, session);
  auth.byRefresh.set(session.refreshToken, session);
  return { accessToken: session.accessToken, refreshToken: session.refreshToken };
}

function forget(auth, session) {
  auth.byAccess.delete(session.accessToken);
  auth.byRefresh.delete(session.refreshToken);
}

/** A 401 whose body holds no message: the refreshable kind. */
function missingBearer() {
  const error = new HttpError(401);
  error.body = { statusCode: 401 };
  return error;
}

/**
 * For routes that need a signed-in learner: returns { learner, session } for the request's
 * bearer, or throws the backend's 401 (SESSION_REVOKED for a session ended by a later sign-in).
 */
function requireLearner({ bearerToken, state }) {
  const session = bearerToken ? authState(state).byAccess.get(bearerToken) : undefined;
  if (!session) throw missingBearer();
  if (session.revoked) throw apiError(401, 'SESSION_REVOKED');
  const learner = LEARNERS.find((l) => l.id === session.learnerId);
  return { learner: publicLearner(learner), session };
}

function login({ body, state }) {
  const email = typeof body?.email === 'string' ? body.email.trim().toLowerCase() : null;
  const password = typeof body?.password === 'string' ? body.password : null;
  if (!email || password === null) throw apiError(400, 'VALIDATION_ERROR');
  const learner = LEARNERS.find((l) => l.email === email);
  if (!learner || !crypto.timingSafeEqual(digest(password), digest(learner.password))) {
    throw apiError(401, 'INVALID_CREDENTIALS');
  }
  const auth = authState(state);
  for (const session of new Set(auth.byRefresh.values())) {
    if (session.learnerId === learner.id) session.revoked = true;
  }
  const session = { learnerId: learner.id, deviceId: body.deviceId ?? null, revoked: false };
  return { ...issueTokens(auth, session), student: publicLearner(learner) };
}

function digest(text) {
  return crypto.createHash('sha256').update(text, 'utf8').digest();
}

function refresh({ body, state }) {
  const auth = authState(state);
  const token = typeof body?.refreshToken === 'string' ? body.refreshToken : '';
  const session = auth.byRefresh.get(token);
  if (!session) throw apiError(401, 'INVALID_REFRESH_TOKEN');
  if (session.revoked) throw apiError(401, 'SESSION_REVOKED');
  forget(auth, session);
  return issueTokens(auth, session);
}

function logout({ body, state }) {
  const auth = authState(state);
  const session = auth.byRefresh.get(typeof body?.refreshToken === 'string' ? body.refreshToken : '');
  if (session) forget(auth, session);
  return undefined; // 204, whether or not the token was known
}

module.exports = [
  { method: 'POST', path: '/api/auth/login', handler: login },
  { method: 'POST', path: '/api/auth/refresh', handler: refresh },
  { method: 'POST', path: '/api/auth/logout', handler: logout },
];
module.exports.requireLearner = requireLearner;
module.exports.SAMPLE_LEARNER = SAMPLE_LEARNER;
