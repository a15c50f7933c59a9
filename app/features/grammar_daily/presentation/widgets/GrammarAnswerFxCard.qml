import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// The frame of a grammar question. Before the verdict it shows the question (its content);
// when the verdict comes it plays two seconds: a pop or a shake, a flash in the verdict colour,
// rings, confetti or falling shards, and a turn to the back face with the verdict, the right
// answer after a wrong one and the explanation. Created with a verdict, it shows the back at once.
Item {
    id: root

    default property alias content: frontHolder.data
    // true, false, or undefined before validation.
    property var verdict
    property string verdictTitle
    property var correctAnswerLabel
    property var correctAnswer
    property var explanation

    readonly property bool validated: verdict === true || verdict === false
    readonly property bool isRight: verdict === true
    readonly property color accent: isRight ? VkTheme.palette.tertiary : VkTheme.palette.error
    // The sequence clock, 0..1 over two seconds.
    property real fx: 0
    readonly property real flip: easeInOutCubic(Math.max(0, Math.min(1, (fx - 0.35) / 0.3)))
    readonly property real a: Math.max(0, Math.min(1, fx / 0.35))
    readonly property bool showsBack: validated && flip >= 0.5
    readonly property real backProgress: Math.max(0, Math.min(1, (fx - 0.5) / 0.5))
    property bool settled: false

    function easeInOutCubic(t) {
        return t < 0.5 ? 4 * t * t * t : 1 - Math.pow(-2 * t + 2, 3) / 2;
    }

    Component.onCompleted: {
        fx = validated ? 1 : 0;
        settled = true;
    }
    onValidatedChanged: {
        if (!settled)
            return;
        fxAnimation.stop();
        if (validated)
            fxAnimation.start();
        else
            fx = 0;
    }

    NumberAnimation {
        id: fxAnimation
        target: root
        property: "fx"
        from: 0
        to: 1
        duration: 2000
    }

    implicitHeight: Math.max(frontHolder.childrenRect.height + 48, back.implicitHeight)

    Item {
        id: turned
        anchors.fill: parent
        readonly property real shake: root.validated && !root.isRight ? Math.sin(7 * Math.PI * root.a) * (1 - root.a) * 12 : 0
        readonly property real scaleFactor: (root.validated && root.isRight ? 1 + 0.03 * Math.sin(Math.PI * root.a) : 1)
                                            * (1 + 0.05 * Math.sin(Math.PI * root.flip))
        readonly property real angle: root.validated ? (root.showsBack ? root.flip * 180 - 180 : root.flip * 180) : 0
        transform: [
            Rotation {
                origin.x: turned.width / 2
                origin.y: turned.height / 2
                axis { x: 0; y: 1; z: 0 }
                angle: turned.angle
            },
            Scale {
                origin.x: turned.width / 2
                origin.y: turned.height / 2
                xScale: turned.scaleFactor
                yScale: turned.scaleFactor
            },
            Translate { x: turned.shake }
        ]

        Rectangle {
            objectName: "grammarFxCardFrame"
            anchors.fill: parent
            radius: 16
            color: VkTheme.palette.surface
            border.width: root.validated ? 1.6 : 1
            border.color: root.validated ? VkTheme.withAlpha(root.accent, 0.6) : VkTheme.palette.outlineVariant
        }

        VkScrollableContent {
            id: frontScroll
            objectName: "grammarFxFront"
            anchors.fill: parent
            visible: !root.showsBack
            Item {
                width: frontScroll.width
                height: Math.max(frontScroll.height, frontHolder.childrenRect.height + 48)
                Item {
                    id: frontHolder
                    x: 24
                    y: 24
                    width: parent.width - 48
                    height: childrenRect.height
                }
            }
        }

        VkScrollableContent {
            id: backScroll
            objectName: "grammarFxBack"
            anchors.fill: parent
            visible: root.showsBack
            GrammarAnswerFxBackFace {
                id: back
                width: backScroll.width
                height: Math.max(backScroll.height, implicitHeight)
                isRight: root.isRight
                accent: root.accent
                verdictTitle: root.verdictTitle
                progress: root.backProgress
                correctAnswerLabel: root.correctAnswerLabel
                correctAnswer: root.correctAnswer
                explanation: root.explanation
            }
        }

        Rectangle {
            objectName: "grammarFxFlash"
            anchors.fill: parent
            radius: 16
            readonly property real strength: !root.validated ? 0
                                           : root.isRight ? (1 - root.a) * 0.22
                                           : Math.max(0, Math.sin(3 * Math.PI * root.a)) * (1 - root.a) * 0.28
            visible: strength > 0
            color: VkTheme.withAlpha(root.accent, strength)
        }

        GrammarAnswerFxPainter {
            objectName: "grammarFxEffects"
            x: -90
            y: -120
            width: parent.width + 180
            height: parent.height + 240
            visible: root.validated && root.fx > 0 && root.fx < 1
            progress: root.fx
            isRight: root.isRight
            accent: root.accent
            colors: [VkTheme.palette.tertiary, VkTheme.palette.primary, VkTheme.palette.secondary,
                      VkTheme.palette.tertiaryContainer, VkTheme.palette.primaryContainer,
                      VkTheme.palette.inversePrimary]
        }
    }
}
