#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace vesk {

// Declaration order is the order the exams page and the "todo" sort rely on.
enum class ExamItemStatus { neverOpened, inProgress, completed };
enum class ExamItemSource { officialVesk, kolvani };
enum class ExamSort { recent, name, score, todo };

[[nodiscard]] QString examItemStatusName(ExamItemStatus status);
[[nodiscard]] QString examItemSourceName(ExamItemSource source);

// One exercise of one model test in the exam catalogue, composed on the device from a module's
// Teil and that Teil's attempt history.
struct ExamCatalogItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString moduleId MEMBER moduleId CONSTANT)
    Q_PROPERTY(int modelltestId MEMBER modelltestId CONSTANT)
    Q_PROPERTY(QString teilId MEMBER teilId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString source READ qmlSource CONSTANT)
    Q_PROPERTY(QString status READ qmlStatus CONSTANT)
    Q_PROPERTY(QVariant scorePercent READ qmlScorePercent CONSTANT)
    Q_PROPERTY(QVariant lastAttemptAt READ qmlLastAttemptAt CONSTANT)
    Q_PROPERTY(int durationMinutes MEMBER durationMinutes CONSTANT)
    Q_PROPERTY(bool isOfficial MEMBER isOfficial CONSTANT)
    Q_PROPERTY(QString imagePath MEMBER imagePath CONSTANT)

public:
    QString id; // module key + "-mt" + model test + "-t" + Teil id
    QString moduleId;
    int modelltestId = 1;
    QString teilId;
    QString title;
    ExamItemSource source = ExamItemSource::officialVesk;
    ExamItemStatus status = ExamItemStatus::neverOpened;
    std::optional<int> scorePercent; // of the newest attempt
    std::optional<QDateTime> lastAttemptAt; // as the attempt's date text says, no time-zone conversion
    int durationMinutes = 0;
    bool isOfficial = true;
    QString imagePath;

    [[nodiscard]] QString toString() const;

    bool operator==(const ExamCatalogItem &) const = default;

private:
    [[nodiscard]] QString qmlSource() const { return examItemSourceName(source); }
    [[nodiscard]] QString qmlStatus() const { return examItemStatusName(status); }
    [[nodiscard]] QVariant qmlScorePercent() const;
    [[nodiscard]] QVariant qmlLastAttemptAt() const;
};

[[nodiscard]] size_t qHash(const ExamCatalogItem &item, size_t seed = 0) noexcept;

// The catalogue items of one module, in the order they were given.
class ExamModuleGroup {
public:
    ExamModuleGroup(QString moduleId, QList<ExamCatalogItem> items)
        : m_moduleId(std::move(moduleId))
        , m_items(std::move(items))
    {
    }

    [[nodiscard]] const QString &moduleId() const { return m_moduleId; }
    // Read-only: a group is a value; a changed list is a new group.
    [[nodiscard]] const QList<ExamCatalogItem> &items() const { return m_items; }
    [[nodiscard]] QString toString() const;

    bool operator==(const ExamModuleGroup &) const = default;

private:
    QString m_moduleId;
    QList<ExamCatalogItem> m_items;
};

[[nodiscard]] size_t qHash(const ExamModuleGroup &group, size_t seed = 0) noexcept;

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ExamCatalogItem)
