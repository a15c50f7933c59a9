'use strict';
// The exam day: the learner's scheduled mock exams, one attempt per session, three timed blocks
// (Lesen & Sprachbausteine, Hören, Schreiben) on the server's clock, answers saved while typed,
// plays of the Hören recordings counted per attempt, the spoken Teile, results held until the
// centre releases them, and the exam notifications.
//
// Each learner has a world of their own in the scope's state; "now" is the scope's server clock
// (real time plus the offset of the control route). Block durations and releases are set by the
// control routes (routes/exam_day/control.js).
const crypto = require('node:crypto');
const { apiError, rawReply } = require('../../lib/http');
const { requireLearner } = require('../auth');
const { sineWav } = require('../listening/sine-wav');

const BLOCKS = [
  // Listed out of order on purpose: the app sorts by position.
  { block: 'HOEREN', position: 2, minutes: 30 },
  { block: 'LESEN_SPRACHBAUSTEINE', position: 1, minutes: 90 },
  { block: 'SCHREIBEN', position: 3, minutes: 30 },
];
const BLOCK_IDS = new Set(BLOCKS.map((b) => b.block));
const AUDIO = { h1: 1, h2: 2, h3: 1 }; // audio id to plays allowed
const GRANT_LIFETIME_MS = 10 * 60 * 1000;
const HOUR = 3600 * 1000;
const DAY = 24 * HOUR;

function examState(state) {
  state.examDay ??= { clockOffsetMs: 0, blockSeconds: {}, learners: new Map() };
  return state.examDay;
}

function serverNow(state) {
  const exam = examState(state);
  return exam.fixedNowMs ?? Date.now() + exam.clockOffsetMs;
}

const iso = (ms) => new Date(ms).toISOString();

/** The learner's world, made at the first call: three sessions and one finished attempt. */
function worldOf(state, learnerId) {
  const exam = examState(state);
  if (!exam.learners.has(learnerId)) {
    const now = serverNow(state);
    const done = {
      id: 'a-done', sessionId: 's-done', startedAt: now - 30 * DAY, submittedAt: now - 30 * DAY + 4 * HOUR,
      gradingTier: 'MANUAL', blocks: new Map(), plays: new Map(), spoken: new Set(), released: true,
      releasedAt: now - 2 * DAY,
    };
    for (const def of BLOCKS) {
      done.blocks.set(def.block, {
        ...def, startedAt: done.startedAt, deadlineAt: done.startedAt + def.minutes * 60000,
        submittedAt: done.submittedAt, saved: {}, late: false,
      });
    }
    exam.learners.set(learnerId, {
      sessions: [
        { sessionId: 's-open', name: 'Probeprüfung B1 – Frühjahr', level: 'B1', status: 'OPEN',
          opensAt: now - HOUR, closesAt: now + 6 * HOUR, gradingTier: 'AI' },
        { sessionId: 's-planned', name: 'Probeprüfung B1 – Sommer', level: 'B1', status: 'SCHEDULED',
          opensAt: now + 14 * DAY, closesAt: now + 14 * DAY + 6 * HOUR, gradingTier: 'MANUAL' },
        // "id" instead of "sessionId" and an empty level, as older answers have them.
        { id: 's-done', name: 'Probeprüfung B1 – Winter', level: '', status: 'CLOSED',
          opensAt: now - 30 * DAY, closesAt: now - 30 * DAY + 6 * HOUR, gradingTier: 'MANUAL' },
      ],
      attempts: new Map([['a-done', done]]),
      notifications: [
        { id: 'n1', kind: 'EXAM_PUBLISHED', payload: { name: 'Probeprüfung B1 – Sommer', opensAt: iso(now + 14 * DAY), sessionId: 's-planned' },
          createdAt: now - DAY, readAt: null },
        { id: 'n2', kind: 'EXAM_RESULT_RELEASED', payload: { sessionId: 's-done' }, createdAt: now - 2 * DAY, readAt: now - DAY },
        { id: 'n3', kind: 'EXAM_REMINDER', payload: {}, createdAt: now - 3 * DAY, readAt: now - 3 * DAY },
      ],
    });
  }
  return exam.learners.get(learnerId);
}

