'use strict';
// The exam day: sessions, an attempt's blocks in order on the server's clock, saved answers, late
// submissions, counted plays of the generated recordings, the spoken Teile, results held until
// the release and open controls, notifications, and the block-duration and clock controls. Against the
// shared fixture server (in scopes of our own) under CTest, else against a server of our own.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { createStandin } = require('../lib/app');
const { SAMPLE_LEARNER } = require('../routes/auth');

let base;
let ownServer = null;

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

let scopeCounter = 0;
const newScope = () => `${base}/__scope/exam-day-${process.pid}-${++scopeCounter}`;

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

async function startedAttempt() {
  const scope = newScope();
  const token = await signIn(scope);
  const attempt = (await call('POST', `${scope}/api/exams/sessions/s-open/start`, undefined, token)).body;
  const api = (method, rest, body) => call(method, `${scope}/api/exams/attempts/${attempt.id}${rest}`, body, token);
  return { scope, token, attempt, api };
}

describe('exam day', () => {
  test('the sessions, and a start that is idempotent and shows on the list', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    assert.equal((await call('GET', `${scope}/api/exams/sessions`)).status, 401);
    const list = (await call('GET', `${scope}/api/exams/sessions`, undefined, token)).body;
    assert.deepEqual(list.map((s) => s.sessionId ?? s.id), ['s-open', 's-planned', 's-done']);
    assert.equal(list[0].attemptId, null);
    assert.equal(list[2].attemptId, 'a-done');
    assert.equal(list[2].sessionId, undefined);

    const first = await call('POST', `${scope}/api/exams/sessions/s-open/start`, undefined, token);
    assert.equal(first.status, 200);
    assert.deepEqual(first.body.blocks.map((b) => [b.block, b.position, b.state]),
      [['HOEREN', 2, 'NOT_STARTED'], ['LESEN_SPRACHBAUSTEINE', 1, 'NOT_STARTED'], ['SCHREIBEN', 3, 'NOT_STARTED']]);
    const again = await call('POST', `${scope}/api/exams/sessions/s-open/start`, undefined, token);
    assert.equal(again.body.id, first.body.id);
    assert.equal((await call('GET', `${scope}/api/exams/sessions`, undefined, token)).body[0].attemptId, first.body.id);

    const refusals = await Promise.all(['s-planned', 'nope'].map((id) => call('POST', `${scope}/api/exams/sessions/${id}/start`, undefined, token)));
    assert.deepEqual(refusals.map((r) => [r.status, r.body.message]), [[403, 'EXAM_NOT_OPEN'], [403, 'NOT_A_PARTICIPANT']]);
  });

  test('blocks run in order; answers are saved until the deadline, then graded late', async () => {
    const { scope, api } = await startedAttempt();
    const outOfOrder = await api('POST', '/blocks/HOEREN/start');
    assert.deepEqual([outOfOrder.status, outOfOrder.body.message], [409, 'BLOCK_OUT_OF_ORDER']);

    const timer = (await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/start')).body;
    assert.equal(Date.parse(timer.deadlineAt) - Date.parse(timer.startedAt), 90 * 60 * 1000);
    assert.deepEqual((await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/start')).body.deadlineAt, timer.deadlineAt);
    const paper = (await api('GET', '/blocks/LESEN_SPRACHBAUSTEINE')).body;
    assert.deepEqual(Object.keys(paper.sections), ['LESEN', 'SPRACHBAUSTEINE']);
    assert.ok(paper.serverNow && paper.deadlineAt);
    assert.equal(JSON.stringify(paper.sections).includes('correct'), false);

    const answers = { LESEN_1: { t1: 'a', t2: 'b' }, SPRACHBAUSTEINE_2: { 11: 'w1' } };
    assert.equal((await api('PUT', '/blocks/LESEN_SPRACHBAUSTEINE/answers', { answers })).status, 204);
    assert.equal((await api('PUT', '/blocks/LESEN_SPRACHBAUSTEINE/answers', { answers: [] })).status, 400);
    assert.deepEqual((await api('GET', '/blocks/LESEN_SPRACHBAUSTEINE')).body.savedAnswers, answers);

    // Shortened to nothing: expired, yet it still answers its (past) timer and takes a late submission.
    await call('POST', `${scope}/__control/exam-day/block-duration`, { block: 'LESEN_SPRACHBAUSTEINE', seconds: 0 });
    const expiredSave = await api('PUT', '/blocks/LESEN_SPRACHBAUSTEINE/answers', { answers: {} });
    assert.deepEqual([expiredSave.status, expiredSave.body.message], [409, 'BLOCK_EXPIRED']);
    assert.equal((await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/start')).body.remainingSeconds, 0);
    const late = (await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/submit', { answers: {} })).body;
    assert.equal(late.late, true);
    assert.deepEqual(late.sections.find((s) => s.skill === 'LESEN' && s.teil === '1').score, 100);
    const twice = await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/submit', { answers: {} });
    assert.deepEqual([twice.status, twice.body.message], [409, 'BLOCK_ALREADY_SUBMITTED']);

    const states = (await api('GET', '')).body.blocks.map((b) => [b.block, b.state]);
    assert.deepEqual(states, [['HOEREN', 'NOT_STARTED'], ['LESEN_SPRACHBAUSTEINE', 'SUBMITTED'], ['SCHREIBEN', 'NOT_STARTED']]);
  });

  test('the server clock control moves serverNow and the time left', async () => {
    const { scope, api } = await startedAttempt();
    const before = Date.parse((await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/start')).body.serverNow);
    await call('POST', `${scope}/__control/exam-day/clock`, { offsetSeconds: 600 });
    const after = (await api('GET', '/blocks/LESEN_SPRACHBAUSTEINE')).body;
    assert.ok(Date.parse(after.serverNow) - before >= 600 * 1000);
    assert.ok(after.remainingSeconds <= 80 * 60);
  });

  test('a standing server clock moves only when told: a save just before the deadline is taken', async () => {
    const { scope, api } = await startedAttempt();
    const at = Date.parse('2026-03-02T09:00:00Z');
    await call('POST', `${scope}/__control/exam-day/clock`, { fixedAtMs: at });
    await call('POST', `${scope}/__control/exam-day/block-duration`, { block: 'LESEN_SPRACHBAUSTEINE', seconds: 60 });
    const timer = (await api('POST', '/blocks/LESEN_SPRACHBAUSTEINE/start')).body;
    assert.equal(Date.parse(timer.serverNow), at);
    assert.equal(Date.parse(timer.deadlineAt), at + 60000);
    await call('POST', `${scope}/__control/exam-day/clock`, { advanceMs: 59999 });
    assert.equal((await api('PUT', '/blocks/LESEN_SPRACHBAUSTEINE/answers', { answers: { LESEN_1: { t1: 'a' } } })).status, 204);
    await call('POST', `${scope}/__control/exam-day/clock`, { advanceMs: 1 });
    const refused = await api('PUT', '/blocks/LESEN_SPRACHBAUSTEINE/answers', { answers: {} });
    assert.deepEqual([refused.status, refused.body.message], [409, 'BLOCK_EXPIRED']);
    // Back to real time with an offset.
    await call('POST', `${scope}/__control/exam-day/clock`, { offsetSeconds: 0 });
    assert.ok(Math.abs(Date.parse((await api('GET', '/blocks/LESEN_SPRACHBAUSTEINE')).body.serverNow) - Date.now()) < 5000);
  });

  test('plays are counted per recording; the recording is a WAV without a bearer', async () => {
    const { scope, api } = await startedAttempt();
    const grant = await api('POST', '/audio/h1/play');
    assert.equal(grant.status, 200);
    assert.equal(grant.body.playsRemaining, 0);
    assert.match(grant.body.url, /^\/media\/exam\/h1\.wav\?sig=[0-9a-f]+$/);
    const refused = await api('POST', '/audio/h1/play');
    assert.deepEqual([refused.status, refused.body.message], [409, 'NO_PLAYS_LEFT']);
    assert.equal((await api('POST', '/audio/h2/play')).body.playsRemaining, 1);
    assert.equal((await api('POST', '/audio/zz/play')).status, 404);

    const res = await fetch(`${scope}${grant.body.url}`);
    assert.equal(res.status, 200);
    assert.equal(res.headers.get('content-type'), 'audio/wav');
    const wav = Buffer.from(await res.arrayBuffer());
    assert.equal(wav.subarray(0, 4).toString('ascii'), 'RIFF');
    // 20 s of 16-bit mono at 16 kHz: long enough to be seen playing.
    assert.equal(wav.readUInt32LE(40) / (2 * wav.readUInt32LE(24)), 20);
  });

  test('a spoken Teil is evaluated once', async () => {
    const { api } = await startedAttempt();
    assert.equal((await api('POST', '/speaking', { teilNumber: 2, transcript: 'Ich heiße Mira.' })).status, 204);
    const again = await api('POST', '/speaking', { teilNumber: 2, transcript: 'Noch einmal.' });
    assert.deepEqual([again.status, again.body.message], [409, 'EXAM_TEIL_ALREADY_EVALUATED']);
    assert.equal((await api('POST', '/speaking', { teilNumber: '1', transcript: '' })).status, 400);
  });

  test('a result is held until released; the release notifies the learner', async () => {
    const { scope, token, attempt, api } = await startedAttempt();
    const held = await api('GET', '/result');
    assert.deepEqual([held.status, held.body.message], [403, 'RESULT_NOT_RELEASED']);
    assert.equal((await call('POST', `${scope}/__control/exam-day/release`, { attemptId: attempt.id })).status, 200);
    const released = (await api('GET', '/result')).body;
    assert.equal(released.attemptId, attempt.id);
    assert.equal(released.outcome, 'INCOMPLETE');
    assert.ok(released.sections.some((s) => s.skill === 'SPRECHEN' && s.points === null));

    const done = await call('GET', `${scope}/api/exams/attempts/a-done/result`, undefined, token);
    assert.equal(done.body.outcome, 'PASSED');

    const list = (await call('GET', `${scope}/api/me/notifications?unreadOnly=false&limit=50`, undefined, token)).body;
    assert.equal(list.unread, 2);
    assert.equal(list.notifications[0].kind, 'EXAM_RESULT_RELEASED');
    assert.equal((await call('POST', `${scope}/api/me/notifications/n1/read`, undefined, token)).status, 204);
    assert.equal((await call('GET', `${scope}/api/me/notifications`, undefined, token)).body.unread, 1);
    assert.equal((await call('POST', `${scope}/api/me/notifications/read`, undefined, token)).status, 204);
    const after = (await call('GET', `${scope}/api/me/notifications?unreadOnly=true&limit=50`, undefined, token)).body;
    assert.deepEqual([after.unread, after.notifications.length], [0, 0]);
  });

  test('the centre opens a fresh exam: listed first, startable, and told', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const sessions = async () => (await call('GET', `${scope}/api/exams/sessions`, undefined, token)).body;
    assert.equal((await sessions()).length, 3);
    const opened = await call('POST', `${scope}/__control/exam-day/open`, { sessionId: 's-fresh', name: 'Probeprüfung B1 – Herbst' });
    assert.deepEqual([opened.status, opened.body.learners], [200, 1]);
    const list = await sessions();
    assert.deepEqual(list.map((s) => s.sessionId ?? s.id), ['s-fresh', 's-open', 's-planned', 's-done']);
    assert.deepEqual([list[0].status, list[0].attemptId, list[0].submittedAt], ['OPEN', null, null]);
    assert.equal((await call('POST', `${scope}/api/exams/sessions/s-fresh/start`, undefined, token)).status, 200);
    const notices = (await call('GET', `${scope}/api/me/notifications`, undefined, token)).body;
    assert.deepEqual([notices.unread, notices.notifications[0].kind, notices.notifications[0].payload.sessionId],
      [2, 'EXAM_PUBLISHED', 's-fresh']);
    assert.equal((await call('POST', `${scope}/__control/exam-day/open`, { sessionId: 's-fresh' })).status, 400);
  });

  test('an id made to climb out of its segment reaches no other route', async () => {
    const { api } = await startedAttempt();
    const res = await api('GET', `/../../sessions`.replace(/\//g, '%2F'));
    assert.equal(res.status, 404);
  });
});
