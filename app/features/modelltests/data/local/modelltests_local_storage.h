#pragma once

#include "core/storage/local_store_support.h"
#include "features/modelltests/domain/entities/modelltest_of_the_week.h"

#include <QJsonObject>

#include <optional>

namespace vesk {

// The last answer of the model-test-of-the-week request, kept as received so that a failed
// request can serve it. Reads never throw; preference errors on write reach the caller.
class ModelltestsLocalStorage {
public:
    static inline const QString storageKey = QStringLiteral("vesk_modelltests_of_the_week_v1");

    explicit ModelltestsLocalStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Nothing when none is stored or when the record refuses the stored object.
    [[nodiscard]] std::optional<ModelltestOfTheWeek> readOfTheWeek() const;
    void saveOfTheWeek(const QJsonObject &response);
    void clearOfTheWeek();

private:
    StorePreferences m_preferences;
};

} // namespace vesk
