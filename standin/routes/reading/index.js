'use strict';
// Reading (Lesen): the exercise of each model test (model test 1 in the "teile" form with the
// three Teil kinds, model test 2 in the legacy "teil1".."teil3" form) and the attempt history.
// Submissions go through routes/submissions.js.
const { apiError } = require('../../lib/http');
const { requireLearner } = require('../auth');
const { sessionsHandler } = require('../listening/sessions');

function exercise(ctx) {
  requireLearner(ctx);
  const modelltest = String(ctx.query.modelltest ?? '1');
  const found = ctx.content.get('reading/exercises')[modelltest];
  if (!found) throw apiError(404, 'Not Found');
  return found;
}

module.exports = [
  { method: 'GET', path: '/api/reading/exercise', handler: exercise },
  // The reading body carries its local score as "score_percent".
  { method: 'GET', path: '/api/reading/sessions', handler: sessionsHandler('reading', 'teil_id', 'score_percent') },
];
