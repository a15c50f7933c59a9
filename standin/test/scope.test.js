'use strict';
// Scopes are forgotten least recently used first: a scope a long test keeps using survives any
// number of shorter tests that come and go beside it.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { Scopes, MAX_SCOPES } = require('../lib/scope');

test('a scope in use outlives the scopes made after it', () => {
  const scopes = new Scopes();
  const kept = scopes.resolve('/__scope/long-test/api/x').scope;
  kept.state.marker = 'signed in';
  const first = scopes.resolve('/__scope/short-0/api/x').scope;
  for (let i = 1; i < MAX_SCOPES * 2; ++i) {
    scopes.resolve(`/__scope/short-${i}/api/x`);
    if (i % 100 === 0) assert.equal(scopes.resolve('/__scope/long-test/api/y').scope, kept);
  }
  assert.equal(scopes.resolve('/__scope/long-test/api/z').scope.state.marker, 'signed in');
  assert.notEqual(scopes.resolve('/__scope/short-0/api/x').scope, first, 'the oldest unused scope was forgotten');
  assert.ok(scopes.named.size <= MAX_SCOPES);
});

test('paths without the prefix use the default scope', () => {
  const scopes = new Scopes();
  const { scope, path } = scopes.resolve('/api/auth/login');
  assert.equal(scope, scopes.default);
  assert.equal(path, '/api/auth/login');
  assert.equal(scopes.resolve('/__scope/a').path, '/');
});
