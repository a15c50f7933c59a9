'use strict';
// Path patterns: literal segments and ":name" parameters, e.g. "/api/listening/audio/:id/play".

function compilePattern(pattern) {
  if (typeof pattern !== 'string' || !pattern.startsWith('/')) {
    throw new TypeError(`route path must start with "/": ${pattern}`);
  }
  const segments = pattern.split('/').slice(1);
  return (path) => {
    const parts = path.split('/').slice(1);
    if (parts.length !== segments.length) return null;
    const params = {};
    for (let i = 0; i < segments.length; i++) {
      const seg = segments[i];
      if (seg.startsWith(':')) {
        if (parts[i] === '') return null;
        try {
          params[seg.slice(1)] = decodeURIComponent(parts[i]);
        } catch {
          return null; // malformed escape: no route can mean it
        }
      } else if (seg !== parts[i]) {
        return null;
      }
    }
    return params;
  };
}

class Router {
  constructor(routes = []) {
    this.routes = [];
    for (const r of routes) this.add(r);
  }

  add({ method, path, handler }) {
    if (typeof handler !== 'function') throw new TypeError(`route ${method} ${path} has no handler`);
    this.routes.push({ method: method.toUpperCase(), path, handler, match: compilePattern(path) });
  }

  /** The first route whose method and path match, with its decoded parameters, or null. */
  find(method, path) {
    for (const route of this.routes) {
      if (route.method !== method) continue;
      const params = route.match(path);
      if (params) return { route, params };
    }
    return null;
  }
}

module.exports = { Router, compilePattern };
