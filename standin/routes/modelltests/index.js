'use strict';
// The model test of the week: which of the two model tests every module trains on.
const { requireLearner } = require('../auth');

module.exports = [
  {
    method: 'GET',
    path: '/api/modelltests/of-the-week',
    handler: (ctx) => {
      requireLearner(ctx);
      return ctx.content.get('modelltests/of-the-week');
    },
  },
];
