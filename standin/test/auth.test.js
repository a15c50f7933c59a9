'use strict';
// The stand-in's accounts: sign-in, token rotation, revocation by a later sign-in, logout, and
// the 401 that protected routes answer. Against the shared fixture server (in a scope of its
// own) when CTest runs it, else against a server of its own.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { createStandin } = require('../lib/app');
const authRoutes = require('../routes/auth');

const CONTENT_DIR = path.join(__dirname, '..', 'content');
const { SAMPLE_LEARNER, UNVERIFIED_LEARNER, SAMPLE_TOKENS, GUEST_SESSION, requireLearner } = authRoutes;

let base; // the fixture's server under CTest, else our own
let protectedBase; // always our own: it has the protected test route
let ownServer = null;

before(async () => {
  const info = process.env.VESK_STANDIN_INFO;
  // A server of our own also carries a protected route for requireLearner.
  ownServer = createStandin({
    contentDir: CONTENT_DIR,
    routes: [...authRoutes, { method: 'GET', path: '/api/test/me', handler: (ctx) => requireLearner(ctx).learner }],
  });
  const ownUrl = `http://127.0.0.1:${await ownServer.listen(0)}`;
  base = info ? `http://127.0.0.1:${JSON.parse(fs.readFileSync(info, 'utf8')).port}` : ownUrl;
  protectedBase = ownUrl;
});

after(async () => {
  await ownServer.close();
});

let scopeCounter = 0;
function newScope(root = base) {
  return `${root}/__scope/auth-${process.pid}-${++scopeCounter}`;
}

async function post(url, body, { method = 'POST', token } = {}) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(url, { method, headers, body: JSON.stringify(body) });
  const text = await res.text();
  return { status: res.status, body: text ? JSON.parse(text) : undefined };
}

function signIn(scope, overrides = {}) {
  return post(`${scope}/api/auth/login`, {
    email: SAMPLE_LEARNER.email,
    password: SAMPLE_LEARNER.password,
    deviceId: '0123456789abcdef0123456789abcdef',
    ...overrides,
  });
}

