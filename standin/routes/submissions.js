'use strict';
// Submissions of the five exam-practice modules. Each carries the client's attempt id; a
// second submission with an id the module already holds is refused with 409
// "ATTEMPT_ID_TAKEN", which is how the app learns that a repeated post already arrived.
// Accepted submissions stay in the scope's state (state.submissions) for the module routes
// that come later (attempt histories, results); the answer is only the attempt id for now.
const { apiError } = require('../lib/http');
const { requireLearner } = require('./auth');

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

function submitHandler(module) {
  return (ctx) => {
    const { learner } = requireLearner(ctx);
    const attemptId = ctx.body?.attemptId;
    if (typeof attemptId !== 'string' || attemptId.trim() === '') throw apiError(400, 'VALIDATION_ERROR');
    const store = submissions(ctx.state);
    const key = `${module}:${attemptId}`;
    if (store.has(key)) throw apiError(409, 'ATTEMPT_ID_TAKEN');
    store.set(key, { module, attemptId, learnerId: learner.id, body: ctx.body, receivedAt: new Date().toISOString() });
    return { attemptId };
  };
}

module.exports = Object.entries(SUBMIT_PATHS).map(([module, path]) => ({
  method: 'POST',
  path,
  handler: submitHandler(module),
}));
module.exports.SUBMIT_PATHS = SUBMIT_PATHS;
