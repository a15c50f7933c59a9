'use strict';
// The examiner's evaluation of a spoken transcript, in the forms the backend has sent it: with
// camelCase keys (the default), with snake_case keys, or without scores. A test picks the form of
// the scope's following evaluations through "/__control/speaking/evaluation".

function speakingState(state) {
  state.speaking ??= { evaluation: { style: 'camel', overall: undefined, omitAttemptId: false } };
  return state.speaking;
}

const STYLES = Object.freeze(['camel', 'snake', 'no-scores']);

/** The sample evaluation of `transcript` in the scope's chosen form. */
function sampleEvaluation(transcript, { style = 'camel', overall } = {}) {
  const text = typeof transcript === 'string' ? transcript.trim() : '';
  const words = text === '' ? 0 : text.split(/\s+/).length;
  const score = overall ?? Math.min(92, 40 + words * 2);
  const evaluation = {
    evaluationText: words === 0 ? 'Es wurde nichts gesagt.' : 'Sie sprechen verständlich und gehen auf die Aufgabe ein.',
    strengths: words === 0 ? '' : 'Klare Struktur und passende Redemittel.',
  };
  if (style !== 'no-scores') {
    evaluation.scores = { grammar: score - 3, vocabulary: score + 0.6, coherence: score + 2, overall: score };
  }
  const correction = { original: 'Ich habe nach Hause gegangen.', corrected: 'Ich bin nach Hause gegangen.', explanation: 'Bewegungsverben bilden das Perfekt mit "sein".' };
  if (style === 'snake') {
    evaluation.areas_for_improvement = 'Achten Sie auf das Perfekt mit "sein".';
    evaluation.corrections = [{ ...correction, error_type: 'grammar' }];
  } else {
    evaluation.areasForImprovement = 'Achten Sie auf das Perfekt mit "sein".';
    evaluation.corrections = [{ ...correction, errorType: 'grammar' }];
  }
  return evaluation;
}

/** The answer to an accepted evaluation, and the overall score its session record keeps. */
function evaluateSubmission(ctx, attemptId) {
  const { evaluation: choice } = speakingState(ctx.state);
  const evaluation = sampleEvaluation(ctx.body?.transcript, choice);
  const answer = choice.omitAttemptId ? evaluation : { attemptId, ...evaluation };
  return { answer, overall: evaluation.scores?.overall ?? 0, evaluationText: evaluation.evaluationText };
}

module.exports = { speakingState, sampleEvaluation, evaluateSubmission, STYLES };
