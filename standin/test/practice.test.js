'use strict';
// The practice data routes: model test of the week, home progress, listening Teile and payloads,
// play grants counted per learner and audio, and the generated audio behind a grant.
const { test, describe } = require('node:test');
const assert = require('node:assert/strict');
const { sineWav, SAMPLE_RATE } = require('../routes/listening/sine-wav');
const { useStandin } = require('./support');

const { newScope, signIn } = useStandin('practice');

const authed = (token) => ({ headers: { Authorization: `Bearer ${token}` } });

describe('practice data', () => {
  test('week, progress, Teile and payloads need the bearer and answer the sample content', async () => {
    const scope = newScope();
    for (const p of ['/api/modelltests/of-the-week', '/api/progress/me', '/api/listening/teils', '/api/listening/exercise?teil=1&modelltest=1']) {
      assert.equal((await fetch(`${scope}${p}`)).status, 401, p);
    }
    const token = await signIn(scope);
    const week = await (await fetch(`${scope}/api/modelltests/of-the-week`, authed(token))).json();
    assert.ok(Number.isInteger(week.number) && week.number >= 1);
    assert.ok(week.periodStart && week.periodEnd);

    const progress = await (await fetch(`${scope}/api/progress/me`, authed(token))).json();
    assert.ok(Object.keys(progress).length > 0);
    assert.equal(typeof progress.skills, 'object');

    for (const [mt, teil] of [['1', '1'], ['1', '2'], ['2', '1'], ['2', '2']]) {
      const res = await fetch(`${scope}/api/listening/exercise?teil=${teil}&modelltest=${mt}`, authed(token));
      assert.equal(res.status, 200, `${mt}:${teil}`);
      const payload = await res.json();
      assert.equal(typeof payload.audioId, 'string');
      assert.ok(payload.questions.length > 0);
    }
    assert.equal((await fetch(`${scope}/api/listening/exercise?teil=9&modelltest=1`, authed(token))).status, 404);
  });

  test('grants count down per audio and then refuse with NO_PLAYS_LEFT', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const grant = (id) => fetch(`${scope}/api/listening/audio/${id}/play`, { method: 'POST', ...authed(token) });

    const first = await (await grant('aud-mt1-t1')).json();
    assert.equal(first.playsRemaining, 1);
    assert.match(first.url, /^\/media\/listening\/aud-mt1-t1\.wav\?sig=[0-9a-f]+$/);
    assert.ok(Date.parse(first.expiresAt) > Date.now());
    assert.equal((await (await grant('aud-mt1-t1')).json()).playsRemaining, 0);
    const refused = await grant('aud-mt1-t1');
    assert.equal(refused.status, 400);
    assert.equal((await refused.json()).message, 'NO_PLAYS_LEFT');

    assert.equal((await (await grant('aud-mt1-t2')).json()).playsRemaining, 0); // one play allowed
    assert.equal((await grant('aud-unknown')).status, 404);
    assert.equal((await fetch(`${scope}/api/listening/audio/aud-mt1-t1/play`, { method: 'POST' })).status, 401);

    const other = newScope(); // plays are kept per scope
    const again = await fetch(`${other}/api/listening/audio/aud-mt1-t1/play`, { method: 'POST', ...authed(await signIn(other)) });
    assert.equal((await again.json()).playsRemaining, 1);
  });

  test('the granted audio is a real WAV, one per audio id', async () => {
    const scope = newScope();
    const one = await fetch(`${scope}/media/listening/aud-mt1-t1.wav?sig=x`);
    assert.equal(one.status, 200);
    assert.equal(one.headers.get('content-type'), 'audio/wav');
    const bytes = Buffer.from(await one.arrayBuffer());
    assert.equal(bytes.toString('ascii', 0, 4), 'RIFF');
    assert.equal(bytes.toString('ascii', 8, 12), 'WAVE');
    assert.equal(bytes.readUInt32LE(24), SAMPLE_RATE);
    assert.equal(bytes.readUInt32LE(40), bytes.length - 44);

    const two = Buffer.from(await (await fetch(`${scope}/media/listening/aud-mt1-t2.wav`)).arrayBuffer());
    assert.notDeepEqual(two, bytes);
    assert.equal((await fetch(`${scope}/media/listening/aud-unknown.wav`)).status, 404);
    assert.equal((await fetch(`${scope}/media/listening/aud-mt1-t1.mp3`)).status, 404);
  });

  test('the tone fades in and out and stays within range', () => {
    const wav = sineWav(440, 0.5);
    const samples = (wav.length - 44) / 2;
    assert.equal(samples, SAMPLE_RATE / 2);
    assert.equal(wav.readInt16LE(44), 0);
    let peak = 0;
    for (let i = 0; i < samples; i++) peak = Math.max(peak, Math.abs(wav.readInt16LE(44 + i * 2)));
    assert.ok(peak > 10000 && peak < 32767, `peak ${peak}`);
  });
  test('three listening Teile; gap texts per model test; sessions list what the learner submitted', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const teils = await (await fetch(`${scope}/api/listening/teils?modelltest=1`, authed(token))).json();
    assert.deepEqual(teils.map((t) => t.id), ['1', '2', '3']);
    for (const mt of ['1', '2']) {
      const gapText = await (await fetch(`${scope}/api/sprachbausteine/exercise?modelltest=${mt}`, authed(token))).json();
      assert.ok(gapText.teil1.gaps.every((g) => g.options.length > 0), 'Teil 1: option gaps');
      assert.ok(gapText.teil2.gaps.every((g) => !g.options) && gapText.teil2.wordBank.length > 0, 'Teil 2: word bank');
      assert.ok(gapText.teil1.body.includes('-1-') && gapText.teil2.body.includes('-7-'));
    }
    assert.equal((await fetch(`${scope}/api/sprachbausteine/exercise?modelltest=9`, authed(token))).status, 404);

    const post = (p, body) => fetch(`${scope}${p}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify(body),
    });
    assert.equal((await post('/api/listening/submit', { type: '2', attemptId: 'l-1', durationSeconds: 300 })).status, 200);
    assert.equal((await post('/api/sprachbausteine/submit', { teil_id: '1', attemptId: 's-1', durationSeconds: 60 })).status, 200);
    const listening = await (await fetch(`${scope}/api/listening/sessions?teilNumber=2`, authed(token))).json();
    assert.deepEqual(listening.map((s) => [s.attemptId, s.durationSeconds]), [['l-1', 300]]);
    assert.deepEqual(await (await fetch(`${scope}/api/listening/sessions?teilNumber=1`, authed(token))).json(), []);
    const gaps = await (await fetch(`${scope}/api/sprachbausteine/sessions?teilNumber=1`, authed(token))).json();
    assert.deepEqual(gaps.map((s) => s.attemptId), ['s-1']);
    assert.equal((await fetch(`${scope}/api/sprachbausteine/sessions?teilNumber=1`)).status, 401);
    // A listening submission is answered with the Teil's key and the score against it.
    const verdict = await (await post('/api/listening/submit', {
      type: '1', modelltestNumber: 1, attemptId: 'l-2', answers: { q1: '+', q2: '+', q3: '+' },
    })).json();
    assert.deepEqual(verdict, { attemptId: 'l-2', answerKey: { q1: '+', q2: '-', q3: '+' }, score: 67 });
  });
  test('reading: model tests 1 and 3 in the "teile" form, 2 in the legacy form; sessions carry the local score', async () => {
    const scope = newScope();
    const token = await signIn(scope);
    const mt1 = await (await fetch(`${scope}/api/reading/exercise?modelltest=1`, authed(token))).json();
    assert.deepEqual(mt1.teile.map((t) => [t.id, t.kind]), [['1', 'textTitle'], ['2', 'emailMcq'], ['3', 'situationAnnouncement']]);
    const mt2 = await (await fetch(`${scope}/api/reading/exercise?modelltest=2`, authed(token))).json();
    assert.equal(mt2.teile, undefined);
    assert.ok(mt2.teil1.texts.length > 0 && mt2.teil2.questions.length > 0 && mt2.teil3.situations.length > 0);
    // Model test 3 has five items in every Teil, each with its expected answer.
    const mt3 = await (await fetch(`${scope}/api/reading/exercise?modelltest=3`, authed(token))).json();
    const [t1, t2, t3] = mt3.teile;
    assert.deepEqual([t1.texts.length, t2.questions.length, t3.situations.length], [5, 5, 5]);
    assert.deepEqual(Object.keys(t1.correctMatches), t1.texts.map((t) => t.id));
    assert.ok(t2.questions.every((q) => q.options.some((o) => o.id === q.correctOptionId)));
    assert.deepEqual(Object.keys(t3.correctMatches), t3.situations.map((s) => s.id));
    assert.equal((await fetch(`${scope}/api/reading/exercise?modelltest=9`, authed(token))).status, 404);

    const submitted = await fetch(`${scope}/api/reading/submit`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify({ id: 'r-1', teil_id: '3', score_percent: 50, attemptId: 'r-1', durationSeconds: 90 }),
    });
    assert.equal(submitted.status, 200);
    const sessions = await (await fetch(`${scope}/api/reading/sessions?teilNumber=3`, authed(token))).json();
    assert.deepEqual(sessions.map((s) => [s.attemptId, s.score, s.durationSeconds]), [['r-1', 50, 90]]);
    assert.deepEqual(await (await fetch(`${scope}/api/reading/sessions?teilNumber=1`, authed(token))).json(), []);
  });
});
