#pragma once

#include "features/listening/domain/entities/listening_question.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace vesk {

// What the listening result page shows of a finished exercise, passed as the route's extra
// object by the exercise page and the catalogue's result loader.
struct ListeningResultArgs {
    Q_GADGET
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(bool timed MEMBER timed CONSTANT)
    Q_PROPERTY(int scorePercent MEMBER scorePercent CONSTANT)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions CONSTANT)
    Q_PROPERTY(int durationSeconds MEMBER durationSeconds CONSTANT)
    Q_PROPERTY(QString remark MEMBER remark CONSTANT)
    Q_PROPERTY(QVariantList questions READ qmlQuestions CONSTANT)

public:
    QString type; // the Teil id
    bool timed = false;
    int scorePercent = 0;
    int correctCount = 0;
    int totalQuestions = 0;
    int durationSeconds = 0;
    QString remark;
    QList<ListeningQuestion> questions;
    QMap<QString, QString> answers; // question id to answer
    QMap<QString, QString> answerKey; // question id to the key's answer

    bool operator==(const ListeningResultArgs &) const = default;

private:
    [[nodiscard]] QVariantList qmlQuestions() const;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ListeningResultArgs)
