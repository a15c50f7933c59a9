'use strict';
// Checks the stand-in through its own interfaces: REST over loopback and real socket.io clients.
// Under CTest it uses the shared server named by VESK_STANDIN_INFO, and keeps to a scope of its own
// so that tests running beside it are not disturbed; alone, it starts its own server.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { io } = require('socket.io-client');
const { createStandin } = require('../lib/app');
const { loadContent } = require('../lib/content');
const { reply, apiError } = require('../lib/http');

const CONTENT_DIR = path.join(__dirname, '..', 'content');

let base; // http://127.0.0.1:PORT
let ownServer = null;

before(async () => {
  const info = process.env.VESK_STANDIN_INFO;
  if (info) {
    const { port } = JSON.parse(fs.readFileSync(info, 'utf8'));
    base = `http://127.0.0.1:${port}`;
  } else {
    ownServer = createStandin({ contentDir: CONTENT_DIR });
    base = `http://127.0.0.1:${await ownServer.listen(0)}`;
  }
});

after(async () => {
  if (ownServer) await ownServer.close();
});

let scopeCounter = 0;
/** A fresh scope: its own log, failures and state on the shared server. */
function newScope() {
  return `${base}/__scope/node-${process.pid}-${++scopeCounter}`;
}

/** The default scope belongs to the other tests when the server is shared: touch it only on our own. */
function ownDefaultScope() {
  return ownServer ? [base] : [];
}

async function post(url, body) {
  return fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });
}

async function scriptFailure(scope, rule) {
  const res = await post(`${scope}/__control/fail`, rule);
  assert.equal(res.status, 200, await res.text());
}

async function requestLog(scope) {
  const res = await fetch(`${scope}/__control/requests`);
  assert.equal(res.status, 200);
  return res.json();
}

describe('rest', () => {
  test('health answers ok, unknown routes a JSON 404', async () => {
    for (const prefix of [...ownDefaultScope(), newScope()]) {
      const health = await fetch(`${prefix}/health`);
      assert.equal(health.status, 200);
      assert.match(health.headers.get('content-type'), /^application\/json/);
      assert.deepEqual(await health.json(), { status: 'ok' });

      const missing = await fetch(`${prefix}/api/nothing/here?x=1`);
      assert.equal(missing.status, 404);
      assert.deepEqual(await missing.json(), { statusCode: 404, message: 'Not Found' });

      // The app's connectivity probe asks with HEAD: the GET's status without a body.
      const head = await fetch(`${prefix}/health`, { method: 'HEAD' });
      assert.equal(head.status, 200);
      assert.equal(await head.text(), '');

      const wrongMethod = await fetch(`${prefix}/health`, { method: 'DELETE' });
      assert.equal(wrongMethod.status, 404);
    }
  });
});

