#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace vesk {

// A finished listening attempt as the exercise page hands it to the service to be stored.
struct ListeningSubmitPayload {
    QString attemptId; // the server's, when it returned one
    QString teilId;
    int score = 0; // percent 0..100
    QString feedback; // the remark as shown: the page words the id of listeningSyntheticScoreRemark
    QString date; // completion time, ISO 8601 in UTC
    int durationSeconds = 0;
    QMap<QString, QString> answers;
    QMap<QString, QString> answerKey;
    int correctCount = 0;
    int totalQuestions = 0;
    bool timed = false;
    std::optional<int> modelltestNumber; // the model test the exercise was loaded from, when known

    bool operator==(const ListeningSubmitPayload &) const = default;
};

} // namespace vesk
