'use strict';
// Sample content: every *.json file under the content folder, read once at start and frozen so
// that no handler can change what the next test sees. Keys are paths without ".json",
// e.g. "listening/teils".
const fs = require('node:fs');
const path = require('node:path');

function deepFreeze(value) {
  if (value !== null && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const v of Object.values(value)) deepFreeze(v);
  }
  return value;
}

function loadContent(dir) {
  const items = new Map();
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const rel = sub ? `${sub}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(rel);
      else if (entry.isFile() && entry.name.endsWith('.json')) {
        let value;
        try {
          value = JSON.parse(fs.readFileSync(path.join(dir, rel), 'utf8'));
        } catch (err) {
          throw new Error(`content file ${rel}: ${err.message}`);
        }
        items.set(rel.slice(0, -'.json'.length), deepFreeze(value));
      }
    }
  };
  walk('');
  return {
    has: (key) => items.has(key),
    /** The frozen value of a content file; throws for a missing one so a typo fails loudly. */
    get(key) {
      if (!items.has(key)) throw new Error(`no content "${key}"`);
      return items.get(key);
    },
    keys: () => [...items.keys()].sort(),
  };
}

module.exports = { loadContent };
