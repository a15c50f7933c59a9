'use strict';
// Accounts: sign-in, registration, e-mail verification, password reset and change, profile,
// token refresh and logout, for sample learners of our own. Accounts, tokens and sessions are
// kept per scope; passwords only as scrypt hashes, compared exactly as sent (a blank at either
// end is part of the password). Tokens are random and rotate at every refresh; a new sign-in
// revokes the learner's earlier sessions, as the backend does when the account signs in on
// another device.
//
// Refusals carry the backend's business codes. A request without a valid bearer gets a 401
// with no message text at all: a plain sentence there would count as a business code, and the
// app refreshes only for 401s without one (or with an invalid-token code).
const crypto = require('node:crypto');
const { apiError, reply, HttpError } = require('../../lib/http');
const { loadSessions, saveSessions } = require('./sessions-file');

// The sample credentials, for tests and local runs. The accounts themselves keep only hashes.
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

// Registered but not verified: signing in answers 403 EMAIL_NOT_VERIFIED until the sample
// verification token is used.
const UNVERIFIED_LEARNER = Object.freeze({
  id: 'learner-jonas-weber',
  email: 'jonas.weber@example.com',
  password: 'Deutsch-B1-lernen!',
  firstName: 'Jonas',
  lastName: 'Weber',
  role: 'student',
  course: 'B1',
  level: 'B1',
  emailVerified: false,
});

// Tokens the sample mails would carry; each works once per scope.
const SAMPLE_TOKENS = Object.freeze({
  verifyEmail: 'verify-jonas-weber-sample',
  verifyEmailExpired: 'verify-expired-sample',
  resetPassword: 'reset-mira-hoffmann-sample',
  resetPasswordExpired: 'reset-expired-sample',
});

function base64url(value) {
  return Buffer.from(JSON.stringify(value), 'utf8').toString('base64url');
}

// A guest (demo) session as an earlier version of the app left it on a device: the backend no
// longer knows its token, a JWT whose payload expired long ago, so every request with it answers
// the refreshable 401.
const GUEST_SESSION = Object.freeze({
  accessToken: `${base64url({ alg: 'HS256', typ: 'JWT' })}.${base64url({ sub: 'guest-demo', role: 'guest', exp: 1700000000 })}.${crypto.createHash('sha256').update('guest-demo').digest('base64url')}`,
  refreshToken: 'refresh.guest-demo-retired',
});

const SCRYPT_KEY_LENGTH = 32;

function hashPassword(password) {
  const salt = crypto.randomBytes(16);
  return { salt, hash: crypto.scryptSync(password, salt, SCRYPT_KEY_LENGTH) };
}

function passwordMatches(stored, password) {
  const candidate = crypto.scryptSync(password, stored.salt, SCRYPT_KEY_LENGTH);
  return crypto.timingSafeEqual(candidate, stored.hash);
}

function accountOf(learner) {
  const { password, ...profile } = learner;
  return { ...profile, credentials: hashPassword(password) };
}

// Hashed once: every scope starts from these accounts.
const SEED_ACCOUNTS = [SAMPLE_LEARNER, UNVERIFIED_LEARNER].map(accountOf);

function publicLearner(account) {
  const { credentials, ...visible } = account; // eslint-disable-line no-unused-vars
  return visible;
}

function authState(state) {
  if (!state.auth) {
    state.auth = newAuthState();
    // The default scope's sessions outlive a restart when a sessions file is named.
    if (state.keepsSessions) {
      state.auth.keepsSessions = true;
      for (const stored of loadSessions()) {
        if (!findById(state.auth, stored.learnerId) || !stored.accessToken || !stored.refreshToken) continue;
        const session = { learnerId: stored.learnerId, deviceId: stored.deviceId ?? null, revoked: Boolean(stored.revoked) };
        session.accessToken = stored.accessToken;
        session.refreshToken = stored.refreshToken;
        state.auth.byAccess.set(session.accessToken, session);
        state.auth.byRefresh.set(session.refreshToken, session);
      }
    }
  }
  return state.auth;
}

function sessionsChanged(auth) {
  if (auth.keepsSessions) saveSessions(auth.byRefresh.values());
}

function newAuthState() {
  return {
    accounts: SEED_ACCOUNTS.map((account) => ({ ...account })),
    byAccess: new Map(),
    byRefresh: new Map(),
    verificationTokens: new Map([
      [SAMPLE_TOKENS.verifyEmail, { accountId: UNVERIFIED_LEARNER.id }],
      [SAMPLE_TOKENS.verifyEmailExpired, { accountId: UNVERIFIED_LEARNER.id, expired: true }],
    ]),
    resetTokens: new Map([
      [SAMPLE_TOKENS.resetPassword, { accountId: SAMPLE_LEARNER.id }],
      [SAMPLE_TOKENS.resetPasswordExpired, { accountId: SAMPLE_LEARNER.id, expired: true }],
    ]),
  };
}

function findByEmail(auth, email) {
  return auth.accounts.find((account) => account.email === email);
}

function findById(auth, id) {
  return auth.accounts.find((account) => account.id === id);
}