function learnerWorld(ctx) {
  const { learner } = requireLearner(ctx);
  return worldOf(ctx.state, learner.id);
}

const sessionIdOf = (session) => session.sessionId ?? session.id;

function attemptOfSession(world, sessionId) {
  return [...world.attempts.values()].find((a) => a.sessionId === sessionId);
}

function blockState(state, block) {
  if (block.submittedAt) return 'SUBMITTED';
  if (block.startedAt === undefined) return 'NOT_STARTED';
  return serverNow(state) >= block.deadlineAt ? 'EXPIRED' : 'RUNNING';
}

function remainingSeconds(state, block) {
  if (block.startedAt === undefined) return durationMs(state, block) / 1000;
  return Math.max(0, Math.floor((block.deadlineAt - serverNow(state)) / 1000));
}

/** The block's length: the control route's override, else its minutes. */
function durationMs(state, block) {
  const seconds = examState(state).blockSeconds[block.block];
  return (seconds ?? block.minutes * 60) * 1000;
}

function blockView(state, block) {
  const view = { block: block.block, position: block.position, minutes: block.minutes, state: blockState(state, block),
    remainingSeconds: remainingSeconds(state, block) };
  if (block.startedAt !== undefined) {
    view.startedAt = iso(block.startedAt);
    view.deadlineAt = iso(block.deadlineAt);
  }
  return view;
}

function attemptJson(state, attempt) {
  return {
    id: attempt.id, sessionId: attempt.sessionId, startedAt: iso(attempt.startedAt),
    submittedAt: attempt.submittedAt ? iso(attempt.submittedAt) : null, serverNow: iso(serverNow(state)),
    gradingTier: attempt.gradingTier, blocks: [...attempt.blocks.values()].map((b) => blockView(state, b)),
  };
}

function sessions(ctx) {
  const world = learnerWorld(ctx);
  return world.sessions.map((session) => {
    const attempt = attemptOfSession(world, sessionIdOf(session));
    return {
      ...session, opensAt: iso(session.opensAt), closesAt: iso(session.closesAt),
      attemptId: attempt ? attempt.id : null, submittedAt: attempt?.submittedAt ? iso(attempt.submittedAt) : null,
    };
  });
}

function startSession(ctx) {
  const world = learnerWorld(ctx);
  const session = world.sessions.find((s) => sessionIdOf(s) === ctx.params.sessionId);
  if (!session) throw apiError(403, 'NOT_A_PARTICIPANT');
  const existing = attemptOfSession(world, sessionIdOf(session));
  if (existing) return attemptJson(ctx.state, existing);
  if (session.status === 'CANCELLED') throw apiError(403, 'EXAM_CANCELLED');
  if (session.status !== 'OPEN') throw apiError(403, 'EXAM_NOT_OPEN');
  const attempt = {
    id: `a-${crypto.randomBytes(4).toString('hex')}`, sessionId: sessionIdOf(session), startedAt: serverNow(ctx.state),
    submittedAt: null, gradingTier: session.gradingTier, plays: new Map(), spoken: new Set(), released: false,
    blocks: new Map(BLOCKS.map((def) => [def.block, { ...def, saved: {}, late: false }])),
  };
  world.attempts.set(attempt.id, attempt);
  return attemptJson(ctx.state, attempt);
}

function attemptFor(ctx) {
  const attempt = learnerWorld(ctx).attempts.get(ctx.params.attemptId);
  if (!attempt) throw apiError(404, 'ATTEMPT_NOT_FOUND');
  return attempt;
}

function blockFor(ctx) {
  const attempt = attemptFor(ctx);
  if (!BLOCK_IDS.has(ctx.params.block)) throw apiError(404, 'BLOCK_NOT_FOUND');
  return { attempt, block: attempt.blocks.get(ctx.params.block) };
}

function getAttempt(ctx) {
  return attemptJson(ctx.state, attemptFor(ctx));
}

