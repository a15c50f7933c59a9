'use strict';
// Scripted failures: answer a matching request with a status, hold it for a while or until the
// test releases it, or close its connection without an answer. Rules are checked in the order they
// were added.
const { compilePattern } = require('./router');

const MAX_DELAY_MS = 10 * 60 * 1000;

function isPlainObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

/** Validates a rule from POST /__control/fail; throws a message for a 400 answer. */
function parseRule(spec) {
  if (!isPlainObject(spec)) throw new Error('body must be a JSON object');
  const { method, path, status, body, text, contentType, times, delayMs, drop, held } = spec;
  if (method !== undefined && (typeof method !== 'string' || !/^[A-Za-z]+$/.test(method))) {
    throw new Error('"method" must be an HTTP method');
  }
  if (typeof path !== 'string' || !path.startsWith('/')) throw new Error('"path" must start with "/"');
  if (status !== undefined && !(Number.isInteger(status) && status >= 100 && status <= 599)) {
    throw new Error('"status" must be an integer from 100 to 599');
  }
  if (times !== undefined && !(Number.isInteger(times) && times >= 1)) {
    throw new Error('"times" must be a positive integer');
  }
  if (delayMs !== undefined && !(Number.isInteger(delayMs) && delayMs >= 0 && delayMs <= MAX_DELAY_MS)) {
    throw new Error(`"delayMs" must be an integer from 0 to ${MAX_DELAY_MS}`);
  }
  if (drop !== undefined && typeof drop !== 'boolean') throw new Error('"drop" must be a boolean');
  if (held !== undefined && typeof held !== 'boolean') throw new Error('"held" must be a boolean');
  if (held && delayMs !== undefined) throw new Error('give "delayMs" or "held", not both');
  if (text !== undefined && typeof text !== 'string') throw new Error('"text" must be a string');
  if (contentType !== undefined && typeof contentType !== 'string') throw new Error('"contentType" must be a string');
  if (body !== undefined && text !== undefined) throw new Error('give "body" or "text", not both');
  if ((body !== undefined || text !== undefined) && status === undefined) {
    throw new Error('"body" and "text" need a "status"');
  }
  if (drop && status !== undefined) throw new Error('a dropped request gets no "status"');
  if (status === undefined && !drop && !held && delayMs === undefined) {
    throw new Error('give "status", "delayMs", "held" or "drop"');
  }
  return {
    method: method?.toUpperCase(),
    path,
    match: compilePattern(path),
    status,
    body,
    text,
    contentType: contentType ?? 'text/plain; charset=utf-8',
    remaining: times ?? Infinity, // without "times" the rule holds until reset
    delayMs: delayMs ?? 0,
    drop: drop === true,
    held: held === true,
  };
}

class FailureRules {
  constructor() {
    this.rules = [];
    this.releases = new Set(); // one per request a "held" rule holds
  }

  /** Resolves once release() is called, or as soon as the client goes away. */
  holdUntilReleased(res) {
    return new Promise((resolve) => {
      const done = () => {
        this.releases.delete(done);
        res.off('close', done);
        resolve();
      };
      this.releases.add(done);
      res.on('close', done);
    });
  }

  /** Lets every held request go on; answers how many there were. */
  release() {
    const held = [...this.releases];
    for (const done of held) done();
    return held.length;
  }

  add(rule) {
    this.rules.push(rule);
  }

  /** The first rule matching the request, used up once; null when none applies. */
  take(method, path) {
    const i = this.rules.findIndex((r) => (!r.method || r.method === method) && r.match(path));
    if (i < 0) return null;
    const rule = this.rules[i];
    rule.remaining -= 1;
    if (rule.remaining <= 0) this.rules.splice(i, 1);
    return rule;
  }
}

module.exports = { FailureRules, parseRule };
