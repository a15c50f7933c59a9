/*
 * Wraps the records of ListeningMockData in variants so that QML can read them, keeping their
 * order and no copy between calls.
 */
#include "features/listening/presentation/listening_stand_in_data.h"

#include "features/listening/domain/listening_mock_data.h"

#include <QJSEngine>

namespace vesk {

ListeningStandInData *ListeningStandInData::create(QQmlEngine *, QJSEngine *engine)
{
    // The object is a child of the engine and is destroyed with it.
    auto *data = new ListeningStandInData(engine);
    QJSEngine::setObjectOwnership(data, QJSEngine::JavaScriptOwnership);
    return data;
}

QVariantList ListeningStandInData::exerciseTypes()
{
    QVariantList list;
    for (const auto &type : ListeningMockData::exerciseTypes())
        list.append(QVariant::fromValue(type));
    return list;
}

QVariantList ListeningStandInData::attemptsFor(const QString &teilId)
{
    QVariantList list;
    // The id is passed on as given, with no trimming or check here.
    for (const auto &attempt : ListeningMockData::attemptsFor(teilId))
        list.append(QVariant::fromValue(attempt));
    return list;
}

} // namespace vesk