function timerJson(state, block) {
  return { block: block.block, startedAt: iso(block.startedAt), deadlineAt: iso(block.deadlineAt),
    serverNow: iso(serverNow(state)), remainingSeconds: remainingSeconds(state, block) };
}

// Idempotent: a running or expired block answers its timer as it stands, without a new deadline.
function startBlock(ctx) {
  const { attempt, block } = blockFor(ctx);
  if (block.startedAt === undefined) {
    const earlier = [...attempt.blocks.values()].filter((b) => b.position < block.position && !b.submittedAt);
    if (earlier.length > 0) throw apiError(409, 'BLOCK_OUT_OF_ORDER');
    block.startedAt = serverNow(ctx.state);
    block.deadlineAt = block.startedAt + durationMs(ctx.state, block);
  }
  return timerJson(ctx.state, block);
}

function getBlock(ctx) {
  const { block } = blockFor(ctx);
  if (block.startedAt === undefined) throw apiError(409, 'BLOCK_NOT_STARTED');
  return { ...timerJson(ctx.state, block), sections: ctx.content.get('exam_day/papers')[block.block], savedAnswers: block.saved };
}

function answersOf(body) {
  const answers = body?.answers;
  if (answers === null || typeof answers !== 'object' || Array.isArray(answers)) {
    throw apiError(400, 'VALIDATION_ERROR');
  }
  return answers;
}

function saveAnswers(ctx) {
  const { block } = blockFor(ctx);
  const answers = answersOf(ctx.body);
  if (block.submittedAt) throw apiError(409, 'BLOCK_ALREADY_SUBMITTED');
  if (block.startedAt === undefined) throw apiError(409, 'BLOCK_NOT_STARTED');
  if (serverNow(ctx.state) >= block.deadlineAt) throw apiError(409, 'BLOCK_EXPIRED');
  block.saved = answers;
  return undefined;
}

/** Scores of the answers by question key: points per Teil of the keys this block owns. */
function scoreSections(content, blockId, answers) {
  if (blockId === 'SCHREIBEN') return [{ skill: 'SCHREIBEN', teil: '1', score: null, pending: true }];
  const keys = content.get('exam_day/answer_keys');
  return Object.entries(keys)
    .filter(([question]) => (blockId === 'HOEREN') === question.startsWith('HOEREN_'))
    .map(([question, expected]) => {
      const given = answers[question] ?? {};
      const correct = Object.entries(expected).filter(([field, value]) => given[field] === value).length;
      const [skill, teil] = question.split('_');
      return { skill, teil, score: Math.round((100 * correct) / Object.keys(expected).length), pending: false };
    });
}

// After the deadline the answers saved in time are graded ("late"), not the ones sent.
function submitBlock(ctx) {
  const { attempt, block } = blockFor(ctx);
  const answers = answersOf(ctx.body);
  if (block.submittedAt) throw apiError(409, 'BLOCK_ALREADY_SUBMITTED');
  if (block.startedAt === undefined) throw apiError(409, 'BLOCK_NOT_STARTED');
  const now = serverNow(ctx.state);
  block.late = now >= block.deadlineAt;
  if (!block.late) block.saved = answers;
  block.submittedAt = now;
  block.sections = scoreSections(ctx.content, block.block, block.saved);
  if ([...attempt.blocks.values()].every((b) => b.submittedAt)) attempt.submittedAt = now;
  return { block: block.block, sections: block.sections, submittedAt: iso(now), late: block.late };
}

function playAudio(ctx) {
  const attempt = attemptFor(ctx);
  const audioId = ctx.params.audioId;
  if (!(audioId in AUDIO)) throw apiError(404, 'AUDIO_NOT_FOUND');
  const used = attempt.plays.get(audioId) ?? 0;
  if (used >= AUDIO[audioId]) throw apiError(409, 'NO_PLAYS_LEFT');
  attempt.plays.set(audioId, used + 1);
  return {
    audioId,
    url: `/media/exam/${encodeURIComponent(audioId)}.wav?sig=${crypto.randomBytes(8).toString('hex')}`,
    playsRemaining: AUDIO[audioId] - used - 1,
    expiresAt: iso(serverNow(ctx.state) + GRANT_LIFETIME_MS),
  };
}

