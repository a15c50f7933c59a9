'use strict';
// Writing: the task route, sessions made from submissions, the control route that completes a
// correction, and the socket control routes' checks. Against the shared fixture server (in scopes
// of our own) under CTest, else against a server of our own.
const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const { useStandin } = require('./support');

const { baseUrl, newScope, call, signIn } = useStandin('writing');

describe('writing', () => {
  test('the task of a model test, and an empty answer when scripted', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const task = await call('GET', `${scope}/api/writing/exercise?modelltest=2`, undefined, token);
    assert.equal(task.status, 200);
    assert.equal(task.body.id, 'schreiben-mt2-teil1');
    assert.equal(task.body.bulletPoints.length, 3);
    assert.equal((await call('GET', `${scope}/api/writing/exercise?modelltest=x`, undefined, token)).status, 400);
    assert.equal((await call('GET', `${scope}/api/writing/exercise?modelltest=1`)).status, 401);
    await call('POST', `${scope}/__control/writing/exercise`, { empty: true });
    const empty = await call('GET', `${scope}/api/writing/exercise?modelltest=1`, undefined, token);
    assert.deepEqual(empty, { status: 204, body: undefined });
  });

  test('a submission is a pending session until its correction is completed', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const attemptId = '2b7f1c3e-9a4d-4e8b-8f21-5c6d7e8f9a0b';
    const sent = await call('POST', `${scope}/api/writing/submit`, { exerciseId: 'e', content: 'Hallo Lena', attemptId }, token);
    assert.equal(sent.status, 200);
    let sessions = (await call('GET', `${scope}/api/writing/sessions`, undefined, token)).body;
    assert.equal(sessions.length, 1);
    assert.equal(sessions[0].attemptId, attemptId);
    assert.equal(sessions[0].status, 'pending');
    assert.equal(sessions[0].feedback, null);

    const done = await call('POST', `${scope}/__control/writing/complete`, { attemptId, score: 84, feedback: 'Gut.' });
    assert.deepEqual(done.body, { announced: 0 }); // no socket of that learner is connected
    sessions = (await call('GET', `${scope}/api/writing/sessions?teilNumber=1`, undefined, token)).body;
    assert.equal(sessions[0].status, 'completed');
    assert.equal(sessions[0].score, 84);
    assert.equal(sessions[0].correctedText, 'Liebe Lena');
    assert.deepEqual(sessions[0].diff.map((part) => part.op), ['delete', 'insert', 'equal']);
    assert.deepEqual((await call('GET', `${scope}/api/writing/sessions?teilNumber=2`, undefined, token)).body, []);
    assert.equal((await call('POST', `${scope}/__control/writing/complete`, { attemptId: 'unknown' })).status, 400);
  });

  test('an announcement reaches the learner signed in through its own scope only', async () => {
    // The same sample learner in two scopes (two tests side by side), each with a "/writing" socket.
    const connect = (token) =>
      new Promise((resolve, reject) => {
        const socket = io(`${baseUrl()}/writing`, { auth: { token }, transports: ['websocket'], reconnection: false, forceNew: true });
        const timer = setTimeout(() => reject(new Error('no connection within 5 s')), 5000);
        socket.on('connect', () => {
          clearTimeout(timer);
          resolve(socket);
        });
        socket.on('connect_error', (err) => {
          clearTimeout(timer);
          reject(err);
        });
      });
    const own = newScope();
    const other = newScope();
    const ownSocket = await connect(await signIn(own));
    const otherSocket = await connect(await signIn(other));
    try {
      const received = { own: [], other: [] };
      ownSocket.on('correction_ready', (correction) => received.own.push(correction.attemptId));
      otherSocket.on('correction_ready', (correction) => received.other.push(correction.attemptId));
      const attemptId = 'd3b07384-d9a0-4c9b-8f21-0a1b2c3d4e5f';
      await call('POST', `${own}/api/writing/submit`, { exerciseId: 'e', content: 'Hallo', attemptId }, await signIn(own));
      const done = await call('POST', `${own}/__control/writing/complete`, { attemptId });
      assert.deepEqual(done.body, { announced: 1 });
      const deadline = Date.now() + 5000;
      while (received.own.length === 0 && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 20));
      await new Promise((resolve) => setTimeout(resolve, 100)); // time for a stray announcement
      assert.deepEqual(received, { own: [attemptId], other: [] });
    } finally {
      ownSocket.close();
      otherSocket.close();
    }
  });

  test('a correction completed after a delay, silently', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const attemptId = '7c9e6679-7425-40de-944b-e07fc1f90ae7';
    await call('POST', `${scope}/api/writing/submit`, { exerciseId: 'e', content: 'Hallo', attemptId }, token);
    const later = await call('POST', `${scope}/__control/writing/complete`, { attemptId, delayMs: 150, announce: false });
    assert.deepEqual(later.body, { scheduled: true });
    assert.equal((await call('GET', `${scope}/api/writing/sessions`, undefined, token)).body[0].status, 'pending');
    await new Promise((resolve) => setTimeout(resolve, 400));
    assert.equal((await call('GET', `${scope}/api/writing/sessions`, undefined, token)).body[0].status, 'completed');
    assert.equal((await call('POST', `${scope}/__control/writing/complete`, { attemptId, delayMs: -1 })).status, 400);
  });

  test('seeded sessions come first, as given', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const seeded = [{ attemptId: 'x', status: 'pending' }, { attemptId: 'x', status: 'completed', feedback: 'Gut' }];
    await call('POST', `${scope}/__control/writing/seed`, { sessions: seeded });
    assert.deepEqual((await call('GET', `${scope}/api/writing/sessions`, undefined, token)).body, seeded);
    assert.equal((await call('POST', `${scope}/__control/writing/seed`, { sessions: 'no' })).status, 400);
  });

  test('socket control routes check what they are given', async () => {
    assert.equal((await call('POST', `${baseUrl()}/__control/sockets/emit`, { namespace: '/nowhere', event: 'x' })).status, 400);
    assert.equal((await call('POST', `${baseUrl()}/__control/sockets/emit`, { namespace: '/writing' })).status, 400);
    assert.equal((await call('POST', `${baseUrl()}/__control/sockets/refuse`, {})).status, 400);
    const list = await call('GET', `${baseUrl()}/__control/sockets?namespace=/writing`);
    assert.equal(list.status, 200);
    assert.ok(Array.isArray(list.body));
  });
});
