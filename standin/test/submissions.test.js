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