describe('control', () => {
  test('a scripted status answers as often as asked, for its method only, then the route answers again', async () => {
    const scope = newScope();
    const body = { statusCode: 503, message: 'MAINTENANCE' };
    await scriptFailure(scope, { method: 'GET', path: '/health', status: 503, body, times: 2 });

    const other = await fetch(`${scope}/health`, { method: 'POST' });
    assert.equal(other.status, 404, 'a POST is not the scripted GET');
    for (let i = 0; i < 2; i++) {
      const res = await fetch(`${scope}/health`);
      assert.equal(res.status, 503);
      assert.deepEqual(await res.json(), body);
    }
    const after = await fetch(`${scope}/health`);
    assert.equal(after.status, 200);
  });

  test('rules match path patterns, default their body, and may answer with a raw page', async () => {
    const scope = newScope();
    await scriptFailure(scope, { method: 'post', path: '/api/listening/audio/:id/play', status: 429 });
    await scriptFailure(scope, { path: '/api/listening/teils', status: 200, text: '<html>login</html>', contentType: 'text/html' });

    const limited = await fetch(`${scope}/api/listening/audio/a%2F7/play`, { method: 'POST' });
    assert.equal(limited.status, 429);
    assert.deepEqual(await limited.json(), { statusCode: 429, message: 'Too Many Requests' });
    const noMatch = await fetch(`${scope}/api/listening/audio/a7/pause`, { method: 'POST' });
    assert.equal(noMatch.status, 404);

    const page = await fetch(`${scope}/api/listening/teils?modelltest=1`);
    assert.equal(page.status, 200);
    assert.equal(page.headers.get('content-type'), 'text/html');
    assert.equal(await page.text(), '<html>login</html>');
  });

  test('a delay holds the request, then the route answers', async () => {
    const scope = newScope();
    await scriptFailure(scope, { method: 'GET', path: '/health', delayMs: 400, times: 1 });
    const started = Date.now();
    const res = await fetch(`${scope}/health`);
    assert.ok(Date.now() - started >= 380, `answered after ${Date.now() - started} ms`);
    assert.deepEqual(await res.json(), { status: 'ok' });
  });

  test('a held request waits for the release (or a reset), then answers as scripted', async () => {
    const scope = newScope();
    await scriptFailure(scope, { method: 'GET', path: '/health', held: true, status: 503, times: 1 });
    await scriptFailure(scope, { method: 'GET', path: '/health', held: true, times: 1 });
    let answered = 0;
    const logged = async (count) => {
      while ((await requestLog(scope)).length < count) await new Promise((resolve) => setTimeout(resolve, 20));
    };
    const first = fetch(`${scope}/health`).then((res) => {
      answered += 1;
      return res;
    });
    await logged(1);
    // The second request is held by the second rule, beside the first.
    const second = fetch(`${scope}/health`).then((res) => {
      answered += 1;
      return res;
    });
    await logged(2);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(answered, 0, 'nothing is answered before the release');

    const release = await post(`${scope}/__control/release`, {});
    assert.deepEqual(await release.json(), { released: 2 });
    assert.equal((await first).status, 503);
    assert.deepEqual(await (await second).json(), { status: 'ok' });
    assert.deepEqual(await (await post(`${scope}/__control/release`, {})).json(), { released: 0 });

    await scriptFailure(scope, { method: 'GET', path: '/health', held: true });
    const third = fetch(`${scope}/health`);
    await logged(3);
    assert.equal((await post(`${scope}/__control/reset`, {})).status, 200);
    assert.deepEqual(await (await third).json(), { status: 'ok' }, 'a reset lets it go');
  });

  test('a dropped request gets no answer until reset; reset clears rules and log', async () => {
    const scope = newScope();
    await scriptFailure(scope, { method: 'GET', path: '/health', drop: true });
    for (let i = 0; i < 2; i++) {
      await assert.rejects(fetch(`${scope}/health`), TypeError, 'the connection is closed without an answer');
    }
    assert.equal((await requestLog(scope)).length, 2, 'dropped requests are logged');

    assert.equal((await fetch(`${scope}/__control/reset`, { method: 'POST' })).status, 200);
    assert.deepEqual(await requestLog(scope), []);
    assert.equal((await fetch(`${scope}/health`)).status, 200);
  });

  test('a scope keeps its rules to itself', async () => {
    const scope = newScope();
    await scriptFailure(scope, { method: 'GET', path: '/health', status: 500 });
    for (const other of [...ownDefaultScope(), newScope()]) {
      assert.equal((await fetch(`${other}/health`)).status, 200);
    }
    assert.equal((await fetch(`${scope}/health`)).status, 500);
  });

  test('the request log keeps method, path, query, headers and body, but no credential', async () => {
    const scope = newScope();
    const token = 'secret-access-token-123';
    await fetch(`${scope}/api/listening/submit?modelltest=2&tag=a&tag=b`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}`, 'X-Device': 'd1' },
      body: JSON.stringify({ type: '1', answers: { q1: 'b' }, attemptId: 'a-1' }),
    });
    await fetch(`${scope}/health`, { headers: { Authorization: token } });
    await fetch(`${scope}/api/upload`, { method: 'PUT', body: 'plain words' });

    const log = await requestLog(scope);
    assert.equal(log.length, 3, 'control requests are not logged');
    const [submit, health, upload] = log;
    assert.equal(submit.method, 'POST');
    assert.equal(submit.path, '/api/listening/submit');
    assert.deepEqual(submit.query, { modelltest: '2', tag: ['a', 'b'] });
    assert.deepEqual(submit.body, { type: '1', answers: { q1: 'b' }, attemptId: 'a-1' });
    assert.equal(submit.headers['x-device'], 'd1');
    assert.equal(submit.headers.authorization, 'Bearer [redacted]');
    assert.equal(health.headers.authorization, '[redacted]');
    assert.equal(health.body, null);
    assert.equal(upload.body, 'plain words');
    assert.ok(!JSON.stringify(log).includes(token), 'the token never reaches the log');
  });

  test('passwords, tokens and secrets in bodies never reach the log', async () => {
    const scope = newScope();
    const secrets = ['Lernen-B1-2024', 'Neu-2025', 'refresh.abc123', 'host.xyz789', 'reset-42', 'shh'];
    await post(`${scope}/api/auth/login`, { email: 'mira@example.com', password: secrets[0] });
    await post(`${scope}/api/auth/change-password`, { currentPassword: secrets[0], newPassword: secrets[1] });
    await post(`${scope}/api/auth/refresh`, { refreshToken: secrets[2], deviceId: 'd1' });
    await post(`${scope}/api/rooms`, { room: { hostToken: secrets[3], members: [{ token: secrets[4], name: 'A' }] } });
    await post(`${scope}/api/other`, { clientSecret: secrets[5], accessToken: null });
    // A body that does not parse could hold anything: only its size is kept.
    const broken = `{"password":"${secrets[0]}"`;
    await fetch(`${scope}/api/auth/login`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: broken });

    const log = await requestLog(scope);
    assert.equal(log.length, 6);
    const text = JSON.stringify(log);
    for (const secret of secrets) assert.ok(!text.includes(secret), `${secret} reached the log`);
    assert.deepEqual(log[0].body, { email: 'mira@example.com', password: '[redacted]' });
    assert.deepEqual(log[1].body, { currentPassword: '[redacted]', newPassword: '[redacted]' });
    assert.deepEqual(log[2].body, { refreshToken: '[redacted]', deviceId: 'd1' });
    assert.deepEqual(log[3].body, { room: { hostToken: '[redacted]', members: [{ token: '[redacted]', name: 'A' }] } });
    assert.deepEqual(log[4].body, { clientSecret: '[redacted]', accessToken: null });
    assert.deepEqual(log[5].body, { bytes: Buffer.byteLength(broken) });
  });

  test('malformed rules are refused with 400', async (t) => {
    const cases = [
      ['not JSON', '{"path":'],
      ['no path', { status: 500 }],
      ['relative path', { path: 'api/x', status: 500 }],
      ['status out of range', { path: '/x', status: 42 }],
      ['body without status', { path: '/x', body: {} }],
      ['nothing to do', { path: '/x', times: 1 }],
      ['times zero', { path: '/x', status: 500, times: 0 }],
      ['negative delay', { path: '/x', delayMs: -1 }],
      ['drop with status', { path: '/x', drop: true, status: 500 }],
      ['held not a boolean', { path: '/x', held: 1 }],
      ['held with a delay', { path: '/x', held: true, delayMs: 100 }],
    ];
    const scope = newScope();
    for (const [name, rule] of cases) {
      await t.test(name, async () => {
        const res = await fetch(`${scope}/__control/fail`, {
          method: 'POST',
          headers: { 'Content-Type': 'application/json' },
          body: typeof rule === 'string' ? rule : JSON.stringify(rule),
        });
        assert.equal(res.status, 400);
        assert.equal((await res.json()).statusCode, 400);
      });
    }
    assert.equal((await fetch(`${scope}/x`)).status, 404, 'no refused rule was kept');
  });
});

describe('sockets', () => {
  const connect = (nsp, auth, transport) =>
    new Promise((resolve) => {
      const socket = io(`${base}${nsp}`, { auth, transports: [transport], reconnection: false, forceNew: true });
      const timer = setTimeout(() => finish({ timeout: true }), 5000);
      function finish(result) {
        clearTimeout(timer);
        socket.close();
        resolve(result);
      }
      socket.on('connect', () => finish({ connected: true, id: socket.id }));
      socket.on('connect_error', (err) => finish({ error: err.message }));
    });

  // Both namespaces take only the access tokens that a sign-in issued.
  const signIn = async () => {
    const res = await fetch(`${base}/__scope/sockets-${process.pid}/api/auth/login`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ email: 'mira.hoffmann@example.com', password: 'Lernen-B1-2024' }),
    });
    return (await res.json()).accessToken;
  };

  for (const nsp of ['/writing', '/speaking-room']) {
    for (const transport of ['websocket', 'polling']) {
      test(`${nsp} over ${transport} accepts a token and refuses a missing one`, async () => {
        const token = await signIn();
        assert.deepEqual(await connect(nsp, { token: 'access-token' }, transport), { error: 'unauthorized' });
        const ok = await connect(nsp, { token }, transport);
        assert.equal(ok.connected, true, JSON.stringify(ok));
        assert.ok(ok.id);
        assert.deepEqual(await connect(nsp, {}, transport), { error: 'unauthorized' });
        assert.deepEqual(await connect(nsp, { token: '  ' }, transport), { error: 'unauthorized' });
      });
    }
  }
});

describe('routes and content', () => {
  // A server with a route table of its own, for what later endpoints rely on.
  let server;
  let url;
  const reported = [];
  before(async () => {
    server = createStandin({
      contentDir: CONTENT_DIR,
      reportError: (...args) => reported.push(args.join(' ')),
      routes: [
        { method: 'GET', path: '/api/items/:id', handler: ({ params, query, bearerToken }) => ({ id: params.id, query, bearerToken }) },
        { method: 'POST', path: '/api/items', handler: ({ body, state }) => reply(201, { count: (state.items = (state.items ?? 0) + 1), body }) },
        { method: 'POST', path: '/api/taken', handler: () => { throw apiError(409, 'ATTEMPT_ID_TAKEN'); } },
        { method: 'POST', path: '/api/broken', handler: () => { throw new Error('bug'); } },
        { method: 'DELETE', path: '/api/items/:id', handler: () => undefined },
      ],
    });
    url = `http://127.0.0.1:${await server.listen(0)}`;
  });
  after(() => server.close());

  test('handlers get decoded parameters, query, token and JSON body, and keep per-scope state', async () => {
    const got = await (await fetch(`${url}/api/items/a%20b?x=1`, { headers: { Authorization: 'Bearer tok' } })).json();
    assert.deepEqual(got, { id: 'a b', query: { x: '1' }, bearerToken: 'tok' });

    const first = await post(`${url}/api/items`, { n: 1 });
    assert.equal(first.status, 201);
    assert.deepEqual(await first.json(), { count: 1, body: { n: 1 } });
    assert.equal((await (await post(`${url}/api/items`, {})).json()).count, 2);
    assert.equal((await (await post(`${url}/__scope/other/api/items`, {})).json()).count, 1);
    await fetch(`${url}/__control/reset`, { method: 'POST' });
    assert.equal((await (await post(`${url}/api/items`, {})).json()).count, 1, 'reset clears the state');

    assert.equal((await fetch(`${url}/api/items/1`, { method: 'DELETE' })).status, 204);
  });

  test('errors answer in the backend shape', async () => {
    const taken = await post(`${url}/api/taken`, {});
    assert.equal(taken.status, 409);
    assert.deepEqual(await taken.json(), { statusCode: 409, message: 'ATTEMPT_ID_TAKEN', error: 'Conflict' });

    const broken = await post(`${url}/api/broken`, {});
    assert.equal(broken.status, 500);
    assert.deepEqual(await broken.json(), { statusCode: 500, message: 'Internal Server Error' });
    assert.match(reported.join('\n'), /POST \/api\/broken failed: Error: bug/);

    const badJson = await fetch(`${url}/api/items`, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{"n":' });
    assert.equal(badJson.status, 400);
    assert.equal((await badJson.json()).message, 'Invalid JSON body');
  });

  test('the sample content loads, frozen, and its listening Teile are well formed', () => {
    const content = loadContent(CONTENT_DIR);
    const teile = content.get('listening/teils');
    assert.ok(Object.isFrozen(teile) && Object.isFrozen(teile[0]));
    assert.equal(teile.length, 3);
    for (const teil of teile) {
      for (const key of ['id', 'title', 'subtitle', 'prompt', 'imagePath']) assert.equal(typeof teil[key], 'string', key);
      for (const key of ['progress', 'part', 'durationMinutes', 'playsAllowed']) assert.ok(Number.isInteger(teil[key]), key);
    }
    assert.deepEqual(teile.map((t) => t.id), ['1', '2', '3']);
    assert.throws(() => content.get('listening/nothing'), /no content/);
  });
});
