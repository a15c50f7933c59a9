'use strict';
// Submissions of the five modules: accepted once per attempt id, 409 "ATTEMPT_ID_TAKEN" for a
// reused one. Against the shared fixture server (in scopes of our own) under CTest, else
// against a server of our own.
const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { SUBMIT_PATHS } = require('../routes/submissions');
const { useStandin } = require('./support');

const { newScope, call, signIn } = useStandin('submit');

const post = (url, body, token) => call('POST', url, body, token);

describe('submissions', () => {
  test('the five submit paths accept an attempt id once and answer 409 ATTEMPT_ID_TAKEN after', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    assert.deepEqual(Object.keys(SUBMIT_PATHS).sort(), ['listening', 'reading', 'speaking', 'sprachbausteine', 'writing']);
    for (const [module, submitPath] of Object.entries(SUBMIT_PATHS)) {
      const attemptId = `00000000-0000-4000-8000-${module.padEnd(12, '0').slice(0, 12)}`;
      const first = await post(`${scope}${submitPath}`, { attemptId, teilId: '1' }, token);
      assert.equal(first.status, 200, module);
      assert.equal(first.body.attemptId, attemptId, module);
      if (module !== 'speaking' && module !== 'listening') assert.deepEqual(first.body, { attemptId });

      const again = await post(`${scope}${submitPath}`, { attemptId, teilId: '1' }, token);
      assert.equal(again.status, 409, module);
      assert.equal(again.body.statusCode, 409);
      assert.equal(again.body.message, 'ATTEMPT_ID_TAKEN');

      const fresh = await post(`${scope}${submitPath}`, { attemptId: `${attemptId.slice(0, -1)}f` }, token);
      assert.equal(fresh.status, 200, module);
    }
  });

  test('ids are per module and per scope', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const attemptId = '11111111-1111-4111-8111-111111111111';
    assert.equal((await post(`${scope}${SUBMIT_PATHS.reading}`, { attemptId }, token)).status, 200);
    assert.equal((await post(`${scope}${SUBMIT_PATHS.listening}`, { attemptId }, token)).status, 200);

    const other = newScope();
    assert.equal((await post(`${other}${SUBMIT_PATHS.reading}`, { attemptId }, await signIn(other))).status, 200);
  });

  test('listening and gap-text submissions are scored from their keys, and their histories report that score', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const sessions = async (module, teil) => {
      const res = await fetch(`${scope}/api/${module}/sessions?teilNumber=${teil}`, {
        headers: { Authorization: `Bearer ${token}` },
      });
      assert.equal(res.status, 200);
      return res.json();
    };

    const listening = await post(
      `${scope}${SUBMIT_PATHS.listening}`,
      { attemptId: 'l-1', type: '1', modelltestNumber: 1, answers: { q1: '+', q2: '-', q3: '-' } },
      token,
    );
    assert.equal(listening.status, 200);
    assert.equal(listening.body.score, 67);
    assert.deepEqual((await sessions('listening', '1')).map((s) => [s.attemptId, s.score]), [['l-1', 67]]);

    // Teil 1 asks for options, Teil 2 for words of the bank; a gap left open counts as wrong.
    const cases = [
      ['1', { 1: 'a', 2: 'b', 3: 'a' }, 100],
      ['2', { 4: 'w1', 5: 'w3', 7: 'w5' }, 50],
    ];
    for (const [teil, answers, score] of cases) {
      const attemptId = `sb-${teil}`;
      const res = await post(
        `${scope}${SUBMIT_PATHS.sprachbausteine}`,
        { attemptId, teil_id: teil, modelltestNumber: 1, answers, contentRevision: 'mt1-sb-r1' },
        token,
      );
      assert.equal(res.status, 200, teil);
      assert.deepEqual(res.body, { attemptId, score });
      assert.deepEqual((await sessions('sprachbausteine', teil)).map((s) => [s.attemptId, s.score]), [[attemptId, score]]);
    }
  });

  test('a history lists the remark and the test time a save carried, and falls back without them', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const listed = async (module, teil) => {
      const res = await fetch(`${scope}/api/${module}/sessions?teilNumber=${teil}`, {
        headers: { Authorization: `Bearer ${token}` },
      });
      assert.equal(res.status, 200);
      return new Map((await res.json()).map((s) => [s.attemptId, s]));
    };
    const cases = [
      // [attempt id, what the body adds, listed feedback, listed date (null: the time it arrived)]
      ['r-kept', { remark: 'Solide Leistung', tested_at: '2026-12-13T09:12:00Z' }, 'Solide Leistung', '2026-12-13T09:12:00.000Z'],
      ['r-plain', {}, '', null],
      ['r-odd', { remark: 7, tested_at: 'yesterday' }, '', null],
    ];
    const before = new Date().toISOString();
    for (const [attemptId, extra] of cases) {
      const body = { id: attemptId, attemptId, teil_id: '2', exercise_type_id: '2', score_percent: 67, ...extra };
      assert.equal((await post(`${scope}${SUBMIT_PATHS.reading}`, body, token)).status, 200, attemptId);
    }
    const sessions = await listed('reading', '2');
    for (const [attemptId, , feedback, date] of cases) {
      const session = sessions.get(attemptId);
      assert.equal(session.feedback, feedback, attemptId);
      if (date) assert.equal(session.completedAt, date, attemptId);
      else assert.ok(session.completedAt >= before, `${attemptId}: ${session.completedAt}`);
    }
    // Newest first by that date: the save kept since December 13 comes last.
    assert.equal([...sessions.keys()].at(-1), 'r-kept');
  });

  test('refusals: no bearer is a refreshable 401, a missing attempt id a validation error', async () => {
    const scope = newScope();
    const anonymous = await post(`${scope}${SUBMIT_PATHS.writing}`, { attemptId: 'a1' });
    assert.equal(anonymous.status, 401);
    assert.deepEqual(anonymous.body, { statusCode: 401 });

    const token = await signIn(scope);
    for (const body of [{}, { attemptId: '' }, { attemptId: '   ' }, { attemptId: 7 }]) {
      const res = await post(`${scope}${SUBMIT_PATHS.writing}`, body, token);
      assert.equal(res.status, 400, JSON.stringify(body));
      assert.equal(res.body.message, 'VALIDATION_ERROR');
    }
  });
});
