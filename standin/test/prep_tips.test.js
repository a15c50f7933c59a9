'use strict';
// The preparation tips: the list of sheets and one sheet per skill and Teil.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { useStandin } = require('./support');

const { baseUrl } = useStandin('prep-tips');

test('the list names every sheet the result pages open, with its Teil as a number', async () => {
  const res = await fetch(`${baseUrl()}/api/prep-tips`);
  assert.equal(res.status, 200);
  const list = await res.json();
  assert.ok(Array.isArray(list));
  const keys = list.map((s) => `${s.skill}/${s.teil}`);
  for (const key of ['hoeren/1', 'hoeren/3', 'lesen/2', 'sprachbausteine/1', 'sprachbausteine/2', 'schreiben/1', 'sprechen/3'])
    assert.ok(keys.includes(key), key);
  for (const item of list) {
    assert.deepEqual(Object.keys(item).sort(), ['skill', 'teil', 'title']);
    assert.equal(typeof item.teil, 'number');
  }
});

test('a sheet carries its texts and lists', async () => {
  const res = await fetch(`${baseUrl()}/api/prep-tips/lesen/2`);
  assert.equal(res.status, 200);
  const sheet = await res.json();
  assert.equal(sheet.title, 'E-Mails gezielt lesen');
  assert.ok(sheet.strategy.every((s) => typeof s === 'string'));
  assert.ok(sheet.traps.every((s) => typeof s === 'string'));
  assert.equal(typeof sheet.practiceHint, 'string');
});

for (const missing of ['hoeren/9', 'Hoeren/1', 'lesen/abc', 'sprachbausteine/3']) {
  test(`an unknown sheet (${missing}) is 404`, async () => {
    const res = await fetch(`${baseUrl()}/api/prep-tips/${missing}`);
    assert.equal(res.status, 404);
  });
}
