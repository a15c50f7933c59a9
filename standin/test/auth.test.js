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
const { SAMPLE_LEARNER, requireLearner } = authRoutes;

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

async function post(url, body) {
  const res = await fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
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
});