function newToken(kind) {
  return `${kind}.${crypto.randomBytes(24).toString('base64url')}`;
}

function issueTokens(auth, session) {
  session.accessToken = newToken('access');
  session.refreshToken = newToken('refresh');
  auth.byAccess.set(session.accessToken, session);
  auth.byRefresh.set(session.refreshToken, session);
  sessionsChanged(auth);
  return { accessToken: session.accessToken, refreshToken: session.refreshToken };
}

function forget(auth, session) {
  auth.byAccess.delete(session.accessToken);
  auth.byRefresh.delete(session.refreshToken);
  sessionsChanged(auth);
}

// A new session for the account, ending its earlier ones (signed in elsewhere).
function startSession(auth, account, deviceId) {
  for (const session of new Set(auth.byRefresh.values())) {
    if (session.learnerId === account.id) session.revoked = true;
  }
  const session = { learnerId: account.id, deviceId: deviceId ?? null, revoked: false };
  return { ...issueTokens(auth, session), student: publicLearner(account) };
}

/** A 401 whose body holds no message: the refreshable kind. */
function missingBearer() {
  const error = new HttpError(401);
  error.body = { statusCode: 401 };
  return error;
}

/** A 400 carrying a message key and its text, without "error", as the backend sends them. */
function keyedError(status, messageKey, defaultMessage) {
  const error = new HttpError(status);
  error.body = { statusCode: status, message: { messageKey, defaultMessage } };
  return error;
}

/**
 * For routes that need a signed-in learner: returns { learner, session, account } for the
 * request's bearer, or throws the backend's 401 (SESSION_REVOKED for a session ended by a later
 * sign-in).
 */
function requireLearner({ bearerToken, state }) {
  const auth = authState(state);
  const session = bearerToken ? auth.byAccess.get(bearerToken) : undefined;
  if (!session) throw missingBearer();
  if (session.revoked) throw apiError(401, 'SESSION_REVOKED');
  const account = findById(auth, session.learnerId);
  return { learner: publicLearner(account), session, account };
}

function text(body, key) {
  return typeof body?.[key] === 'string' ? body[key] : null;
}

// The backend's password rules, first failing rule first.
function passwordProblem(password) {
  if (password.length < 8) return 'PASSWORD_TOO_SHORT';
  if (password.length > 128) return 'PASSWORD_TOO_LONG';
  if (!/[A-ZÄÖÜ]/.test(password)) return 'PASSWORD_NEEDS_UPPERCASE';
  if (!/[0-9]/.test(password)) return 'PASSWORD_NEEDS_DIGIT';
  if (!/[^A-Za-zÄÖÜäöüß0-9]/.test(password)) return 'PASSWORD_NEEDS_SPECIAL';
  return null;
}

function checkPassword(password) {
  const problem = passwordProblem(password);
  if (problem) throw apiError(400, problem);
}

// Only the members a route knows: anything else is refused, as the backend's validation does.
function onlyMembers(body, allowed) {
  if (body === null || typeof body !== 'object' || Array.isArray(body)) throw apiError(400, 'VALIDATION_ERROR');
  const extra = Object.keys(body).filter((key) => !allowed.includes(key));
  if (extra.length > 0) throw apiError(400, 'VALIDATION_ERROR', { details: extra.map((key) => `property ${key} should not exist`) });
}

function login({ body, state }) {
  const email = text(body, 'email')?.trim().toLowerCase();
  const password = text(body, 'password');
  if (!email || password === null) throw apiError(400, 'VALIDATION_ERROR');
  const auth = authState(state);
  const account = findByEmail(auth, email);
  if (!account || !passwordMatches(account.credentials, password)) throw apiError(401, 'INVALID_CREDENTIALS');
  if (!account.emailVerified) throw apiError(403, 'EMAIL_NOT_VERIFIED');
  return startSession(auth, account, body.deviceId);
}

function register({ body, state }) {
  onlyMembers(body, ['firstName', 'lastName', 'email', 'password', 'level']);
  const firstName = text(body, 'firstName')?.trim();
  const lastName = text(body, 'lastName')?.trim();
  const email = text(body, 'email')?.trim().toLowerCase();
  const password = text(body, 'password');
  if (!firstName || !lastName || !email || !email.includes('@') || password === null || body.level !== 'B1') {
    throw apiError(400, 'VALIDATION_ERROR');
  }
  checkPassword(password);
  const auth = authState(state);
  if (findByEmail(auth, email)) throw apiError(409, 'EMAIL_ALREADY_REGISTERED');
  const account = {
    id: `learner-${crypto.randomUUID()}`,
    email,
    firstName,
    lastName,
    role: 'student',
    course: 'B1',
    level: 'B1',
    emailVerified: false,
    credentials: hashPassword(password),
  };
  auth.accounts.push(account);
  // The mail with this token is not sent anywhere: the stand-in only keeps it.
  auth.verificationTokens.set(newToken('verify'), { accountId: account.id });
  return reply(201, { success: true });
}

