import QtQuick

// A page of ours with one runtime fault, chosen by `fault`: a TypeError, a binding loop, a
// bundled picture that is missing; or a network picture that cannot be fetched, which is none.
Item {
    id: page

    property string fault: ""
    property var missing: null

    width: 200
    height: 100

    Text {
        objectName: "typeError"
        text: page.fault === "typeError" ? page.missing.width : ""
    }
    Item {
        id: first
        width: page.fault === "bindingLoop" ? second.width + 1 : 10
    }
    Item {
        id: second
        width: first.width
    }
    Image {
        objectName: "picture"
        source: page.fault === "missingPicture" ? "qrc:/no/such/picture.png"
              : page.fault === "networkPicture" ? "http://127.0.0.1:1/picture.png" : ""
    }
}
