'use strict';
// What the backend received, for tests to assert on. Credentials are kept out: an Authorization
// header keeps its scheme ("Bearer") but not its value, and a body member that holds a password,
// token or secret ("password", "newPassword", "refreshToken", "hostToken", ...) keeps its key
// but not its value.

const MAX_ENTRIES = 2000; // a long manual run must not grow without bound
const REDACTED_HEADERS = new Set(['authorization', 'proxy-authorization']);
const SECRET_KEY = /password|token|secret/i;
const REDACTED = '[redacted]';

function redactHeaders(headers) {
  const out = {};
  for (const [name, value] of Object.entries(headers)) {
    if (REDACTED_HEADERS.has(name)) {
      const scheme = String(value).trim().split(/\s+/, 2);
      out[name] = scheme.length > 1 ? `${scheme[0]} [redacted]` : '[redacted]';
    } else {
      out[name] = value;
    }
  }
  return out;
}

/** A copy of a parsed JSON body without the values of its credential members, at any depth. */
function redactBody(body) {
  if (Array.isArray(body)) return body.map(redactBody);
  if (body === null || typeof body !== 'object') return body;
  const out = {};
  for (const [key, value] of Object.entries(body)) {
    out[key] = SECRET_KEY.test(key) && value !== null ? REDACTED : redactBody(value);
  }
  return out;
}

function queryObject(searchParams) {
  const query = {};
  for (const [key, value] of searchParams) {
    if (!(key in query)) query[key] = value;
    else if (Array.isArray(query[key])) query[key].push(value);
    else query[key] = [query[key], value];
  }
  return query;
}

class RequestLog {
  constructor() {
    this.entries = [];
  }

  add(entry) {
    this.entries.push(entry);
    if (this.entries.length > MAX_ENTRIES) this.entries.splice(0, this.entries.length - MAX_ENTRIES);
  }

  list() {
    return this.entries;
  }
}

module.exports = { RequestLog, redactHeaders, redactBody, queryObject };