describe('auth', () => {
  test('sign-in answers tokens and the learner, never the password', async () => {
    const scope = newScope();
    const res = await signIn(scope, { email: '  Mira.Hoffmann@Example.com ' });
    assert.equal(res.status, 200);
    assert.match(res.body.accessToken, /^access\./);
    assert.match(res.body.refreshToken, /^refresh\./);
    assert.deepEqual(res.body.student, {
      id: SAMPLE_LEARNER.id,
      email: SAMPLE_LEARNER.email,
      firstName: 'Mira',
      lastName: 'Hoffmann',
      role: 'student',
      course: 'B1',
      level: 'B1',
      emailVerified: true,
    });
  });

  test('refusals carry business codes', async () => {
    const scope = newScope();
    for (const overrides of [{ password: 'wrong' }, { email: 'nobody@example.com' }]) {
      const res = await signIn(scope, overrides);
      assert.equal(res.status, 401);
      assert.equal(res.body.message, 'INVALID_CREDENTIALS');
    }
    const missing = await post(`${scope}/api/auth/login`, { email: SAMPLE_LEARNER.email });
    assert.equal(missing.status, 400);
    assert.equal(missing.body.message, 'VALIDATION_ERROR');
  });

  test('a refresh rotates both tokens and retires the old refresh token', async () => {
    const scope = newScope();
    const first = (await signIn(scope)).body;
    const renewed = await post(`${scope}/api/auth/refresh`, { refreshToken: first.refreshToken });
    assert.equal(renewed.status, 200);
    assert.deepEqual(Object.keys(renewed.body).sort(), ['accessToken', 'refreshToken']);
    assert.notEqual(renewed.body.accessToken, first.accessToken);
    assert.notEqual(renewed.body.refreshToken, first.refreshToken);

    const reused = await post(`${scope}/api/auth/refresh`, { refreshToken: first.refreshToken });
    assert.equal(reused.status, 401);
    assert.equal(reused.body.message, 'INVALID_REFRESH_TOKEN');
    assert.equal((await post(`${scope}/api/auth/refresh`, {})).body.message, 'INVALID_REFRESH_TOKEN');
  });

  test('a new sign-in revokes the earlier session; logout ends one', async () => {
    const scope = newScope();
    const earlier = (await signIn(scope)).body;
    const later = (await signIn(scope)).body;
    const revoked = await post(`${scope}/api/auth/refresh`, { refreshToken: earlier.refreshToken });
    assert.equal(revoked.status, 401);
    assert.equal(revoked.body.message, 'SESSION_REVOKED');

    const out = await fetch(`${scope}/api/auth/logout`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ refreshToken: later.refreshToken }),
    });
    assert.equal(out.status, 204);
    assert.equal((await post(`${scope}/api/auth/refresh`, { refreshToken: later.refreshToken })).status, 401);
    // Logging out an unknown token is no error.
    assert.equal((await post(`${scope}/api/auth/logout`, { refreshToken: 'refresh.unknown' })).status, 204);
  });

  test('protected routes: 401 without a message for a missing or unknown bearer, SESSION_REVOKED after a later sign-in', async () => {
    const scope = newScope(protectedBase);
    const me = (token) => fetch(`${scope}/api/test/me`, { headers: token ? { Authorization: `Bearer ${token}` } : {} });

    for (const token of [null, 'access.unknown']) {
      const res = await me(token);
      assert.equal(res.status, 401);
      assert.deepEqual(await res.json(), { statusCode: 401 }, 'no message, no error text: refreshable');
    }
    const session = (await signIn(scope)).body;
    const ok = await me(session.accessToken);
    assert.equal(ok.status, 200);
    assert.equal((await ok.json()).id, SAMPLE_LEARNER.id);

    await signIn(scope);
    const revoked = await me(session.accessToken);
    assert.equal(revoked.status, 401);
    assert.equal((await revoked.json()).message, 'SESSION_REVOKED');
  });

  test('registration: the members the backend knows, its password rules, one account per address', async () => {
    const scope = newScope();
    const account = { firstName: ' Ada ', lastName: 'Neumann', email: 'Ada@Example.com', password: 'Sicher-Lernen-1', level: 'B1' };
    assert.equal((await post(`${scope}/api/auth/register`, { ...account, phone: '+49 170 1234567' })).body.message, 'VALIDATION_ERROR');
    assert.equal((await post(`${scope}/api/auth/register`, { ...account, password: 'kurz' })).body.message, 'PASSWORD_TOO_SHORT');
    assert.equal((await post(`${scope}/api/auth/register`, { ...account, password: 'ohne-ziffer-A' })).body.message, 'PASSWORD_NEEDS_DIGIT');
    assert.equal((await post(`${scope}/api/auth/register`, account)).status, 201);
    assert.equal((await post(`${scope}/api/auth/register`, account)).status, 409);
    // Registered, not verified yet.
    const signIn = await post(`${scope}/api/auth/login`, { email: 'ada@example.com', password: account.password });
    assert.equal(signIn.status, 403);
    assert.equal(signIn.body.message, 'EMAIL_NOT_VERIFIED');
  });

  test('e-mail verification signs the unverified learner in, once', async () => {
    const scope = newScope();
    const before = await signIn(scope, { email: UNVERIFIED_LEARNER.email, password: UNVERIFIED_LEARNER.password });
    assert.equal(before.body.message, 'EMAIL_NOT_VERIFIED');
    assert.equal((await post(`${scope}/api/auth/verify-email`, { token: SAMPLE_TOKENS.verifyEmailExpired })).body.message, 'VERIFICATION_TOKEN_EXPIRED');
    const verified = await post(`${scope}/api/auth/verify-email`, { token: SAMPLE_TOKENS.verifyEmail, deviceId: '0123456789abcdef0123456789abcdef' });
    assert.equal(verified.status, 200);
    assert.match(verified.body.accessToken, /^access\./);
    assert.equal(verified.body.student.emailVerified, true);
    assert.equal((await post(`${scope}/api/auth/verify-email`, { token: SAMPLE_TOKENS.verifyEmail })).body.message, 'VERIFICATION_TOKEN_INVALID');
    assert.equal((await signIn(scope, { email: UNVERIFIED_LEARNER.email, password: UNVERIFIED_LEARNER.password })).status, 200);
  });

  test('password reset: request once, then a token that signs in with the new password', async () => {
    const scope = newScope();
    assert.equal((await post(`${scope}/api/auth/forgot-password`, { email: 'niemand@example.com' })).status, 204);
    assert.equal((await post(`${scope}/api/auth/forgot-password`, { email: SAMPLE_LEARNER.email })).status, 204);
    const again = await post(`${scope}/api/auth/forgot-password`, { email: SAMPLE_LEARNER.email });
    assert.equal(again.status, 400);
    assert.deepEqual(again.body.message.messageKey, 'authResetAlreadyRequested');
    assert.equal(again.body.error, undefined);

    const reset = (body) => post(`${scope}/api/auth/reset-password`, body);
    assert.equal((await reset({ token: 'reset.unknown', newPassword: 'Neu-Lernen-2025' })).body.message, 'RESET_TOKEN_INVALID');
    assert.equal((await reset({ token: SAMPLE_TOKENS.resetPasswordExpired, newPassword: 'Neu-Lernen-2025' })).body.message, 'RESET_TOKEN_EXPIRED');
    assert.equal((await reset({ token: SAMPLE_TOKENS.resetPassword, newPassword: SAMPLE_LEARNER.password })).body.message, 'SAME_PASSWORD');
    const done = await reset({ token: SAMPLE_TOKENS.resetPassword, newPassword: 'Neu-Lernen-2025' });
    assert.equal(done.status, 200);
    assert.match(done.body.refreshToken, /^refresh\./);
    assert.equal((await signIn(scope)).status, 401);
    assert.equal((await signIn(scope, { password: 'Neu-Lernen-2025' })).status, 200);
  });

  test('password change and profile: with the bearer; passwords compared exactly as sent', async () => {
    const scope = newScope();
    const session = (await signIn(scope)).body;
    const change = (body, token = session.accessToken) => post(`${scope}/api/auth/change-password`, body, { token });
    assert.deepEqual((await change({ currentPassword: 'x', newPassword: 'y' }, null)).body, { statusCode: 401 });
    assert.equal((await change({ currentPassword: 'falsch', newPassword: 'Neu-Lernen-2025' })).body.message, 'INVALID_CURRENT_PASSWORD');
    const changed = await change({ currentPassword: SAMPLE_LEARNER.password, newPassword: ' Mein Passwort 7 ' });
    assert.equal(changed.status, 200);
    assert.match(changed.body.accessToken, /^access\./);
    assert.equal((await signIn(scope, { password: 'Mein Passwort 7' })).status, 401);
    const withBlanks = await signIn(scope, { password: ' Mein Passwort 7 ' });
    assert.equal(withBlanks.status, 200);

    const profile = (body) => post(`${scope}/api/auth/profile`, body, { method: 'PATCH', token: withBlanks.body.accessToken });
    assert.equal((await profile({ email: 'neu@example.com' })).body.message, 'EMAIL_NOT_MODIFIABLE');
    assert.equal((await profile({})).body.message, 'NO_PROFILE_FIELDS');
    const renamed = await profile({ firstName: ' Mira-Sophie ', lastName: 'Hoffmann' });
    assert.equal(renamed.status, 200);
    assert.deepEqual(Object.keys(renamed.body), ['student'], 'the learner only, no tokens');
    assert.equal(renamed.body.student.firstName, 'Mira-Sophie');
  });

  test('the guest session left by an earlier version: an expired JWT the backend refuses', async () => {
    const scope = newScope(protectedBase);
    const payload = JSON.parse(Buffer.from(GUEST_SESSION.accessToken.split('.')[1], 'base64url').toString('utf8'));
    assert.equal(payload.role, 'guest');
    assert.ok(payload.exp * 1000 < Date.now());
    const res = await fetch(`${scope}/api/test/me`, { headers: { Authorization: `Bearer ${GUEST_SESSION.accessToken}` } });
    assert.equal(res.status, 401);
    assert.equal((await post(`${scope}/api/auth/refresh`, { refreshToken: GUEST_SESSION.refreshToken })).body.message, 'INVALID_REFRESH_TOKEN');
  });

  test('accounts keep scrypt hashes, never the password', () => {
    const state = {};
    assert.throws(() => requireLearner({ bearerToken: 'access.none', state }));
    for (const account of state.auth.accounts) {
      assert.equal(account.password, undefined);
      assert.equal(account.credentials.hash.length, 32);
      assert.ok(!JSON.stringify(account).includes(SAMPLE_LEARNER.password));
    }
  });
});

