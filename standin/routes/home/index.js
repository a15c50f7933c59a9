'use strict';
// The learner's progress as the backend computes it for the home dashboard.
const { requireLearner } = require('../auth');

module.exports = [
  {
    method: 'GET',
    path: '/api/progress/me',
    handler: (ctx) => {
      requireLearner(ctx);
      return ctx.content.get('home/progress-me');
    },
  },
];
