#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace vesk {

// What the grammar pages need of C++ beyond their providers: the tracks, where a track leads,
// and the rules' Markdown made safe to show.
class GrammarDailyPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString choiceRouteName = QStringLiteral("grammarDaily");
    static inline const QString lessonRouteName = QStringLiteral("grammarDailyLesson");
    static inline const QString qcmLevelsRouteName = QStringLiteral("grammarQcmLevels");

    static GrammarDailyPages *create(QQmlEngine *, QJSEngine *);

    // GrammarDailyTrack records, in order.
    Q_INVOKABLE static QVariantList tracks();
    // The route a track opens: the lesson for "heute", the QCM levels for "qcm"; "" otherwise.
    Q_INVOKABLE static QString trackRouteName(const QString &trackId);
    // Pushes the track's route; nothing for another id.
    Q_INVOKABLE static void openTrack(const QString &trackId);
    // Replaces the location with the route's.
    Q_INVOKABLE static void go(const QString &routeName);
    // The heading of the QCM levels: the topic's title without its blanks, else the fallback.
    Q_INVOKABLE static QString qcmLevelsTitle(const QString &fallback, const QString &topicTitle);
    // An explanation as rich text (grammarNormalizeExplanation, then grammarMarkdownToRichText).
    Q_INVOKABLE static QString explanationRichText(const QString &explanation);
    // Where a result's back leads: without a QCM result and without a page level, the choice
    // page; else the configuration of the result's level (or the page's), else the QCM levels.
    Q_INVOKABLE static void leaveResult(const QString &track, const QString &qcmLevelId, const QString &pageLevel);
    // A QCM result retries at its level's configuration (the levels without one); a lesson
    // result at the lesson.
    Q_INVOKABLE static void retryResult(const QString &track, const QString &qcmLevelId);
    // See grammarMarkdownToRichText.
    Q_INVOKABLE static QString richText(const QString &markdown);
    // Has the stored attempts and the QCM history read on workers as the module opens
    // (GrammarDailyService::readStoresAhead).
    Q_INVOKABLE static void readStoresAhead();

private:
    using QObject::QObject;
};

} // namespace vesk
