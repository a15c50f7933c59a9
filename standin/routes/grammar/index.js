'use strict';
// Grammar of the day: the topic with its lesson, the exercises of the day, the QCM practice by
// difficulty, the levels, and the learner's lesson completion and practice sessions.
//
// The content reads need no sign-in (without one they carry no progress); completing the
// lesson and the practice sessions do. "lang" is "de", "en" or anything else for French; the
// topic and the exercises' prompts and explanations come in that language.
// Completing the lesson is idempotent and takes no body or {}; it opens the first locked
// exercise of the day. A practice submission is graded like the device does (trimmed, lower
// case); a repeated attempt id gets the same answer again, so a replayed queue item is harmless.
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');

function grammarState(state) {
  state.grammar ??= { lessonsCompleted: new Set(), sessions: new Map() };
  return state.grammar;
}

function contentLang(query) {
  const lang = String(query.lang ?? '').trim().toLowerCase();
  return lang === 'de' || lang === 'en' ? lang : 'fr';
}

/** A content text given per language ({fr, en, de}) in the asked one; any other value as it is. */
function inLang(value, lang) {
  return value !== null && typeof value === 'object' && !Array.isArray(value) && typeof value[lang] === 'string'
    ? value[lang]
    : value;
}

function exerciseInLang(exercise, lang) {
  const copy = { ...exercise };
  for (const key of ['prompt', 'explanation']) {
    if (key in copy) copy[key] = inLang(copy[key], lang);
  }
  return copy;
}

/** The signed-in learner of a content read, or null: such reads are open to everyone. */
function optionalLearner(ctx) {
  if (!ctx.bearerToken) return null;
  try {
    return requireLearner(ctx).learner;
  } catch {
    return null;
  }
}

function lessonCompleted(ctx, learner) {
  return learner !== null && grammarState(ctx.state).lessonsCompleted.has(learner.id);
}

function ofTheDay(ctx) {
  const learner = optionalLearner(ctx);
  const sample = ctx.content.get('grammar/of-the-day')[contentLang(ctx.query)];
  const answer = { topic: sample.topic, day: sample.day };
  if (learner) answer.progress = { lessonCompleted: lessonCompleted(ctx, learner), nextExerciseIndex: 0 };
  return answer;
}

function exercisesOfTheDay(ctx) {
  const learner = optionalLearner(ctx);
  const sample = ctx.content.get('grammar/exercises-of-the-day');
  const lang = contentLang(ctx.query);
  let exercises = sample.exercises.map((e) => exerciseInLang(e, lang));
  if (lessonCompleted(ctx, learner)) {
    const first = exercises.findIndex((e) => e.status === 'locked');
    exercises = exercises.map((e, i) => (i === first ? { ...e, status: 'unlocked' } : e));
  }
  return { topicId: sample.topicId, exercises };
}

function practice(ctx) {
  const difficulty = String(ctx.query.difficulty ?? '');
  const pools = ctx.content.get('grammar/practice');
  if (!Object.prototype.hasOwnProperty.call(pools, difficulty)) throw apiError(400, 'VALIDATION_ERROR');
  const lang = contentLang(ctx.query);
  return { exercises: pools[difficulty].map((e) => exerciseInLang(e, lang)) };
}

function completeLesson(ctx) {
  const { learner } = requireLearner(ctx);
  grammarState(ctx.state).lessonsCompleted.add(learner.id);
  return { lessonCompleted: true };
}

function expectedAnswer(exercise) {
  if (typeof exercise.answer === 'string' && exercise.answer !== '') return exercise.answer;
  const option = (exercise.options ?? []).find((o) => o && typeof o === 'object' && o.id === exercise.correctOptionId);
  return option ? option.content ?? option.text ?? option.label ?? option.id : String(exercise.correctOptionId ?? '');
}

function normalised(text) {
  return String(text ?? '').trim().toLowerCase();
}

function submitPractice(ctx) {
  const { learner } = requireLearner(ctx);
  const body = ctx.body ?? {};
  const answers = body.answers;
  const pools = ctx.content.get('grammar/practice');
  if (!answers || typeof answers !== 'object' || Array.isArray(answers) || !Object.prototype.hasOwnProperty.call(pools, body.difficulty)) {
    throw apiError(400, 'VALIDATION_ERROR');
  }
  const sessions = grammarState(ctx.state).sessions;
  if (!sessions.has(learner.id)) sessions.set(learner.id, new Map());
  const mine = sessions.get(learner.id);
  const attemptId = typeof body.attemptId === 'string' && body.attemptId !== '' ? body.attemptId : `srv-${mine.size + 1}`;
  if (mine.has(attemptId)) return mine.get(attemptId).answer;

  const byId = new Map(pools[body.difficulty].map((e) => [e.id, e]));
  const answerKey = {};
  let correct = 0;
  for (const [id, given] of Object.entries(answers)) {
    const exercise = byId.get(id);
    if (!exercise) continue;
    answerKey[id] = expectedAnswer(exercise);
    if (normalised(given) === normalised(answerKey[id])) correct += 1;
  }
  const total = Object.keys(answerKey).length;
  const score = total === 0 ? 0 : Math.round((correct * 100) / total);
  const answer = { answerKey, attemptId, score, correctCount: correct, total };
  const session = {
    attemptId,
    date: new Date().toISOString(),
    score,
    correctCount: correct,
    total,
    durationSeconds: Number.isInteger(body.durationSeconds) ? body.durationSeconds : 0,
    difficulty: body.difficulty,
  };
  mine.set(attemptId, { answer, session });
  return answer;
}

function practiceSessions(ctx) {
  const { learner } = requireLearner(ctx);
  const mine = grammarState(ctx.state).sessions.get(learner.id) ?? new Map();
  return [...mine.values()].map((entry) => entry.session).reverse();
}

module.exports = [
  { method: 'GET', path: '/api/grammar/of-the-day', handler: ofTheDay },
  { method: 'GET', path: '/api/grammar/exercises/of-the-day', handler: exercisesOfTheDay },
  { method: 'GET', path: '/api/grammar/exercises/practice', handler: practice },
  { method: 'GET', path: '/api/grammar/levels', handler: (ctx) => ctx.content.get('grammar/levels') },
  { method: 'POST', path: '/api/grammar/of-the-day/lesson/complete', handler: completeLesson },
  { method: 'POST', path: '/api/grammar/practice/submit', handler: submitPractice },
  { method: 'GET', path: '/api/grammar/practice/sessions', handler: practiceSessions },
];
