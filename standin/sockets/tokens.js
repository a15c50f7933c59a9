'use strict';
// Which socket tokens the namespaces accept. A token is good when a sign-in in any scope issued
// it and its session still stands; the control route can refuse one on top (a token the backend
// has stopped honouring). A socket is told apart by the scope its token was issued in (userKeyOf),
// so that tests signing the same sample learner in through scopes of their own do not meet.
const refused = new Set();

// One number per auth state (per scope), so that the same sample learner signed in through two
// scopes counts as two people.
const authIds = new WeakMap();
let nextAuthId = 1;

/** The key under which the rooms tell a signed-in learner apart: their scope and learner id. */
function userKeyOf(auth, learnerId) {
  if (!authIds.has(auth)) authIds.set(auth, nextAuthId++);
  return `${authIds.get(auth)}:${learnerId}`;
}

// STANDIN_SOCKET_TOKENS: {"<token>": "<learner id>"}, access tokens "/speaking-room" accepts
// without a sign-in, so that a test can restart the server under a socket that keeps its token.
function fixedTokens() {
  const text = process.env.STANDIN_SOCKET_TOKENS;
  if (!text) return {};
  const tokens = JSON.parse(text);
  if (tokens === null || typeof tokens !== 'object' || Array.isArray(tokens)) {
    throw new Error('STANDIN_SOCKET_TOKENS must be a JSON object of token to learner id');
  }
  return tokens;
}

/** {learnerId, userKey} behind an access token, or null when the token is not accepted. */
function userOfToken(standin, token) {
  if (typeof token !== 'string' || token.trim() === '' || refused.has(token)) return null;
  const fixed = fixedTokens()[token];
  if (typeof fixed === 'string') return { learnerId: fixed, userKey: `fixed:${fixed}` };
  const scopes = [standin.scopes.default, ...standin.scopes.named.values()];
  for (const scope of scopes) {
    const auth = scope.state.auth;
    const session = auth?.byAccess.get(token);
    if (session && !session.revoked) return { learnerId: session.learnerId, userKey: userKeyOf(auth, session.learnerId) };
  }
  return null;
}

module.exports = {
  userOfToken,
  userKeyOf,
  refuse: (token) => refused.add(token),
  clearRefused: () => refused.clear(),
};
