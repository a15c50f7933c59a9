'use strict';
// Grammar of the day: content per language, the lesson completion per learner, the practice
// pools and their grading, and the sessions that submissions leave.
const { test, before, after } = require('node:test');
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
const newScope = () => `${base}/__scope/grammar-${process.pid}-${++scopeCounter}`;

async function signIn(scope) {
  const res = await fetch(`${scope}/api/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: SAMPLE_LEARNER.email, password: SAMPLE_LEARNER.password }),
  });
  assert.equal(res.status, 200);
  return (await res.json()).accessToken;
}

const get = async (url, token) => {
  const res = await fetch(url, token ? { headers: { Authorization: `Bearer ${token}` } } : {});
  return { status: res.status, body: res.status === 204 ? null : await res.json() };
};
const post = async (url, token, body) => {
  const headers = { Authorization: `Bearer ${token}` };
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const res = await fetch(url, { method: 'POST', headers, body: body === undefined ? undefined : JSON.stringify(body) });
  return { status: res.status, body: await res.json() };
};

test('the topic comes in the asked language, its rule under "rule", day 17', async () => {
  const scope = newScope();
  for (const [lang, ruleStart, hasRuleDe] of [['fr', '## La subordonnée', true], ['en', '## Clauses', true], ['de', '## Nebensatz', false], ['xx', '## La subordonnée', true]]) {
    const { status, body } = await get(`${scope}/api/grammar/of-the-day?lang=${lang}`);
    assert.equal(status, 200);
    assert.ok(body.topic.rule.startsWith(ruleStart), lang);
    assert.equal('ruleDe' in body.topic, hasRuleDe, lang);
    assert.equal(body.day.indexInEpoch, 17);
    assert.equal(body.progress, undefined); // anonymous
  }
});

test('completing the lesson needs a learner, is idempotent and opens the first locked exercise', async () => {
  const scope = newScope();
  assert.equal((await post(`${scope}/api/grammar/of-the-day/lesson/complete`, 'nobody')).status, 401);
  const token = await signIn(scope);
  assert.equal((await get(`${scope}/api/grammar/of-the-day?lang=fr`, token)).body.progress.lessonCompleted, false);
  assert.equal((await post(`${scope}/api/grammar/of-the-day/lesson/complete`, token)).status, 200);
  assert.equal((await post(`${scope}/api/grammar/of-the-day/lesson/complete`, token, {})).status, 200);
  assert.equal((await get(`${scope}/api/grammar/of-the-day?lang=fr`, token)).body.progress.lessonCompleted, true);
  const statuses = (await get(`${scope}/api/grammar/exercises/of-the-day?lang=fr`, token)).body.exercises.map((e) => e.status);
  assert.deepEqual(statuses, ['unlocked', 'unlocked', 'locked']);
});

test('the cut explanation of e2 is 80 characters of the flattened rule in the asked language', async () => {
  const scope = newScope();
  for (const lang of ['fr', 'en', 'de']) {
    const rule = (await get(`${scope}/api/grammar/of-the-day?lang=${lang}`)).body.topic.rule;
    const flat = rule.replace(/^#+\s*/gm, '').replaceAll('**', '').replace(/\|[^\n]*\|/g, ' ').replace(/\s+/g, ' ').trim();
    const e2 = (await get(`${scope}/api/grammar/exercises/practice?lang=${lang}&difficulty=easy`)).body.exercises.find((e) => e.id === 'e2');
    assert.ok(e2.explanation.endsWith('…'), lang);
    const stem = e2.explanation.slice(0, -1);
    assert.equal(stem.length, 80, lang);
    assert.ok(flat.length > 80 && flat.startsWith(stem), lang);
  }
});

test('the exercises\' prompts and explanations come in the asked language, French for any other', async () => {
  const scope = newScope();
  const expected = {
    fr: ['weil + verbe à la fin.', 'Avec weil', 'Choisissez :'],
    en: ['weil + verb at the end.', 'With weil', 'Choose:'],
    de: ['weil + Verb am Ende.', 'Mit weil', 'Wählen Sie:'],
    xx: ['weil + verbe à la fin.', 'Avec weil', 'Choisissez :'],
  };
  for (const [lang, [e1, d1, d2]] of Object.entries(expected)) {
    const easy = (await get(`${scope}/api/grammar/exercises/practice?lang=${lang}&difficulty=easy`)).body.exercises;
    assert.equal(easy.find((e) => e.id === 'e1').explanation, e1, lang);
    for (const e of easy) assert.ok(e.explanation === undefined || typeof e.explanation === 'string', lang);
    const ofTheDay = (await get(`${scope}/api/grammar/exercises/of-the-day?lang=${lang}`)).body.exercises;
    assert.ok(ofTheDay[0].explanation.startsWith(d1), lang);
    assert.ok(ofTheDay[1].prompt.startsWith(d2), lang);
    assert.equal(typeof ofTheDay[2].prompt, 'string', lang);
  }
});

test('a submission is graded, listed once, and a repeated attempt id gets the same answer', async () => {
  const scope = newScope();
  const token = await signIn(scope);
  const body = { answers: { e1: 'weil', e3: 'obwohl', zz: 'x' }, difficulty: 'easy', durationSeconds: 74, attemptId: 'a-1f3c' };
  const first = await post(`${scope}/api/grammar/practice/submit`, token, body);
  assert.equal(first.status, 200);
  assert.deepEqual(first.body, { answerKey: { e1: 'weil', e3: 'weil' }, attemptId: 'a-1f3c', score: 50, correctCount: 1, total: 2 });
  assert.deepEqual((await post(`${scope}/api/grammar/practice/submit`, token, body)).body, first.body);
  const sessions = (await get(`${scope}/api/grammar/practice/sessions`, token)).body;
  assert.equal(sessions.length, 1);
  assert.equal(sessions[0].attemptId, 'a-1f3c');
  assert.equal(sessions[0].difficulty, 'easy');
  assert.equal((await post(`${scope}/api/grammar/practice/submit`, token, { ...body, difficulty: 'expert' })).status, 400);
  assert.equal((await get(`${scope}/api/grammar/practice/sessions`)).status, 401);
});

test('levels and practice pools', async () => {
  const scope = newScope();
  assert.deepEqual((await get(`${scope}/api/grammar/levels`)).body.levels.map((l) => l.durationMinutes), [5, 7, 10]);
  for (const difficulty of ['easy', 'medium', 'hard']) {
    const { body } = await get(`${scope}/api/grammar/exercises/practice?lang=de&difficulty=${difficulty}`);
    assert.equal(body.exercises.length, 6, difficulty);
  }
  assert.equal((await get(`${scope}/api/grammar/exercises/practice?lang=de&difficulty=x`)).status, 400);
});
