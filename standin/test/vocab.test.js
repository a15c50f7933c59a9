'use strict';
// The vocabulary routes: the pack of the week with the learner's statuses, single entries in the
// language asked for, search, and progress changes with their refusals.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { createStandin } = require('../lib/app');
const { SAMPLE_LEARNER } = require('../routes/auth');
const { currentPeriod } = require('../routes/vocab');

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
const newScope = () => `${base}/__scope/vocab-${process.pid}-${++scopeCounter}`;

async function signIn(scope) {
  const res = await fetch(`${scope}/api/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: SAMPLE_LEARNER.email, password: SAMPLE_LEARNER.password }),
  });
  assert.equal(res.status, 200);
  return (await res.json()).accessToken;
}

function put(url, token, body) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  return fetch(url, { method: 'PUT', headers, body: JSON.stringify(body) });
}

const authed = (token) => ({ headers: { Authorization: `Bearer ${token}` } });

test('the week lists every part of speech and runs from Monday to Monday', async () => {
  const res = await fetch(`${newScope()}/api/vocab/of-the-week?lang=fr`);
  assert.equal(res.status, 200);
  const week = await res.json();
  assert.equal(typeof week.modelltestNumber, 'number');
  for (const list of ['nouns', 'verbs', 'adjectives', 'adverbs', 'prepositions']) assert.ok(week[list].length >= 2, list);
  const start = new Date(week.period.start);
  const end = new Date(week.period.end);
  assert.equal(start.getUTCDay(), 1);
  assert.equal(end - start, 7 * 24 * 3600 * 1000);
  assert.ok(start <= new Date() && new Date() < end);
  // Anonymous reads carry no status.
  assert.ok(week.nouns.every((entry) => !('progressStatus' in entry)));
  // Sunday evening still belongs to the week that began six days before.
  assert.deepEqual(currentPeriod(new Date('2026-03-15T23:30:00Z')), {
    start: '2026-03-09T00:00:00.000Z',
    end: '2026-03-16T00:00:00.000Z',
  });
});

test('a progress change needs the learner and shows in the week, the entry and search', async () => {
  const scope = newScope();
  assert.equal((await put(`${scope}/api/vocab/entries/v-stelle/progress`, null, { status: 'known' })).status, 401);
  const token = await signIn(scope);
  assert.equal((await put(`${scope}/api/vocab/entries/v-stelle/progress`, token, { status: 'known' })).status, 204);

  const week = await (await fetch(`${scope}/api/vocab/of-the-week?lang=de`, authed(token))).json();
  assert.equal(week.nouns.find((e) => e.id === 'v-stelle').progressStatus, 'known');
  assert.equal(week.nouns.find((e) => e.id === 'v-miete').progressStatus, null);
  const entry = await (await fetch(`${scope}/api/vocab/entries/v-stelle?lang=de`, authed(token))).json();
  assert.equal(entry.progressStatus, 'known');
  const found = await (await fetch(`${scope}/api/vocab/search?q=stel&limit=20&lang=de`, authed(token))).json();
  assert.equal(found[0].progressStatus, 'known');
  // Another scope's learner knows nothing of it.
  const other = newScope();
  const otherToken = await signIn(other);
  const fresh = await (await fetch(`${other}/api/vocab/of-the-week?lang=de`, authed(otherToken))).json();
  assert.equal(fresh.nouns.find((e) => e.id === 'v-stelle').progressStatus, null);
});

test('progress refusals: an unknown entry is 404, a bad status 400', async () => {
  const scope = newScope();
  const token = await signIn(scope);
  const unknown = await put(`${scope}/api/vocab/entries/v-nichts/progress`, token, { status: 'known' });
  assert.equal(unknown.status, 404);
  assert.equal((await unknown.json()).message, 'ENTRY_NOT_FOUND');
  assert.equal((await put(`${scope}/api/vocab/entries/v-stelle/progress`, token, { status: 'gelernt' })).status, 400);
});

test('an entry comes in the language asked for; an unknown one is 404', async () => {
  const scope = newScope();
  const en = await (await fetch(`${scope}/api/vocab/entries/v-sofort?lang=en`)).json();
  assert.equal(en.senses[0].meaning, 'immediately');
  assert.equal(en.senses[0].exampleGloss, 'Please come to the office immediately!');
  assert.equal(en.senses[0].note, null);
  const fr = await (await fetch(`${scope}/api/vocab/entries/v-sofort?lang=fr`)).json();
  assert.equal(fr.senses[0].meaning, 'immédiatement');
  const week = await (await fetch(`${scope}/api/vocab/entries/v-bewerben?lang=fr`)).json();
  assert.equal(week.senses[0].meaningFr, 'postuler');
  assert.equal((await fetch(`${scope}/api/vocab/entries/v-nichts?lang=fr`)).status, 404);
});

test('search matches lemma and meanings, ignoring case, and keeps to the limit', async () => {
  const scope = newScope();
  const byMeaning = await (await fetch(`${scope}/api/vocab/search?q=CONTRACT&limit=20&lang=en`)).json();
  assert.deepEqual(byMeaning.map((e) => e.id), ['v-vertrag']);
  // Entries beyond the week are found too, in the language asked for.
  const extra = await (await fetch(`${scope}/api/vocab/search?q=k%C3%BCndig&limit=20&lang=en`)).json();
  assert.deepEqual(extra.map((e) => [e.id, e.senses[0].meaning ?? null]), [['v-kuendigung', 'notice, termination']]);
  const limited = await (await fetch(`${scope}/api/vocab/search?q=er&limit=3&lang=fr`)).json();
  assert.equal(limited.length, 3);
  assert.deepEqual(await (await fetch(`${scope}/api/vocab/search?q=%20&limit=20&lang=fr`)).json(), []);
});
