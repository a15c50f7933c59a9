#pragma once

#include "core/providers/provider_container.h"
#include "shared/models/exercise_type.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vesk {

class GrammarDailyService;

// One level of the levels page.
struct GrammarQcmLevelRow {
    Q_GADGET
    Q_PROPERTY(vesk::ExerciseType type MEMBER type CONSTANT)
    Q_PROPERTY(bool isLocked MEMBER isLocked CONSTANT)
    Q_PROPERTY(bool isResume MEMBER isResume CONSTANT)
    Q_PROPERTY(bool isDone READ isDone CONSTANT)

public:
    ExerciseType type;
    bool isLocked = false;
    bool isResume = false; // never on a locked level

    [[nodiscard]] bool isDone() const { return type.progress > 99; }
    bool operator==(const GrammarQcmLevelRow &) const = default;
};

// A level's card: "Stufe n" (n the id as a number, 1 when none), the difficulty's line, the
// QCM picture. Texts come through `translate` (a text id to words).
[[nodiscard]] ExerciseType grammarQcmLevelType(const std::function<QString(const QString &)> &translate,
    const QString &levelId, const QString &difficulty, int durationMinutes, int progress);

// The rows of the levels page: the service's levels (the three built-in ones when it gives none
// within 10 s), each with its progress (100 once completed, else the stored place over its card
// count; a count that cannot be had within 12 s counts as 0), locked until every lower level is
// completed, and the level to go on with. Texts come through `translate` (a text id to words).
[[nodiscard]] QCoro::Task<QList<GrammarQcmLevelRow>> loadGrammarQcmLevelRows(
    std::shared_ptr<GrammarDailyService> service, std::function<QString(const QString &)> translate);

// The levels page's load: "loading", "failed" or "data", with the rows.
class GrammarQcmLevelsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static inline const QString loadTaskName = QStringLiteral("grammar QCM levels");

    explicit GrammarQcmLevelsController(QObject *parent = nullptr);

    [[nodiscard]] const QString &phase() const { return m_phase; }
    [[nodiscard]] QVariantList rows() const;

    // Starts a new load and shows it.
    Q_INVOKABLE void refresh();
    // A tap on a level: its configuration, or the locked notice (one at a time).
    Q_INVOKABLE void open(const QString &levelId, bool locked);
    Q_INVOKABLE static void showLockedNotice();
    Q_INVOKABLE void back();

    void classBegin() override { }
    void componentComplete() override { refresh(); }

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QCoro::Task<void> load(int generation);

    QString m_phase = QStringLiteral("loading");
    QList<GrammarQcmLevelRow> m_rows;
    int m_generation = 0;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::GrammarQcmLevelRow)
