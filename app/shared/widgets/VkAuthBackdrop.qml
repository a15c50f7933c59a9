import QtQuick
import Vesk.Core
import Vesk.Ui

// The ground of the sign-in brand areas: the surface colour fading into the primary container
// over the last quarter of the height, under the faint grid.
Item {
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: VkTheme.palette.surface }
            GradientStop { position: 0.75; color: VkTheme.palette.surface }
            GradientStop { position: 1.0; color: VkTheme.palette.primaryContainer }
        }
    }
    VkGridBackground { anchors.fill: parent }
}
