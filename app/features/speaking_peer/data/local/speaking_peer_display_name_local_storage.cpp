/*
 * Keeps one display name in the preferences, trimmed on the way in and out; a read that throws
 * counts as no name, whereas an exception from a write goes on to the caller.
 */
#include "features/speaking_peer/data/local/speaking_peer_display_name_local_storage.h"

#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "features/speaking_peer/utils/speaking_peer_rules.h"
#include "vesk/platform/preferences.h"

#include <exception>

namespace vesk {

std::optional<QString> SpeakingPeerDisplayNameLocalStorage::read() const
{
    try {
        const auto stored = m_preferences.get().getString(storageKey);
        if (!stored || stored->trimmed().isEmpty())
            return std::nullopt;
        return stored->trimmed();
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeer) << "SpeakingPeerDisplayNameLocalStorage: read failed" << error.what();
        return std::nullopt;
    }
}

void SpeakingPeerDisplayNameLocalStorage::save(const QString &name)
{
    // A result that tests true means the name is refused; the name stored before then stays.
    if (validateSpeakingPeerDisplayName(name))
        return;
    m_preferences.get().setString(storageKey, name.trimmed());
}

} // namespace vesk
