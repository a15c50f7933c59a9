'use strict';
// Speaking: the Teil catalogue, evaluations in the forms the backend sends, and the history made
// from them. Against the shared fixture server (in scopes of our own) under CTest, else against a
// server of our own.
const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { useStandin } = require('./support');

const { newScope, call, signIn } = useStandin('speaking');
const evaluate = (scope, token, body) => call('POST', `${scope}/api/speaking/evaluate`, body, token);

describe('speaking', () => {
  test('the Teil catalogue needs the learner and holds three Teile in the backend\'s loose forms', async () => {
    const scope = newScope();
    assert.equal((await call('GET', `${scope}/api/speaking/teils`)).status, 401);
    const token = await signIn(scope);
    const teils = (await call('GET', `${scope}/api/speaking/teils`, undefined, token)).body;
    assert.equal(teils.length, 3);
    assert.equal(typeof teils[0].id, 'number'); // a number id, a text id and part as text
    assert.equal(teils[1].id, '2');
    assert.equal(teils[1].part, '2');
    assert.equal(teils[1].imagePath, null);
    assert.equal(teils[2].part, undefined); // part from the id
    assert.match(teils[0].topicTitle, /^Aufgabe: /);
  });

  test('an evaluation answers in camelCase by default and the history keeps its score', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const attemptId = '6a1d2c3b-4e5f-4a6b-8c7d-9e0f1a2b3c4d';
    const body = { teilNumber: 2, transcript: 'Ich habe nach Hause gegangen und dann gekocht.', attemptId, modelltestNumber: 1, durationSeconds: 95 };
    const answer = await evaluate(scope, token, body);
    assert.equal(answer.status, 200);
    assert.equal(answer.body.attemptId, attemptId);
    assert.equal(typeof answer.body.scores.overall, 'number');
    assert.equal(answer.body.scores.vocabulary % 1 !== 0, true); // a fraction for the reader to cut
    assert.equal(typeof answer.body.areasForImprovement, 'string');
    assert.equal(answer.body.corrections[0].errorType, 'grammar');
    assert.equal((await evaluate(scope, token, body)).body.message, 'ATTEMPT_ID_TAKEN');

    const history = (await call('GET', `${scope}/api/speaking/sessions?teilNumber=2`, undefined, token)).body;
    assert.equal(history.length, 1);
    assert.equal(history[0].attemptId, attemptId);
    assert.equal(history[0].overallScore, answer.body.scores.overall);
    assert.equal(history[0].durationSeconds, 95);
    assert.deepEqual((await call('GET', `${scope}/api/speaking/sessions?teilNumber=1`, undefined, token)).body, []);
  });

  test('the control picks snake_case keys, no scores, a score and an answer without the attempt id', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    let n = 0;
    const next = () => ({ teilNumber: 1, transcript: 'Wir fahren am Samstag.', attemptId: `00000000-0000-4000-8000-00000000000${++n}`, modelltestNumber: 1, durationSeconds: 0 });

    assert.equal((await call('POST', `${scope}/__control/speaking/evaluation`, { style: 'snake' })).status, 200);
    const snake = (await evaluate(scope, token, next())).body;
    assert.equal(typeof snake.areas_for_improvement, 'string');
    assert.equal(snake.areasForImprovement, undefined);
    assert.equal(snake.corrections[0].error_type, 'grammar');

    await call('POST', `${scope}/__control/speaking/evaluation`, { style: 'no-scores' });
    assert.equal((await evaluate(scope, token, next())).body.scores, undefined);

    await call('POST', `${scope}/__control/speaking/evaluation`, { overall: 130, omitAttemptId: true });
    const high = (await evaluate(scope, token, next())).body;
    assert.equal(high.scores.overall, 130);
    assert.equal(high.attemptId, undefined);

    assert.equal((await call('POST', `${scope}/__control/speaking/evaluation`, { style: 'yaml' })).status, 400);
    await call('POST', `${scope}/__control/reset`);
    const token2 = await signIn(scope);
    assert.equal(typeof (await evaluate(scope, token2, next())).body.areasForImprovement, 'string'); // reset: camelCase
  });
});

describe('speaking live sessions', () => {
  test('a session for a Teil or a topic, never both or neither; ended once; the topic list', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const byTeil = await call('POST', `${scope}/api/speaking/live-token`, { teilNumber: 2 }, token);
    assert.equal(byTeil.status, 200);
    assert.equal(byTeil.body.teilNumber, 2);
    assert.equal(byTeil.body.expiresInSeconds, 600);
    assert.ok(byTeil.body.token.length > 0 && byTeil.body.model.length > 0);
    assert.equal(byTeil.body.topic, undefined);

    const byTopic = await call('POST', `${scope}/api/speaking/live-token`, { topicId: ' b1-t2-001 ' }, token);
    assert.equal(byTopic.body.topic.title, 'Arbeiten im Homeoffice');
    assert.equal((await call('POST', `${scope}/api/speaking/live-token`, { topicId: 'b1-t2-001', teilNumber: 2 }, token)).status, 400);
    assert.equal((await call('POST', `${scope}/api/speaking/live-token`, {}, token)).status, 400);

    const end = await call('POST', `${scope}/api/speaking/live-session/end`, { sessionId: byTeil.body.sessionId }, token);
    assert.equal(end.status, 204);
    assert.equal((await call('POST', `${scope}/api/speaking/live-session/end`, { sessionId: 'x' }, token)).status, 404);

    const topics = (await call('GET', `${scope}/api/speaking/sivra-topics`, undefined, token)).body;
    assert.deepEqual(topics.map((t) => t.id), ['b1-t2-001', 'b1-t2-002', 'b1-t2-003']);
    const log = (await call('GET', `${scope}/__control/requests`)).body;
    assert.ok(log.length > 0);
  });
});
