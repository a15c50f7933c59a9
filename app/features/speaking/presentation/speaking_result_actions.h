#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What the speaking result page asks of C++: the last evaluation in the writing result view's
// form when it belongs to the page's Teil, the attempts to chart, and the page's ways out.
class SpeakingResultActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Follows the location: a page can be made before the move that shows it is complete.
    Q_PROPERTY(bool underExams READ isUnderExams NOTIFY underExamsChanged)
public:
    explicit SpeakingResultActions(QObject *parent = nullptr);

    // `pending` is the value of the pending-evaluation provider. A WritingCorrectionResult when
    // that evaluation is of `teilId`; else nothing, so an evaluation never shows under another Teil.
    Q_INVOKABLE [[nodiscard]] static QVariant resultFor(const QVariant &pending, const QString &teilId);
    // The Teil's history when it has loaded with attempts; else (loading, failed or empty) the
    // one local attempt made from the pending evaluation of `teilId`, or none.
    Q_INVOKABLE [[nodiscard]] static QVariantList attemptsFor(
        const QVariant &history, const QVariant &pending, const QString &teilId);

    // Whether the current location lies in the exam catalogue.
    [[nodiscard]] static bool isUnderExams();
    // Under "/exams" the catalogue; else back, or the speaking hub when there is nothing to go
    // back to.
    Q_INVOKABLE static void leave();
    // The speaking exercise of the Teil again.
    Q_INVOKABLE static void retry(const QString &teilId);
    Q_INVOKABLE static void openTips(const QString &teilId);

Q_SIGNALS:
    void underExamsChanged();

private:
    void followRouter();

    QMetaObject::Connection m_location;
};

} // namespace vesk
