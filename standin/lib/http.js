'use strict';
// Replies and errors shared by route handlers and the control routes. Error bodies follow the
// backend's shape: {"statusCode", "message", "error"}, where "message" may carry a business code.
const { STATUS_CODES } = require('node:http');

class Reply {
  constructor(status, body, { headers = {}, raw = false } = {}) {
    this.status = status;
    this.body = body;
    this.headers = headers;
    this.raw = raw;
  }
}

/** A JSON answer with a status other than 200, or with extra headers. */
function reply(status, body, headers) {
  return new Reply(status, body, { headers });
}

/** Bytes or text sent as they are (audio files, an HTML page where JSON is expected). */
function rawReply(status, data, contentType, headers = {}) {
  return new Reply(status, data, { headers: { 'Content-Type': contentType, ...headers }, raw: true });
}

class HttpError extends Error {
  constructor(status, message, extra = {}) {
    super(typeof message === 'string' ? message : STATUS_CODES[status]);
    this.status = status;
    this.body = { statusCode: status, message: message ?? STATUS_CODES[status], ...extra };
  }
}

/** Throw from a handler: apiError(409, 'ATTEMPT_ID_TAKEN') answers 409 with that business code. */
function apiError(status, message, extra = {}) {
  return new HttpError(status, message, { error: STATUS_CODES[status], ...extra });
}

function sendReply(res, value) {
  if (res.destroyed || res.headersSent) return;
  if (value === undefined) {
    res.writeHead(204).end();
    return;
  }
  const r = value instanceof Reply ? value : new Reply(200, value);
  if (r.raw) {
    const data = r.body ?? '';
    res.writeHead(r.status, { 'Content-Length': Buffer.byteLength(data), ...r.headers }).end(data);
    return;
  }
  if (r.body === undefined) {
    res.writeHead(r.status, r.headers).end();
    return;
  }
  const text = JSON.stringify(r.body);
  res.writeHead(r.status, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
    ...r.headers,
  }).end(text);
}

const notFound = () => reply(404, { statusCode: 404, message: 'Not Found' });

module.exports = { Reply, reply, rawReply, HttpError, apiError, sendReply, notFound };
