import QtQuick
import QtQuick.Controls.Basic
import Vesk.Core
import Vesk.Ui

// An outlined form field, at most `maximumWidth` (400) wide and centred in the width it is given, with a label
// above, a hint inside, and an error below. `validator` is a function from the text to the text
// id of its error ("" when valid), such as VkFormValidators.email; validate() runs it, and after
// a first run it runs on each edit. The error is translated here, so it follows the language.
Item {
    id: root

    property alias text: input.text
    property string label
    property string hint
    // An error given by the caller; it wins over the validator's.
    property string errorText
    property string prefixIcon
    property alias inputMethodHints: input.inputMethodHints
    property alias echoMode: input.echoMode
    // Names such as "email" or "password", for platforms that fill forms in.
    property var autofillHints: []
    property var validator: null
    property real maximumWidth: 400
    // The edit control itself, for focus and selection.
    readonly property alias input: input
    // Items shown at the end of the field (the password field's eye).
    default property alias trailing: trailingSlot.data

    readonly property string shownError: errorText !== "" ? errorText
                                       : validationErrorKey !== "" ? qsTrId(validationErrorKey) : ""
    property string validationErrorKey
    property bool validated: false

    // The box's style: the nearest `vkInputDecoration` above the field, else the default.
    readonly property VkInputDecoration decoration: inheritedDecoration ? inheritedDecoration : defaultDecoration
    property VkInputDecoration inheritedDecoration: null
    readonly property VkInputDecoration defaultDecoration: VkInputDecoration {}

    signal textEdited(string text)
    signal accepted()

    function validate() {
        validated = true;
        validationErrorKey = typeof validator === "function" ? (validator.call(null, input.text) || "") : "";
        return validationErrorKey === "";
    }

    function findDecoration() {
        for (let item = root.parent; item; item = item.parent) {
            const found = item["vkInputDecoration"];
            if (found)
                return found;
        }
        return null;
    }

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    Component.onCompleted: inheritedDecoration = findDecoration()
    onParentChanged: inheritedDecoration = findDecoration()


    Column {
        id: column
        width: Math.min(root.width, root.maximumWidth)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6

        Text {
            width: parent.width
            visible: root.label !== ""
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: root.shownError !== "" ? VkTheme.palette.error
                                          : input.activeFocus ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
            elide: Text.ElideRight
        }

        TextField {
            id: input
            objectName: root.objectName !== "" ? root.objectName + "Input" : "vkTextFieldInput"
            width: parent.width
            enabled: root.enabled
            // The hint is drawn below (hintText) so that a long one shrinks to fit rather than
            // being cut off in a narrow field.
            color: root.enabled ? VkTheme.palette.onSurface : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.38)
            selectionColor: VkTheme.withAlpha(VkTheme.palette.primary, 0.3)
            selectedTextColor: VkTheme.palette.onSurface
            font.pixelSize: 16
            topPadding: 14
            bottomPadding: 14
            leftPadding: root.prefixIcon !== "" ? 46 : 16
            rightPadding: trailingSlot.width > 0 ? trailingSlot.width + 16 : 16
            Accessible.name: root.label !== "" ? root.label : root.hint

            background: Rectangle {
                objectName: root.objectName !== "" ? root.objectName + "Box" : "vkTextFieldBox"
                radius: root.decoration.radius
                color: root.decoration.fillColor
                border.width: root.shownError !== "" ? 2
                            : input.activeFocus ? root.decoration.focusedBorderWidth : root.decoration.enabledBorderWidth
                border.color: root.shownError !== "" ? VkTheme.palette.error
                            : input.activeFocus ? root.decoration.focusedBorderColor
                            : root.enabled ? root.decoration.enabledBorderColor
                                           : VkTheme.withAlpha(VkTheme.palette.onSurface, 0.12)
            }

            onTextEdited: {
                if (root.validated)
                    root.validate();
                root.textEdited(text);
            }
            onAccepted: root.accepted()

            Text {
                id: hintText
                objectName: root.objectName !== "" ? root.objectName + "Hint" : "vkTextFieldHint"
                anchors.fill: parent
                anchors.leftMargin: input.leftPadding
                anchors.rightMargin: input.rightPadding
                visible: input.text === "" && input.preeditText === ""
                text: root.hint
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: VkTheme.palette.onSurfaceVariant
                font.pixelSize: input.font.pixelSize
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                elide: Text.ElideRight
            }

            VkIcon {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                visible: root.prefixIcon !== ""
                icon: root.prefixIcon
                color: VkTheme.palette.onSurfaceVariant
            }

            Row {
                id: trailingSlot
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Text {
            objectName: root.objectName !== "" ? root.objectName + "Error" : "vkTextFieldError"
            width: parent.width
            visible: root.shownError !== ""
            text: root.shownError
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: VkTheme.palette.error
            wrapMode: Text.Wrap
        }
    }
}
