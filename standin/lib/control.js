'use strict';
// Test-control routes under "/__control/" (also under a scope prefix). They are neither logged nor
// subject to scripted failures.
const { parseRule } = require('./failures');
const { reply, notFound } = require('./http');
const { handleSocketControl } = require('../sockets/control');
const { handleWritingControl } = require('../routes/writing/control');
const { handleExamDayControl } = require('../routes/exam_day/control');
const { handleSpeakingControl } = require('../routes/speaking/control');
const { handleRoomsControl } = require('../routes/speaking_rooms/control');

function badRequest(message) {
  return reply(400, { statusCode: 400, message, error: 'Bad Request' });
}

/** Answers a control request; `body` is the parsed JSON body or undefined. */
function handleControl({ method, path, body, bodyError, scope, scopes, query, io }) {
  const extension =
    handleSocketControl({ method, path, body, query, io }) ??
    handleWritingControl({ method, path, body, scope, io }) ??
    handleExamDayControl({ method, path, body, scope }) ??
    handleSpeakingControl({ method, path, body, scope }) ??
    handleRoomsControl({ method, path, body, query, io });
  if (extension !== undefined) return extension;
  if (method === 'POST' && path === '/__control/reset') {
    scopes.reset(scope);
    return { ok: true };
  }
  if (method === 'POST' && path === '/__control/fail') {
    if (bodyError) return badRequest(bodyError);
    let rule;
    try {
      rule = parseRule(body);
    } catch (err) {
      return badRequest(err.message);
    }
    scope.failures.add(rule);
    return { ok: true };
  }
  if (method === 'POST' && path === '/__control/release') {
    return { released: scope.failures.release() };
  }
  if (method === 'GET' && path === '/__control/requests') {
    return scope.log.list();
  }
  return notFound();
}

module.exports = { handleControl };
