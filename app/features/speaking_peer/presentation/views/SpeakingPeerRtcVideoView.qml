import QtQuick
import QtMultimedia
import Vesk.Core
import Vesk.Ui
import Vesk.SpeakingPeer

// One media stream's video, cover-fitted, mirrored on request. A progress indicator shows until
// the first attachment ended and while there is no stream.
Item {
    id: root

    // A SpeakingPeerMediaStreamRef, or null.
    property var stream: null
    property bool mirror: false
    property bool muted: false
    property int mediaRevision: 0
    readonly property alias renderer: renderer

    // A fresh look at the same stream (the media panel's poll).
    function refresh() {
        renderer.refresh();
    }

    SpeakingPeerRtcVideoRenderer {
        id: renderer
        stream: root.stream
        mirror: root.mirror
        muted: root.muted
        mediaRevision: root.mediaRevision
        videoSink: output.videoSink
    }

    VideoOutput {
        id: output
        objectName: "speakingPeerVideoOutput"
        anchors.fill: parent
        visible: renderer.ready && renderer.hasSource
        fillMode: VideoOutput.PreserveAspectCrop
        smooth: false
        transform: Scale {
            origin.x: output.width / 2
            xScale: root.mirror ? -1 : 1
        }
    }

    VkSpinner {
        objectName: "speakingPeerVideoProgress"
        anchors.centerIn: parent
        visible: !renderer.ready || !renderer.hasSource
        color: VkTheme.palette.primary
    }
}
