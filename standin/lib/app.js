'use strict';
// The stand-in backend: REST routes from routes/, test-control routes, socket.io namespaces.
const http = require('node:http');
const { STATUS_CODES } = http;
const { Router } = require('./router');
const { Scopes } = require('./scope');
const { loadContent } = require('./content');
const { handleControl } = require('./control');
const { redactHeaders, redactBody, queryObject } = require('./request-log');
const { attachSockets } = require('./sockets');
const { reply, rawReply, sendReply, notFound, HttpError } = require('./http');

const HOST = '127.0.0.1';
const MAX_BODY_BYTES = 16 * 1024 * 1024;
const TEXT_DECODER = new TextDecoder('utf-8', { fatal: true });

class BodyTooLarge extends Error {}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new BodyTooLarge());
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function isJsonType(contentType) {
  return /^application\/([\w.-]+\+)?json\b/i.test(contentType ?? '');
}

/** The parsed body for handlers and what the request log shows of it. */
function decodeBody(contentType, raw) {
  if (raw.length === 0) return { body: undefined, logged: null };
  let text;
  try {
    text = TEXT_DECODER.decode(raw);
  } catch {
    return { body: undefined, logged: { bytes: raw.length } }; // binary: its size is enough
  }
  if (!isJsonType(contentType)) return { body: text, logged: text };
  try {
    const body = JSON.parse(text);
    return { body, logged: redactBody(body) };
  } catch {
    // Whatever it holds cannot be told apart: a broken sign-in body still carries the password.
    return { body: undefined, bodyError: 'Invalid JSON body', logged: { bytes: raw.length } };
  }
}

function bearerToken(headers) {
  const m = /^Bearer\s+(\S+)\s*$/i.exec(headers.authorization ?? '');
  return m ? m[1] : null;
}

/** Resolves after `ms`, or as soon as the client goes away. */
function holdFor(ms, res, timers) {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      timers.delete(timer);
      res.off('close', done);
      resolve();
    };
    const timer = setTimeout(done, ms);
    timers.add(timer);
    res.on('close', done);
  });
}

function scriptedReply(rule) {
  if (rule.text !== undefined) return rawReply(rule.status, rule.text, rule.contentType);
  const body = rule.body !== undefined ? rule.body : { statusCode: rule.status, message: STATUS_CODES[rule.status] };
  return reply(rule.status, body);
}

/**
 * contentDir: the sample content folder; routes: the route table (routes/ by default);
 * reportError: where a handler's unexpected failure is told (stderr by default).
 */
function createStandin({ contentDir, routes = require('../routes'), reportError = console.error }) {
  const content = loadContent(contentDir);
  const router = new Router(routes);
  const scopes = new Scopes();
  const timers = new Set();

  // beforeClose: what namespaces do before the server stops (tell their sockets it is going).
  const standin = { content, scopes, router, server: null, io: null, beforeClose: [] };

  async function handle(req, res) {
    let url;
    try {
      url = new URL(req.url, `http://${HOST}`);
    } catch {
      sendReply(res, reply(400, { statusCode: 400, message: 'Bad request URL', error: 'Bad Request' }));
      return;
    }
    const method = req.method;
    const { scope, path } = scopes.resolve(url.pathname);
    let raw;
    try {
      raw = await readBody(req);
    } catch (err) {
      if (err instanceof BodyTooLarge) {
        sendReply(res, reply(413, { statusCode: 413, message: STATUS_CODES[413] }));
      }
      return;
    }
    const { body, bodyError, logged } = decodeBody(req.headers['content-type'], raw);

    if (path === '/__control' || path.startsWith('/__control/')) {
      const query = queryObject(url.searchParams);
      sendReply(res, handleControl({ method, path, body, bodyError, scope, scopes, query, io: standin.io }));
      return;
    }

    const query = queryObject(url.searchParams);
    scope.log.add({ method, path, query, headers: redactHeaders(req.headers), body: logged });

    const rule = scope.failures.take(method, path);
    if (rule) {
      if (rule.delayMs > 0) {
        await holdFor(rule.delayMs, res, timers);
        if (res.destroyed) return;
      }
      if (rule.held) {
        await scope.failures.holdUntilReleased(res);
        if (res.destroyed) return;
      }
      if (rule.drop) {
        req.socket.destroy();
        return;
      }
      if (rule.status !== undefined) {
        sendReply(res, scriptedReply(rule));
        return;
      }
    }

    // A HEAD request is answered as its GET would be, without the body (node drops it), so that
    // the app's connectivity probe can ask /health.
    const found = router.find(method === 'HEAD' ? 'GET' : method, path);
    if (!found) {
      sendReply(res, notFound());
      return;
    }
    if (bodyError) {
      sendReply(res, reply(400, { statusCode: 400, message: bodyError, error: 'Bad Request' }));
      return;
    }
    let result;
    try {
      result = await found.route.handler({
        method,
        path,
        params: found.params,
        query,
        headers: req.headers,
        body,
        rawBody: raw,
        bearerToken: bearerToken(req.headers),
        state: scope.state,
        content,
        io: standin.io,
      });
    } catch (err) {
      if (err instanceof HttpError) {
        result = reply(err.status, err.body);
      } else {
        reportError(`standin: ${method} ${path} failed:`, err);
        result = reply(500, { statusCode: 500, message: STATUS_CODES[500] });
      }
    }
    sendReply(res, result);
  }

  standin.server = http.createServer((req, res) => {
    handle(req, res).catch((err) => {
      reportError('standin: request failed:', err);
      sendReply(res, reply(500, { statusCode: 500, message: STATUS_CODES[500] }));
    });
  });
  standin.io = attachSockets(standin.server, standin);

  /**
   * Listens on the loopback address (or `host`, see listenHost in server.js); resolves with the
   * port (any free one for 0).
   */
  standin.listen = (port = 0, host = HOST) =>
    new Promise((resolve, reject) => {
      standin.server.once('error', reject);
      standin.server.listen(port, host, () => {
        standin.server.off('error', reject);
        resolve(standin.server.address().port);
      });
    });

  /** Stops listening, ends sockets and open connections (held requests included). */
  standin.close = async () => {
    for (const hook of standin.beforeClose) hook();
    // A moment for those last words to leave before the sockets are closed.
    if (standin.beforeClose.length > 0 && standin.io.engine.clientsCount > 0) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    await new Promise((resolve) => {
      for (const t of timers) clearTimeout(t);
      timers.clear();
      standin.io.close(() => resolve());
      standin.server.closeAllConnections();
    });
  };

  return standin;
}

module.exports = { createStandin, HOST };
