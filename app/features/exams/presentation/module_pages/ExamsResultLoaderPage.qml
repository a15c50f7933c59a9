import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.Exams
import Vesk.Listening
import Vesk.Reading
import Vesk.Sprachbausteine

// The page the three result loaders share: a stored attempt's result page, rebuilt once from its
// id. While it loads only a progress indicator; when nothing can be rebuilt the unavailable text
// with a way back.
Rectangle {
    id: page
    objectName: "examsResultLoaderPage"

    // "listening", "reading" or "sprachbausteine".
    property string module
    property string teilId
    property string attemptId
    // Where the back button leads when there is no page to pop back to.
    property string returnRouteName

    color: VkTheme.palette.scaffoldBackground

    ExamsResultLoader {
        id: loader
        objectName: "examsResultLoader"
        module: page.module
        teilId: page.teilId
        attemptId: page.attemptId
    }

    Component.onCompleted: loader.load()

    VkSpinner {
        objectName: "examsResultLoaderProgress"
        anchors.centerIn: parent
        width: 36
        height: 36
        color: VkTheme.palette.primary
        visible: loader.status === ExamsResultLoader.Loading
    }

    Loader {
        objectName: "examsResultLoaderResult"
        anchors.fill: parent
        active: loader.status === ExamsResultLoader.Ready
        sourceComponent: page.module === "listening" ? listeningResult
            : page.module === "reading" ? readingResult : sprachbausteineResult
        // Set once: the arguments of a loaded page never change. A waiting save's notice follows
        // the queue, and goes once the save is delivered.
        onLoaded: {
            item.args = loader.args
            if (page.module !== "listening")
                item.pending = Qt.binding(() => loader.pending)
        }
    }

    Component {
        id: listeningResult
        ListeningResultPage {}
    }
    Component {
        id: readingResult
        ReadingResultPage {}
    }
    Component {
        id: sprachbausteineResult
        SprachbausteineResultPage {}
    }

    UnavailableResultScaffold {
        anchors.fill: parent
        visible: loader.status === ExamsResultLoader.Unavailable
        message: qsTrId("examsResultCorrectionUnavailable")
        returnRouteName: page.returnRouteName
    }

    // The message and a back button, centred one under the other.
    component UnavailableResultScaffold: Item {
        id: scaffold
        objectName: "examsResultUnavailable"

        property string message
        property string returnRouteName

        Flickable {
            anchors.fill: parent
            contentHeight: Math.max(height, column.implicitHeight + 48)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 560)
                spacing: 8

                Text {
                    objectName: "examsResultUnavailableText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: scaffold.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    color: VkTheme.palette.onSurface
                }
                VkTertiaryButton {
                    objectName: "examsResultBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: qsTrId("examsResultBack")
                    onClicked: {
                        const router = RootNavigator.router
                        if (!router)
                            return
                        if (router.canPop())
                            router.pop()
                        else
                            router.goNamed(scaffold.returnRouteName)
                    }
                }
            }
        }
    }
}