function verifyEmail({ body, state }) {
  const token = text(body, 'token');
  const auth = authState(state);
  const entry = token ? auth.verificationTokens.get(token) : undefined;
  if (!entry) throw apiError(400, 'VERIFICATION_TOKEN_INVALID');
  if (entry.expired) throw apiError(400, 'VERIFICATION_TOKEN_EXPIRED');
  auth.verificationTokens.delete(token);
  const account = findById(auth, entry.accountId);
  account.emailVerified = true;
  return startSession(auth, account, body.deviceId);
}

function forgotPassword({ body, state }) {
  const email = text(body, 'email')?.trim().toLowerCase();
  if (!email) throw apiError(400, 'VALIDATION_ERROR');
  const auth = authState(state);
  const account = findByEmail(auth, email);
  // An unknown address gets the same answer: the backend never tells which addresses exist.
  if (!account) return undefined;
  if (auth.pendingResets?.has(account.id)) {
    throw keyedError(400, 'authResetAlreadyRequested', 'A reset link was already sent. Please check your inbox.');
  }
  auth.pendingResets ??= new Set();
  auth.pendingResets.add(account.id);
  auth.resetTokens.set(newToken('reset'), { accountId: account.id });
  return undefined;
}

function resetPassword({ body, state }) {
  const token = text(body, 'token');
  const newPassword = text(body, 'newPassword');
  if (!token || newPassword === null) throw apiError(400, 'VALIDATION_ERROR');
  const auth = authState(state);
  const entry = auth.resetTokens.get(token);
  if (!entry) throw apiError(400, 'RESET_TOKEN_INVALID');
  if (entry.expired) throw apiError(400, 'RESET_TOKEN_EXPIRED');
  const account = findById(auth, entry.accountId);
  if (passwordMatches(account.credentials, newPassword)) throw apiError(400, 'SAME_PASSWORD');
  checkPassword(newPassword);
  auth.resetTokens.delete(token);
  auth.pendingResets?.delete(account.id);
  account.credentials = hashPassword(newPassword);
  return startSession(auth, account, body.deviceId);
}

function changePassword(ctx) {
  const { account, session } = requireLearner(ctx);
  const currentPassword = text(ctx.body, 'currentPassword');
  const newPassword = text(ctx.body, 'newPassword');
  if (currentPassword === null || newPassword === null) throw apiError(400, 'VALIDATION_ERROR');
  if (!passwordMatches(account.credentials, currentPassword)) throw apiError(401, 'INVALID_CURRENT_PASSWORD');
  if (currentPassword === newPassword) throw apiError(400, 'SAME_PASSWORD');
  checkPassword(newPassword);
  account.credentials = hashPassword(newPassword);
  const auth = authState(ctx.state);
  forget(auth, session);
  return { ...issueTokens(auth, session), student: publicLearner(account) };
}

// Answers the learner only, without tokens: the session goes on with the tokens it has.
function updateProfile(ctx) {
  const { account } = requireLearner(ctx);
  const body = ctx.body ?? {};
  if ('email' in body) throw apiError(400, 'EMAIL_NOT_MODIFIABLE');
  const firstName = text(body, 'firstName')?.trim();
  const lastName = text(body, 'lastName')?.trim();
  if (!firstName && !lastName) throw apiError(400, 'NO_PROFILE_FIELDS');
  if (firstName) account.firstName = firstName;
  if (lastName) account.lastName = lastName;
  return { student: publicLearner(account) };
}

function refresh({ body, state }) {
  const auth = authState(state);
  const token = text(body, 'refreshToken') ?? '';
  const session = auth.byRefresh.get(token);
  if (!session) throw apiError(401, 'INVALID_REFRESH_TOKEN');
  if (session.revoked) throw apiError(401, 'SESSION_REVOKED');
  forget(auth, session);
  return issueTokens(auth, session);
}

function logout({ body, state }) {
  const auth = authState(state);
  const session = auth.byRefresh.get(text(body, 'refreshToken') ?? '');
  if (session) forget(auth, session);
  return undefined; // 204, whether or not the token was known
}

module.exports = [
  { method: 'POST', path: '/api/auth/login', handler: login },
  { method: 'POST', path: '/api/auth/register', handler: register },
  { method: 'POST', path: '/api/auth/verify-email', handler: verifyEmail },
  { method: 'POST', path: '/api/auth/forgot-password', handler: forgotPassword },
  { method: 'POST', path: '/api/auth/reset-password', handler: resetPassword },
  { method: 'POST', path: '/api/auth/change-password', handler: changePassword },
  { method: 'PATCH', path: '/api/auth/profile', handler: updateProfile },
  { method: 'POST', path: '/api/auth/refresh', handler: refresh },
  { method: 'POST', path: '/api/auth/logout', handler: logout },
];
module.exports.requireLearner = requireLearner;
module.exports.SAMPLE_LEARNER = SAMPLE_LEARNER;
module.exports.UNVERIFIED_LEARNER = UNVERIFIED_LEARNER;
module.exports.SAMPLE_TOKENS = SAMPLE_TOKENS;
module.exports.GUEST_SESSION = GUEST_SESSION;
