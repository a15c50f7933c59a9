'use strict';
// The default scope's sessions in a file (STANDIN_SESSIONS_FILE), read at start and written after
// every change, so that a restarted stand-in still knows the tokens it issued, as a real backend
// does. Written whole to a new file that then replaces the old one, readable by its owner only.
const fs = require('node:fs');
const path = require('node:path');

function sessionsFile() {
  return process.env.STANDIN_SESSIONS_FILE || null;
}

/** The sessions the file holds, as plain records; none when there is no file or it cannot be read. */
function loadSessions() {
  const file = sessionsFile();
  if (!file) return [];
  try {
    const stored = JSON.parse(fs.readFileSync(file, 'utf8'));
    return Array.isArray(stored?.sessions) ? stored.sessions : [];
  } catch (err) {
    if (err.code !== 'ENOENT') console.error(`standin: sessions file ${file} not read: ${err.message}`);
    return [];
  }
}

function saveSessions(sessions) {
  const file = sessionsFile();
  if (!file) return;
  const records = [...new Set(sessions)].map(({ learnerId, deviceId, revoked, accessToken, refreshToken }) => ({
    learnerId,
    deviceId,
    revoked,
    accessToken,
    refreshToken,
  }));
  const temporary = `${file}.${process.pid}.tmp`;
  try {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(temporary, JSON.stringify({ sessions: records }), { mode: 0o600 });
    fs.renameSync(temporary, file);
  } catch (err) {
    console.error(`standin: sessions file ${file} not written: ${err.message}`);
  }
}

module.exports = { loadSessions, saveSessions, sessionsFile };