function speaking(ctx) {
  const attempt = attemptFor(ctx);
  const teil = ctx.body?.teilNumber;
  if (!Number.isInteger(teil) || teil < 1 || teil > 3 || typeof ctx.body?.transcript !== 'string') {
    throw apiError(400, 'VALIDATION_ERROR');
  }
  if (attempt.spoken.has(teil)) throw apiError(409, 'EXAM_TEIL_ALREADY_EVALUATED');
  attempt.spoken.add(teil);
  return undefined;
}

/** The released result: the blocks' scores as points of 25 per Teil, Sprechen per Teil sent. */
function resultJson(attempt) {
  const sections = [];
  for (const block of attempt.blocks.values()) {
    for (const s of block.sections ?? []) {
      const points = s.score === null ? null : (s.score / 100) * 25;
      sections.push({ skill: s.skill, teil: Number(s.teil), points, maxPoints: 25, percent: s.score });
    }
  }
  for (let teil = 1; teil <= 3; teil++) {
    const points = attempt.spoken.has(teil) ? 15 : null;
    sections.push({ skill: 'SPRECHEN', teil, points, maxPoints: 25, percent: points === null ? null : 60 });
  }
  const half = (list) => {
    const points = list.reduce((sum, s) => sum + (s.points ?? 0), 0);
    const maxPoints = list.length * 25;
    const percent = maxPoints ? Math.round((1000 * points) / maxPoints) / 10 : 0;
    return { points, maxPoints, percent, passed: percent >= 60 };
  };
  const written = half(sections.filter((s) => s.skill !== 'SPRECHEN'));
  const oral = half(sections.filter((s) => s.skill === 'SPRECHEN'));
  const awaiting = [...new Set(sections.filter((s) => s.points === null).map((s) => s.skill))];
  const outcome = awaiting.length ? 'INCOMPLETE' : written.passed && oral.passed ? 'PASSED' : 'FAILED';
  return { attemptId: attempt.id, releasedAt: iso(attempt.releasedAt), sections, written, oral, outcome, awaiting };
}

function result(ctx) {
  const attempt = attemptFor(ctx);
  if (!attempt.released) throw apiError(403, 'RESULT_NOT_RELEASED');
  if (attempt.id === 'a-done') {
    // The finished sample: fixed numbers, one Sprechen Teil still unmarked.
    return {
      attemptId: 'a-done', releasedAt: iso(attempt.releasedAt), outcome: 'PASSED', awaiting: [],
      written: { points: 168, maxPoints: 225, percent: 74.7, passed: true },
      oral: { points: 45, maxPoints: 75, percent: 60, passed: true },
      sections: [
        { skill: 'LESEN', teil: 1, points: 20, maxPoints: 25, percent: 80 },
        { skill: 'HOEREN', teil: 2, points: 12.5, maxPoints: 25, percent: 50 },
        { skill: 'SPRECHEN', teil: 3, points: null, maxPoints: 25, percent: null },
      ],
    };
  }
  return resultJson(attempt);
}

function notificationJson(n) {
  return { id: n.id, kind: n.kind, payload: n.payload, createdAt: iso(n.createdAt), readAt: n.readAt === null ? null : iso(n.readAt) };
}

function notifications(ctx) {
  const world = learnerWorld(ctx);
  const unreadOnly = ctx.query.unreadOnly === 'true';
  const limit = Math.max(0, Number.parseInt(ctx.query.limit ?? '50', 10) || 50);
  const items = world.notifications.filter((n) => !unreadOnly || n.readAt === null).slice(0, limit);
  return { notifications: items.map(notificationJson), unread: world.notifications.filter((n) => n.readAt === null).length };
}

function markRead(ctx) {
  const world = learnerWorld(ctx);
  const found = world.notifications.find((n) => n.id === ctx.params.id);
  if (!found) throw apiError(404, 'NOTIFICATION_NOT_FOUND');
  found.readAt ??= serverNow(ctx.state);
  return undefined;
}

