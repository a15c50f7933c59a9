'use strict';
// The stand-in's REST routes, in one table. A feature adds its endpoints as a module of its own
// (e.g. routes/listening.js exporting an array) and spreads it in here.
//
// A handler gets one object: { method, path, params, query, headers, body, bearerToken,
// state, content, io } where `state` is the scope's mutable state (see lib/scope.js) and
// `content` the frozen sample content (see lib/content.js). It returns
//   - a value, answered as JSON with 200 (undefined answers 204 without a body),
//   - reply(status, body[, headers]) or rawReply(status, data, contentType) from lib/http.js,
// or throws apiError(status, message) for a backend-shaped error body.

const auth = require('./auth');
const submissions = require('./submissions');
const listening = require('./listening');
const sprachbausteine = require('./sprachbausteine');
const reading = require('./reading');
const modelltests = require('./modelltests');
const home = require('./home');
const writing = require('./writing');
const prepTips = require('./prep_tips');
const examDay = require('./exam_day');
const grammar = require('./grammar');
const vocab = require('./vocab');
const speaking = require('./speaking');
const speakingRooms = require('./speaking_rooms');

module.exports = [
  { method: 'GET', path: '/health', handler: () => ({ status: 'ok' }) },
  ...auth,
  ...submissions,
  ...listening,
  ...sprachbausteine,
  ...reading,
  ...modelltests,
  ...home,
  ...writing,
  ...prepTips,
  ...examDay.routes,
  ...grammar,
  ...vocab,
  ...speaking,
  ...speakingRooms,
];
