'use strict';
// The vocabulary trainer: the pack of the week, single entries, search and the learner's
// progress. Reads need no bearer (anonymous reads carry no "progressStatus"); a bearer that is
// sent must be valid. Progress is kept per learner in the scope's state.
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');

const LANGS = ['de', 'en', 'fr'];
const LISTS = ['nouns', 'verbs', 'adjectives', 'adverbs', 'prepositions'];
const STATUSES = ['learning', 'known'];

function progressOf(ctx) {
  if (!ctx.bearerToken) return null;
  const { learner } = requireLearner(ctx);
  const vocab = (ctx.state.vocab ??= { progress: new Map() });
  if (!vocab.progress.has(learner.id)) vocab.progress.set(learner.id, new Map());
  return vocab.progress.get(learner.id);
}

function langOf(ctx) {
  const lang = ctx.query.lang;
  return LANGS.includes(lang) ? lang : 'fr';
}

// The week from Monday 00:00 UTC of this week to the next Monday.
function currentPeriod(now = new Date()) {
  const start = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate()));
  start.setUTCDate(start.getUTCDate() - ((start.getUTCDay() + 6) % 7));
  const end = new Date(start);
  end.setUTCDate(end.getUTCDate() + 7);
  return { start: start.toISOString(), end: end.toISOString() };
}

// A localised sense holds its texts per language: the one asked for is sent.
function localise(entry, lang) {
  const senses = (entry.senses ?? []).map((sense) => {
    if (!('meaning' in sense)) return sense;
    const pick = (value) => (value && typeof value === 'object' ? value[lang] ?? null : value ?? null);
    return { ...sense, meaning: pick(sense.meaning), exampleGloss: pick(sense.exampleGloss), note: pick(sense.note) };
  });
  return { ...entry, senses };
}

function withStatus(entry, progress) {
  if (!progress) return entry;
  return { ...entry, progressStatus: progress.get(entry.id) ?? null };
}

function weekEntries(ctx) {
  const week = ctx.content.get('vocab/week');
  return LISTS.flatMap((list) => week[list]);
}

// An entry with senses as the entry endpoint sends it: the fuller one of the extra entries first.
function findEntry(ctx, id) {
  const extra = ctx.content.get('vocab/entries');
  if (Object.hasOwn(extra, id)) return extra[id];
  return weekEntries(ctx).find((entry) => entry.id === id);
}

function ofTheWeek(ctx) {
  const progress = progressOf(ctx);
  const week = ctx.content.get('vocab/week');
  const answer = { modelltestNumber: week.modelltestNumber, title: week.title, period: currentPeriod() };
  for (const list of LISTS) answer[list] = week[list].map((entry) => withStatus(entry, progress));
  return answer;
}

function entry(ctx) {
  const progress = progressOf(ctx);
  const found = findEntry(ctx, ctx.params.id);
  if (!found) throw apiError(404, 'ENTRY_NOT_FOUND');
  return withStatus(localise(found, langOf(ctx)), progress);
}

function search(ctx) {
  const progress = progressOf(ctx);
  const lang = langOf(ctx);
  const needle = String(ctx.query.q ?? '').trim().toLowerCase();
  const limit = Math.max(0, Math.min(Number.parseInt(ctx.query.limit ?? '20', 10) || 20, 50));
  if (needle.length < 2) return [];
  const extra = Object.values(ctx.content.get('vocab/entries'));
  const seen = new Set();
  const found = [];
  for (const candidate of [...weekEntries(ctx), ...extra].map((e) => localise(e, lang))) {
    if (seen.has(candidate.id)) continue;
    const texts = [candidate.lemma, ...candidate.senses.flatMap((s) => [s.meaning, s.meaningFr, s.meaningEn])];
    if (texts.some((text) => typeof text === 'string' && text.toLowerCase().includes(needle))) {
      seen.add(candidate.id);
      found.push(withStatus(candidate, progress));
    }
  }
  return found.slice(0, limit);
}

function updateProgress(ctx) {
  const progress = progressOf(ctx);
  if (!progress) requireLearner(ctx);
  if (!findEntry(ctx, ctx.params.id)) throw apiError(404, 'ENTRY_NOT_FOUND');
  const status = ctx.body?.status;
  if (!STATUSES.includes(status)) throw apiError(400, 'INVALID_STATUS');
  progress.set(ctx.params.id, status);
  return undefined;
}

module.exports = [
  { method: 'GET', path: '/api/vocab/of-the-week', handler: ofTheWeek },
  { method: 'GET', path: '/api/vocab/search', handler: search },
  { method: 'GET', path: '/api/vocab/entries/:id', handler: entry },
  { method: 'PUT', path: '/api/vocab/entries/:id/progress', handler: updateProgress },
];
module.exports.currentPeriod = currentPeriod;
