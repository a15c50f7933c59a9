#pragma once

#include "features/speaking_peer/utils/speaking_peer_media_stream_state.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// A media stream as QML carries it: a value that holds the stream (or none) and compares by the
// stream object, so a binding sees a change only when another stream object is handed over.
// Controllers expose it as a property; the media panel and the video view take it as `stream`.
class SpeakingPeerMediaStreamRef {
    Q_GADGET
    QML_VALUE_TYPE(speakingPeerMediaStreamRef)
    Q_PROPERTY(bool isNull READ isNull CONSTANT)
    Q_PROPERTY(QString streamId READ streamId CONSTANT)

public:
    SpeakingPeerMediaStreamRef() = default;
    explicit SpeakingPeerMediaStreamRef(SpeakingPeerMediaStreamPtr stream)
        : m_stream(std::move(stream))
    {
    }

    [[nodiscard]] const SpeakingPeerMediaStreamPtr &stream() const { return m_stream; }
    [[nodiscard]] bool isNull() const { return !m_stream; }
    [[nodiscard]] QString streamId() const { return m_stream ? m_stream->id() : QString(); }

    // The stream held by a QML value: a SpeakingPeerMediaStreamRef, or none for anything else.
    [[nodiscard]] static SpeakingPeerMediaStreamPtr from(const QVariant &value)
    {
        return value.metaType() == QMetaType::fromType<SpeakingPeerMediaStreamRef>()
            ? value.value<SpeakingPeerMediaStreamRef>().stream()
            : nullptr;
    }
    [[nodiscard]] static QVariant toVariant(SpeakingPeerMediaStreamPtr stream)
    {
        return QVariant::fromValue(SpeakingPeerMediaStreamRef(std::move(stream)));
    }

    bool operator==(const SpeakingPeerMediaStreamRef &other) const { return m_stream == other.m_stream; }

private:
    SpeakingPeerMediaStreamPtr m_stream;
};

} // namespace vesk
