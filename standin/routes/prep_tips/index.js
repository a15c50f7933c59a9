'use strict';
// Preparation tips: the list of sheets (skill, Teil, title) and one sheet per skill and Teil.
// An unknown skill or Teil is a 404, which the detail page reports as "no tips yet".
const { apiError } = require('../../lib/http');

function sheets(ctx) {
  return ctx.content.get('prep_tips/sheets');
}

function list(ctx) {
  return sheets(ctx).map(({ skill, teil, title }) => ({ skill, teil, title }));
}

function sheet(ctx) {
  const found = sheets(ctx).find((s) => s.skill === ctx.params.skill && String(s.teil) === ctx.params.teil);
  if (!found) throw apiError(404, 'Not Found');
  return found;
}

module.exports = [
  { method: 'GET', path: '/api/prep-tips', handler: list },
  { method: 'GET', path: '/api/prep-tips/:skill/:teil', handler: sheet },
];
