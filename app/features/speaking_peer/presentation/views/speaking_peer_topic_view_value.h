#pragma once

#include "features/speaking_peer/domain/entities/speaking_peer_socket_event.h"

#include <QVariantMap>

namespace vesk {

// A topic as the topic side panel takes it: {id, title, description, talkingPoints}.
[[nodiscard]] inline QVariantMap speakingPeerTopicViewValue(const SpeakingPeerTopic &topic)
{
    return {{QStringLiteral("id"), topic.id}, {QStringLiteral("title"), topic.title},
        {QStringLiteral("description"), topic.description}, {QStringLiteral("talkingPoints"), topic.talkingPoints}};
}

} // namespace vesk
