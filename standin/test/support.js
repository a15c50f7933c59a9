'use strict';
// What the stand-in's route tests share: the server (the shared fixture under CTest, else one of
// their own), a new scope per test, JSON calls and the sample learner's sign-in.
const { before, after } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const { createStandin } = require('../lib/app');
const { SAMPLE_LEARNER } = require('../routes/auth');

/** Call at the top of a test file; `name` prefixes the file's scopes. */
function useStandin(name) {
  let base;
  let ownServer = null;
  let scopeCounter = 0;

  before(async () => {
    const info = process.env.VESK_STANDIN_INFO;
    if (info) {
      base = `http://127.0.0.1:${JSON.parse(fs.readFileSync(info, 'utf8')).port}`;
    } else {
      ownServer = createStandin({ contentDir: path.join(__dirname, '..', 'content') });
      base = `http://127.0.0.1:${await ownServer.listen(0)}`;
    }
  });

  after(async () => {
    if (ownServer) await ownServer.close();
  });

  const newScope = () => `${base}/__scope/${name}-${process.pid}-${++scopeCounter}`;

  async function call(method, url, body, token) {
    const headers = { 'Content-Type': 'application/json' };
    if (token) headers.Authorization = `Bearer ${token}`;
    const res = await fetch(url, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text ? JSON.parse(text) : undefined };
  }

  async function signIn(scope) {
    const res = await call('POST', `${scope}/api/auth/login`, { email: SAMPLE_LEARNER.email, password: SAMPLE_LEARNER.password });
    return res.body.accessToken;
  }

  // The server's root, outside any scope (only once the file's tests run).
  const baseUrl = () => base;

  return { baseUrl, newScope, call, signIn };
}

module.exports = { useStandin };
