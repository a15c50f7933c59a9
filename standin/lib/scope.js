'use strict';
// One scope's mutable world: the state that routes keep, the request log and scripted failures.
// Requests under "/__scope/<name>/..." use their own scope, so tests running side by side against
// one server never see or reset each other's; all other requests use the default scope.
const { FailureRules } = require('./failures');
const { RequestLog } = require('./request-log');

const SCOPE_PREFIX = /^\/__scope\/([A-Za-z0-9_-]{1,64})(\/.*)?$/;
// Tests make a scope per fixture; at twice the cores a whole run makes well over a thousand. The
// one forgotten to make room is the one used least recently, never a scope a running test uses.
const MAX_SCOPES = 2048;

class Scope {
  constructor(name) {
    this.name = name;
    this.reset();
  }

  reset() {
    // Requests a rule still holds go on; nothing waits for a release that can no longer come.
    this.failures?.release();
    // Route modules keep their data here under their own key, e.g. state.listening ??= {...}.
    // The default scope's sessions may be kept in a file across restarts (routes/auth/sessions-file.js).
    this.state = this.name === '' ? { keepsSessions: true } : {};
    this.log = new RequestLog();
    this.failures = new FailureRules();
  }
}

class Scopes {
  constructor() {
    this.default = new Scope('');
    this.named = new Map();
  }

  /** Splits "/__scope/<name>/rest" into its scope and "/rest"; other paths use the default scope. */
  resolve(path) {
    const m = SCOPE_PREFIX.exec(path);
    if (!m) return { scope: this.default, path };
    let scope = this.named.get(m[1]);
    if (scope) {
      // A Map iterates in insertion order: moved to the end, the first one is the least recently used.
      this.named.delete(m[1]);
    } else {
      if (this.named.size >= MAX_SCOPES) this.named.delete(this.named.keys().next().value);
      scope = new Scope(m[1]);
    }
    this.named.set(m[1], scope);
    return { scope, path: m[2] ?? '/' };
  }

  /** A named scope is forgotten on reset; the default one is emptied. */
  reset(scope) {
    if (scope === this.default) {
      scope.reset();
    } else {
      scope.failures.release();
      this.named.delete(scope.name);
    }
  }
}

module.exports = { Scopes, Scope, MAX_SCOPES };
