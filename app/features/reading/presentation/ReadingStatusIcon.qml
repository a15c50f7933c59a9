import QtQuick
import Vesk.Core
import Vesk.Ui

// The trailing icon of a title or announcement: in review a cancel icon in the error colour
// ("cancel") or a check circle in the primary colour ("check"); while answering a chevron.
VkIcon {
    id: root

    property string status: "chevron"

    size: 24
    icon: status === "cancel" ? "highlight_off" : status === "check" ? "check_circle_outline" : "chevron_right"
    color: status === "cancel" ? VkTheme.palette.error
        : status === "check" ? VkTheme.palette.primary : VkTheme.palette.onSurfaceVariant
}
