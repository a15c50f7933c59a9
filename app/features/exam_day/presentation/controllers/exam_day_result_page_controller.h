#pragma once

#include "core/localization/text_key.h"
#include "core/providers/async_value.h"
#include "core/providers/providers.h"
#include "features/exam_day/domain/entities/exam_result.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vesk {

// What the result page knows of one attempt's result. Only the result page reads it: the page
// drops it when it closes, so that each visit asks the repository again.
extern const FutureProviderFamily<ExamResultQuery, QString> examResultQueryProvider;

// A points value as the result page writes it in every language: a whole number without
// decimals ("12"), any other with exactly one decimal after a point ("12.5").
[[nodiscard]] QString formatExamPoints(double points);

// The result of one exam-day attempt: not released yet (with a retry), or the outcome, the
// written and the oral half against their thresholds and one row per section. A reload keeps
// the earlier state on screen until the new one arrives.
class ExamDayResultPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString attemptId READ attemptId WRITE setAttemptId NOTIFY attemptIdChanged)
    // Nothing to show yet (no earlier state, no error).
    Q_PROPERTY(bool loading READ loading NOTIFY resultChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY resultChanged)
    Q_PROPERTY(QVariant errorKey READ errorKeyValue NOTIFY resultChanged)
    Q_PROPERTY(bool awaitingRelease READ awaitingRelease NOTIFY resultChanged)
    Q_PROPERTY(bool released READ released NOTIFY resultChanged)
    // "passed", "failed" or "incomplete"; "" until a released result is shown.
    Q_PROPERTY(QString outcome READ outcome NOTIFY resultChanged)
    Q_PROPERTY(QVariant outcomeLabel READ outcomeLabel NOTIFY resultChanged)
    // {points, maxPoints (formatted), passed}.
    Q_PROPERTY(QVariantMap written READ written NOTIFY resultChanged)
    Q_PROPERTY(QVariantMap oral READ oral NOTIFY resultChanged)
    // Per section, in the server's order: {skill (text key), teil, value ("12.5 / 25"; "" when
    // the centre has not marked it yet)}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY resultChanged)
    // A pull to refresh that waits for its new state.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit ExamDayResultPageController(QObject *parent = nullptr);
    ~ExamDayResultPageController() override;

    [[nodiscard]] const QString &attemptId() const { return m_attemptId; }
    void setAttemptId(const QString &attemptId);
    [[nodiscard]] bool loading() const { return !m_query.hasValue() && !m_query.hasError(); }
    [[nodiscard]] bool hasError() const { return !m_query.hasValue() && m_query.hasError(); }
    [[nodiscard]] QVariant errorKeyValue() const;
    [[nodiscard]] bool awaitingRelease() const { return shown() && !shown()->isReleased(); }
    [[nodiscard]] bool released() const { return shown() && shown()->isReleased(); }
    [[nodiscard]] QString outcome() const;
    [[nodiscard]] QVariant outcomeLabel() const;
    [[nodiscard]] QVariantMap written() const;
    [[nodiscard]] QVariantMap oral() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }

    // The error view's and the not-released view's retry.
    Q_INVOKABLE void retry();
    // Pull to refresh: `refreshing` until the new state (or its failure) arrives.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void leave();

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void attemptIdChanged();
    void resultChanged();
    void refreshingChanged();

private:
    [[nodiscard]] const ExamResultQuery *shown() const;
    void subscribe();
    void release();
    void takeQuery(const AsyncValue<ExamResultQuery> &value);

    QString m_attemptId;
    bool m_completed = false;
    bool m_refreshing = false;
    AsyncValue<ExamResultQuery> m_query;
    std::optional<ProviderSubscription> m_subscription;
};

} // namespace vesk
