import QtQuick

// A page that never comes to rest: a square moving for good.
Item {
    objectName: "animatedPage"

    Rectangle {
        width: 40
        height: 40
        color: "#1B2A5C"
        NumberAnimation on x { from: 0; to: 100; duration: 400; loops: Animation.Infinite }
    }
}
