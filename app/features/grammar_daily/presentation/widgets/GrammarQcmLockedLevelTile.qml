import QtQuick
import Vesk.Core
import Vesk.Ui

// One QCM level: the list tile on phones, the card on wider screens. A locked level is dimmed
// and carries a lock badge; a tap on it asks for the notice instead of opening the level.
Item {
    id: root

    property string levelId
    property int part: 1
    property string imagePath
    property string title
    property string subtitle
    property int progress: 0
    property string progressLabel
    property bool isLocked: false
    property bool isDone: false
    property bool isResume: false
    property bool mobile: true

    signal tapped()
    signal lockedTapped()

    readonly property int shownPart: Math.max(1, Math.min(99, part))
    readonly property int shownProgress: Math.max(0, Math.min(100, progress))

    implicitHeight: mobile ? tile.implicitHeight : 240
    opacity: isLocked ? 0.55 : 1.0

    function activate() {
        if (root.isLocked)
            root.lockedTapped();
        else
            root.tapped();
    }

    VkModuleListTile {
        id: tile
        objectName: "grammarQcmLevelTile_" + root.levelId
        visible: root.mobile
        anchors.fill: parent
        title: root.title
        subtitle: root.subtitle
        progress: root.shownProgress
        progressLabel: root.progressLabel
        moduleId: "grammar"
        part: root.shownPart
        imagePath: root.imagePath
        completed: root.isDone
        showProgress: true
        selected: root.isResume && !root.isLocked
        onTapped: root.activate()
    }

    VkModuleCard {
        objectName: "grammarQcmLevelCard_" + root.levelId
        visible: !root.mobile
        anchors.fill: parent
        moduleId: "grammar"
        title: root.title
        subtitle: root.subtitle
        progress: root.shownProgress
        progressLabel: root.progressLabel
        icon: "spellcheck"
        progressColor: VkTheme.palette.primary
        imagePath: root.imagePath
        completed: root.isDone
        showProgress: true
        selected: root.isResume && !root.isLocked
        onTapped: root.activate()
    }

    Rectangle {
        objectName: "grammarQcmLevelLock_" + root.levelId
        visible: root.isLocked
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 32
        height: 32
        radius: 16
        color: VkTheme.palette.surface
        border.width: 1
        border.color: VkTheme.palette.outlineVariant
        VkIcon {
            anchors.centerIn: parent
            icon: "lock_outline"
            size: 20
            color: VkTheme.palette.onSurfaceVariant
        }
    }
}
