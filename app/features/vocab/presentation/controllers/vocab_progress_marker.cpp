/*
 * Passes a button press on as a detached mark of the progress controller, after dropping a status
 * id it cannot read or a call made without a container.
 */
#include "features/vocab/presentation/controllers/vocab_progress_marker.h"

#include "core/utils/run_detached.h"
#include "features/vocab/domain/vocab_providers.h"

#include <QDebug>

namespace vesk {

void VocabProgressMarker::mark(const QString &entryId, const QString &statusId)
{
    const auto status = vocabStatusFromId(statusId);
    ProviderContainer *container = appContainer();
    if (!status || !container)
        return;
    // A throw while the controller is being fetched ends as a warning instead of reaching QML.
    try {
        runDetached(container->notifier(vocabProgressControllerProvider).mark(entryId, *status),
            QStringLiteral("vocabulary mark"));
    } catch (...) {
        qWarning().noquote() << "vocabulary mark: no progress controller";
    }
}

} // namespace vesk