// With a sessions file, a restarted stand-in still honours the tokens it issued: the app's session
// goes on, and its refresh token rotates as before.
describe('sessions across a restart', () => {
  const { spawn } = require('node:child_process');
  const os = require('node:os');

  function start(file) {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'server.js')], {
      env: { ...process.env, PORT: '0', STANDIN_SESSIONS_FILE: file },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    return new Promise((resolve, reject) => {
      let out = '';
      child.stdout.on('data', (chunk) => {
        out += chunk;
        const line = out.split('\n')[0];
        if (out.includes('\n')) resolve({ child, base: `http://127.0.0.1:${JSON.parse(line).port}` });
      });
      child.on('error', reject);
      child.on('exit', (code) => reject(new Error(`the stand-in ended with ${code}`)));
    });
  }

  function stop(child) {
    return new Promise((resolve) => {
      child.removeAllListeners('exit');
      child.on('exit', resolve);
      child.kill('SIGTERM');
    });
  }

  test('a restarted stand-in knows the session it issued before', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'standin-sessions-'));
    const file = path.join(folder, 'sessions.json');
    try {
      const first = await start(file);
      const signedIn = await signIn(first.base);
      assert.equal(signedIn.status, 200);
      await stop(first.child);
      assert.equal(fs.statSync(file).mode & 0o777, 0o600);

      const second = await start(file);
      try {
        const me = await fetch(`${second.base}/api/progress/me`, {
          headers: { Authorization: `Bearer ${signedIn.body.accessToken}` },
        });
        assert.equal(me.status, 200);
        const refreshed = await post(`${second.base}/api/auth/refresh`, { refreshToken: signedIn.body.refreshToken });
        assert.equal(refreshed.status, 200);
        assert.notEqual(refreshed.body.refreshToken, signedIn.body.refreshToken);
        const reused = await post(`${second.base}/api/auth/refresh`, { refreshToken: signedIn.body.refreshToken });
        assert.equal(reused.status, 401);
      } finally {
        await stop(second.child);
      }
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
