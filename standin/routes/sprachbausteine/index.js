'use strict';
// Sprachbausteine (gap texts): the exercise of each model test (Teil 1 with option gaps, Teil 2
// with a word bank) and the attempt history. Submissions go through routes/submissions.js.
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');
const { sessionsHandler } = require('../listening/sessions');

function exercise(ctx) {
  requireLearner(ctx);
  const modelltest = String(ctx.query.modelltest ?? '1');
  const found = ctx.content.get('sprachbausteine/exercises')[modelltest];
  if (!found) throw apiError(404, 'Not Found');
  return found;
}

module.exports = [
  { method: 'GET', path: '/api/sprachbausteine/exercise', handler: exercise },
  { method: 'GET', path: '/api/sprachbausteine/sessions', handler: sessionsHandler('sprachbausteine', 'teil_id') },
];
