'use strict';
// Submissions of the five exam-practice modules. Each carries the client's attempt id; a
// second submission with an id the module already holds is refused with 409
// "ATTEMPT_ID_TAKEN", which is how the app learns that a repeated post already arrived.
// Accepted submissions stay in the scope's state (state.submissions) for the module routes
// that come later (attempt histories, results). The answer is the attempt id; a listening
// submission also gets the Teil's answer key (content listening/answer_keys, by
// "<modelltestNumber>:<type>") and the score of the answers against it, a gap-text submission the
// score of its answers against its Teil's gaps. The history reports that score, as the backend
// does: these bodies carry none of their own. A speaking submission gets the examiner's
// evaluation of its transcript (speaking/evaluation.js).
const { apiError } = require('../lib/http');
const { requireLearner } = require('./auth');
const { evaluateSubmission } = require('./speaking/evaluation');

const SUBMIT_PATHS = Object.freeze({
  listening: '/api/listening/submit',
  sprachbausteine: '/api/sprachbausteine/submit',
  reading: '/api/reading/submit',
  writing: '/api/writing/submit',
  speaking: '/api/speaking/evaluate',
});

function submissions(state) {
  state.submissions ??= new Map();
  return state.submissions;
}

function listeningVerdict(ctx) {
  const keys = ctx.content.get('listening/answer_keys') ?? {};
  const answerKey = keys[`${ctx.body?.modelltestNumber ?? 1}:${ctx.body?.type ?? ''}`];
  if (!answerKey) return {};
  const answers = ctx.body?.answers ?? {};
  const ids = Object.keys(answerKey);
  const correct = ids.filter((id) => answers[id] === answerKey[id]).length;
  return { answerKey, score: ids.length === 0 ? 0 : Math.round((correct * 100) / ids.length) };
}

// The share of a gap text's gaps answered with their correct option or word, over every gap of
// the Teil ("teil_id") in the model test's exercise; nothing when the Teil is unknown.
function sprachbausteineVerdict(ctx) {
  const exercise = ctx.content.get('sprachbausteine/exercises')?.[String(ctx.body?.modelltestNumber ?? 1)];
  const teil = exercise?.[`teil${ctx.body?.teil_id ?? ''}`];
  if (!teil || !Array.isArray(teil.gaps)) return {};
  const answers = ctx.body?.answers ?? {};
  const correctOf = (gap) => {
    const word = gap.correctWordId ?? gap.correct_word_id;
    if (word !== undefined && word !== null && String(word) !== '') return String(word);
    return String(gap.correctOptionId ?? gap.correct_option_id ?? '');
  };
  const correct = teil.gaps.filter((gap) => {
    const answer = answers[String(gap.id)];
    return answer !== undefined && answer !== null && String(answer) === correctOf(gap);
  }).length;
  return { score: teil.gaps.length === 0 ? 0 : Math.round((correct * 100) / teil.gaps.length) };
}

const VERDICTS = Object.freeze({ listening: listeningVerdict, sprachbausteine: sprachbausteineVerdict });

function submitHandler(module) {
  return (ctx) => {
    const { learner } = requireLearner(ctx);
    const attemptId = ctx.body?.attemptId;
    if (typeof attemptId !== 'string' || attemptId.trim() === '') throw apiError(400, 'VALIDATION_ERROR');
    const store = submissions(ctx.state);
    const key = `${module}:${attemptId}`;
    if (store.has(key)) throw apiError(409, 'ATTEMPT_ID_TAKEN');
    const verdict = VERDICTS[module]?.(ctx) ?? {};
    const record = {
      module,
      attemptId,
      learnerId: learner.id,
      body: ctx.body,
      score: verdict.score,
      receivedAt: new Date().toISOString(),
    };
    store.set(key, record);
    if (module === 'speaking') {
      const { answer, overall, evaluationText } = evaluateSubmission(ctx, attemptId);
      record.evaluation = { overall, evaluationText };
      return answer;
    }
    return { attemptId, ...verdict };
  };
}

module.exports = Object.entries(SUBMIT_PATHS).map(([module, path]) => ({
  method: 'POST',
  path,
  handler: submitHandler(module),
}));
module.exports.SUBMIT_PATHS = SUBMIT_PATHS;