function markAllRead(ctx) {
  const world = learnerWorld(ctx);
  for (const n of world.notifications) n.readAt ??= serverNow(ctx.state);
  return undefined;
}

// Our own "recordings": a short tone per audio id, like the listening module's. Public, like a
// signed link: the player sends no bearer.
// The Hören recordings last long enough (20 s) for the block's card to be seen playing, with
// its position and length; a pitch per recording.
const EXAM_AUDIO_SECONDS = 20;
const examWavs = new Map();
function examWav(audioId) {
  if (!examWavs.has(audioId)) examWavs.set(audioId, sineWav(440 + 110 * Number(audioId.slice(1)), EXAM_AUDIO_SECONDS));
  return examWavs.get(audioId);
}

function audio(ctx) {
  const match = /^(h\d+)\.wav$/.exec(ctx.params.file);
  if (!match || !(match[1] in AUDIO)) throw apiError(404, 'Not Found');
  return rawReply(200, examWav(match[1]), 'audio/wav');
}

/** Releases an attempt's result and tells the learner (control route). */
function releaseResult(state, attemptId) {
  const exam = examState(state);
  for (const world of exam.learners.values()) {
    const attempt = world.attempts.get(attemptId);
    if (!attempt) continue;
    if (!attempt.released) {
      attempt.released = true;
      attempt.releasedAt = serverNow(state);
      world.notifications.unshift({ id: `n-${attemptId}`, kind: 'EXAM_RESULT_RELEASED',
        payload: { sessionId: attempt.sessionId }, createdAt: attempt.releasedAt, readAt: null });
    }
    return true;
  }
  return false;
}

/**
 * The centre opens a fresh exam for the scope's learners (control route): an open session without
 * an attempt, listed first (in place of one with the same id), and a notification that tells it.
 */
function openSession(state, { sessionId, name }) {
  const exam = examState(state);
  const now = serverNow(state);
  for (const world of exam.learners.values()) {
    world.sessions = world.sessions.filter((s) => sessionIdOf(s) !== sessionId);
    world.sessions.unshift({ sessionId, name, level: 'B1', status: 'OPEN', opensAt: now, closesAt: now + 6 * HOUR,
      gradingTier: 'AI' });
    world.notifications.unshift({ id: `n-open-${sessionId}`, kind: 'EXAM_PUBLISHED',
      payload: { name, opensAt: iso(now), sessionId }, createdAt: now, readAt: null });
  }
  return exam.learners.size;
}

module.exports = {
  routes: [
    { method: 'GET', path: '/api/exams/sessions', handler: sessions },
    { method: 'POST', path: '/api/exams/sessions/:sessionId/start', handler: startSession },
    { method: 'GET', path: '/api/exams/attempts/:attemptId', handler: getAttempt },
    { method: 'POST', path: '/api/exams/attempts/:attemptId/blocks/:block/start', handler: startBlock },
    { method: 'GET', path: '/api/exams/attempts/:attemptId/blocks/:block', handler: getBlock },
    { method: 'PUT', path: '/api/exams/attempts/:attemptId/blocks/:block/answers', handler: saveAnswers },
    { method: 'POST', path: '/api/exams/attempts/:attemptId/blocks/:block/submit', handler: submitBlock },
    { method: 'POST', path: '/api/exams/attempts/:attemptId/audio/:audioId/play', handler: playAudio },
    { method: 'POST', path: '/api/exams/attempts/:attemptId/speaking', handler: speaking },
    { method: 'GET', path: '/api/exams/attempts/:attemptId/result', handler: result },
    { method: 'GET', path: '/api/me/notifications', handler: notifications },
    { method: 'POST', path: '/api/me/notifications/read', handler: markAllRead },
    { method: 'POST', path: '/api/me/notifications/:id/read', handler: markRead },
    { method: 'GET', path: '/media/exam/:file', handler: audio },
  ],
  examState,
  releaseResult,
  openSession,
  BLOCK_IDS,
};
