#pragma once

#include "shared/models/exercise_type.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class GrammarDailyService;

// What one load of a level's configuration gives.
struct GrammarQcmConfigBundle {
    std::optional<ExerciseType> type; // none on a locked level
    int nextIndex = 0; // clamped to 0..total
    int total = 0;
    bool isLocked = false;

    bool operator==(const GrammarQcmConfigBundle &) const = default;
};

// The level's card: the level record from the service (within 8 s; else one made from the level
// id), its cards (within 20 s; else none), the stored place and progress. The subtitle is the
// resume line while the place is inside the pool, else the difficulty line. A failing unlock
// check or store read fails the load.
[[nodiscard]] QCoro::Task<GrammarQcmConfigBundle> loadGrammarQcmConfig(
    std::shared_ptr<GrammarDailyService> service, QString level, std::function<QString(const QString &)> translate);

// The QCM configuration page's state: "loading", "error", "locked" or "data" with the level's
// card; its start, history and back actions. A locked level shows the notice and goes back to
// the levels, once.
class GrammarQcmConfigController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The level's ExerciseType in a list, as the configuration page takes it; empty until loaded.
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)

public:
    static inline const QString loadTaskName = QStringLiteral("grammar QCM configuration");

    explicit GrammarQcmConfigController(QObject *parent = nullptr);

    [[nodiscard]] const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    [[nodiscard]] const QString &phase() const { return m_phase; }
    [[nodiscard]] QVariantList types() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void back();
    // Pushes the exercise, timed in exam mode; this page loads again when it comes back.
    Q_INVOKABLE void start(bool examMode);
    Q_INVOKABLE void openAttempt(const QString &attemptId);

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void levelChanged();
    void changed();

private:
    [[nodiscard]] QCoro::Task<void> load(int generation);

    QString m_level = QStringLiteral("1");
    QString m_phase = QStringLiteral("loading");
    std::optional<ExerciseType> m_type;
    bool m_redirected = false;
    bool m_completed = false;
    int m_generation = 0;
};

} // namespace vesk
