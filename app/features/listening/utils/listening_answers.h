#pragma once

// What every listening screen does with answers; no network, no store.

#include "features/listening/domain/entities/listening_exercise_types_result.h"
#include "features/listening/domain/entities/listening_question.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// "+" for "plus", "+", "true", "richtig", "r"; "-" for "minus", "-", "false", "falsch", "f"
// (any case, blanks around ignored); any other answer trimmed, its case kept (option ids).
[[nodiscard]] QString normalizeListeningAnswer(const QString &answer);
[[nodiscard]] bool isListeningAnswerCorrect(const QString &answer, const QString &expected);
// Items of the key answered correctly; a missing answer is wrong, answers to items outside the
// key do not count.
[[nodiscard]] int listeningCorrectCount(
    const QMap<QString, QString> &answerKey, const QMap<QString, std::optional<QString>> &answers);
[[nodiscard]] int listeningCorrectCount(const QMap<QString, QString> &answerKey, const QMap<QString, QString> &answers);
// correct × 100 / total rounded half away from zero, clamped to 0..100; 0 for no total.
[[nodiscard]] int listeningScorePercent(int correct, int total);
// Every answer normalised, keys unchanged.
[[nodiscard]] QMap<QString, QString> listeningAnswersForApi(const QMap<QString, QString> &answers);
// "+" with the plus label, then "-" with the minus label.
[[nodiscard]] QList<ListeningAnswerOption> defaultListeningPlusMinusOptions(
    const QString &minusLabel, const QString &plusLabel);
// The id of the remark written for an attempt (listeningRemark...); QML shows it in the
// active language.
[[nodiscard]] QString listeningSyntheticScoreRemark(int correct, int total);
// The trimmed prompt of the first Teil with that id; none when empty or not found.
[[nodiscard]] std::optional<QString> listeningTeilPromptFor(
    const ListeningExerciseTypesResult &types, const QString &teilId);
// audio id "-" revision "-" "live" or "tour": a new payload, or a switch between the live and
// the tour body, starts a fresh exercise body.
[[nodiscard]] QString listeningExerciseLoadedBodyKey(const QString &audioId, const QString &contentRevision, bool live);

} // namespace vesk
