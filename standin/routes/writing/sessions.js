'use strict';
// The writing sessions of a scope: one per accepted submission (state.submissions, module
// "writing"), "pending" until completed, plus records a test seeds as they are.

function writingState(state) {
  state.writing ??= { completions: new Map(), seeded: [], emptyExercise: false };
  return state.writing;
}

/** A finished correction of `text`, with a diff and one correction, in the backend's shape. */
function sampleCorrection(text, { score = 84, feedback = 'Gute Struktur. Achten Sie auf die Anrede.' } = {}) {
  const original = typeof text === 'string' ? text : '';
  const corrected = original.replace(/\bHallo\b/, 'Liebe');
  return {
    status: 'completed',
    score,
    feedback,
    originalText: original,
    correctedText: corrected,
    diff:
      corrected === original
        ? [{ op: 'equal', text: original }]
        : [
            { op: 'delete', text: 'Hallo' },
            { op: 'insert', text: 'Liebe' },
            { op: 'equal', text: original.slice(original.indexOf('Hallo') + 'Hallo'.length) },
          ],
    corrections:
      corrected === original
        ? []
        : [{ original: 'Hallo', corrected: 'Liebe', explanation: 'Formelle Anrede in einer E-Mail.', errorType: 'register' }],
    durationSeconds: 320,
    pointsAddressed: 3,
  };
}

/** The learner's sessions, newest first: seeded records, then submissions. */
function sessionsOf(state, learnerId) {
  const writing = writingState(state);
  const submitted = [...(state.submissions?.values() ?? [])]
    .filter((s) => s.module === 'writing' && s.learnerId === learnerId)
    .map((s) => {
      const completion = writing.completions.get(s.attemptId);
      return {
        attemptId: s.attemptId,
        exerciseId: s.body?.exerciseId ?? '',
        teilNumber: 1,
        status: 'pending',
        score: null,
        feedback: null,
        originalText: s.body?.content ?? '',
        correctedText: null,
        diff: [],
        corrections: [],
        durationSeconds: null,
        pointsAddressed: null,
        completedAt: s.receivedAt,
        ...completion,
      };
    })
    .reverse();
  return [...writing.seeded, ...submitted];
}

module.exports = { writingState, sessionsOf, sampleCorrection };
