import QtQuick
import QtQuick.Shapes
import Vesk

// Every control of the UI kit in the theme and language in effect: a test fixture, not a
// page of the app. tst_kit_gallery drives it and takes its screenshots.
Rectangle {
    id: gallery


    // One column up to the tablet widths: the controls' default widths follow the window there
    // (70 % of it, at most 400) and would not fit half of it.
    readonly property int columns: width < 1000 ? 1 : width < 1500 ? 2 : 3
    readonly property real cardWidth: (scroll.width - 48 - (columns - 1) * 24) / columns

    objectName: "kitGallery"
    color: VkTheme.palette.scaffoldBackground

    Component.onCompleted: emailField.validate()

    VkConnectivityScope {
        anchors.fill: parent

        VkScrollableContent {
            id: scroll
            objectName: "galleryScroll"
            anchors.fill: parent
            padding: 24

            Flow {
                width: parent.width
                spacing: 24

                GallerySection {
                    width: gallery.cardWidth
                    title: "Buttons"

                    // The default widths follow the window; the cards are narrower at tablet widths.
                    VkPrimaryButton {
                        width: Math.min(implicitWidth, parent.width)
                        label: qsTrId("emptyStateRetry")
                    }
                    VkPrimaryButton {
                        width: Math.min(implicitWidth, parent.width)
                        label: "Weiter"
                        leadingIcon: "arrow_back"
                        trailingIcon: "arrow_forward"
                    }
                    Row {
                        spacing: 12
                        VkPrimaryButton {
                            label: "Senden"
                            compact: true
                            isLoading: true
                        }
                        VkPrimaryButton {
                            label: "Gesperrt"
                            compact: true
                            enabled: false
                        }
                        VkPrimaryButton {
                            label: "Kompakt"
                            compact: true
                            backgroundColor: VkTheme.palette.secondary
                            foregroundColor: VkTheme.palette.onSecondary
                        }
                    }
                    VkSecondaryButton {
                        width: Math.min(implicitWidth, parent.width)
                        label: "Zurück"
                        leadingIcon: "arrow_back"
                    }
                    Row {
                        spacing: 12
                        VkSecondaryButton {
                            label: "Kompakt"
                            compact: true
                        }
                        VkSecondaryButton {
                            label: "Gesperrt"
                            compact: true
                            enabled: false
                        }
                    }
                    Row {
                        spacing: 12
                        VkTertiaryButton {
                            label: "Passwort vergessen?"
                        }
                        VkTertiaryButton {
                            label: "Gesperrt"
                            enabled: false
                        }
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Text fields"

                    VkTextField {
                        id: emailField
                        width: parent.width
                        label: "E-Mail"
                        hint: "name@example.de"
                        prefixIcon: "mail_outline"
                        text: "anna@localhost"
                        validator: function(value) { return VkFormValidators.email(value); }
                    }
                    VkTextField {
                        width: parent.width
                        label: "Telefon"
                        hint: "+49 30 1234567"
                        prefixIcon: "phone"
                    }
                    VkPasswordField {
                        width: parent.width
                        label: "Passwort"
                        hint: "••••••••"
                        prefixIcon: "lock_outline"
                        text: "Geheim123!"
                    }
                    VkPasswordField {
                        width: parent.width
                        label: "Passwort (sichtbar)"
                        prefixIcon: "lock_outline"
                        text: "Geheim123!"
                        obscured: false
                        errorText: qsTrId(VkFormValidators.strongPassword("geheim"))
                    }
                    VkTextField {
                        width: parent.width
                        label: "Gesperrt"
                        text: "Nicht änderbar"
                        enabled: false
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Icons and avatars"

                    Flow {
                        width: parent.width
                        spacing: 14
                        Repeater {
                            model: ["visibility", "visibility_off", "check_circle_outline", "error_outline",
                                "warning_amber", "info_outline", "inbox", "wifi_off", "cloud_off", "cloud_done",
                                "image", "broken_image", "close", "person_outline", "mail_outline", "lock_outline",
                                "phone", "refresh", "search", "send", "play_arrow", "arrow_back", "arrow_forward"]
                            VkIcon {
                                required property string modelData
                                icon: modelData
                                size: 24
                            }
                        }
                    }
                    Row {
                        spacing: 16
                        VkIcon {
                            icon: "close"
                            interactive: true
                            tooltip: "Schließen"
                            tapAction: function() {}
                        }
                        VkIcon {
                            icon: "info"
                            size: 32
                            color: VkTheme.palette.tertiary
                        }
                        VkAvatar {
                            initials: ""
                        }
                        VkAvatar {
                            initials: "ab"
                        }
                        VkAvatar {
                            initials: "MK"
                        }
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Images"

                    Row {
                        spacing: 12
                        readonly property real tile: (parent.width - 24) / 3
                        VkAppImage {
                            width: parent.tile
                            height: parent.tile * 0.7
                            path: "assets/images/modules/horen_mt1_teil1.jpg"
                        }
                        VkAppImage {
                            width: parent.tile
                            height: parent.tile * 0.7
                            path: ""
                        }
                        VkAppImage {
                            width: parent.tile
                            height: parent.tile * 0.7
                            path: "http://127.0.0.1:9/none.jpg"
                            fallbackIcon: "broken_image"
                        }
                    }
                    Row {
                        spacing: 12
                        readonly property real tile: (parent.width - 24) / 3
                        VkAppImage {
                            width: parent.tile
                            height: parent.tile * 0.7
                            path: "assets/images/modules/sprechen_mt2_teil2.jpg"
                        }
                        VkModuleImageLoadingPlaceholder {
                            width: parent.tile
                            height: parent.tile * 0.7
                        }
                        VkModuleImageErrorPlaceholder {
                            width: parent.tile
                            height: parent.tile * 0.7
                        }
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Empty states"

                    VkEmptyStateBody {
                        width: parent.width
                        reason: EmptyStateReason.NoData
                    }
                    VkEmptyStateBody {
                        width: parent.width
                        reason: EmptyStateReason.NoConnection
                        retryable: true
                    }
                    VkEmptyStateBody {
                        width: parent.width
                        reason: EmptyStateReason.LoadFailed
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Async body: loading, error, empty, data"

                    Repeater {
                        model: ["loading", "error", "empty", "data"]
                        VkAsyncStateBody {
                            required property string modelData
                            width: parent.width
                            height: 64
                            loading: modelData === "loading"
                            hasError: modelData === "error"
                            errorKey: "networkErrorTimeout"
                            value: modelData === "empty" ? [] : modelData === "data"
                                   ? ["Teil 1 : Anzeigen", "Teil 2 : Zeitungsartikel", "Teil 3 : Meinungen"] : undefined
                            loadingComponent: Item {
                                VkSpinner {
                                    anchors.centerIn: parent
                                    color: VkTheme.palette.primary
                                }
                            }
                            errorComponent: Text {
                                property string error
                                verticalAlignment: Text.AlignVCenter
                                text: "error: " + error
                                textFormat: Text.PlainText
                                color: VkTheme.palette.error
                            }
                            emptyComponent: Text {
                                verticalAlignment: Text.AlignVCenter
                                text: qsTrId("emptyStateNoData")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VkTheme.palette.onSurfaceVariant
                            }
                            dataComponent: Column {
                                property var items: []
                                Repeater {
                                    model: parent.items
                                    Text {
                                        required property string modelData
                                        text: modelData
                                        textFormat: Text.PlainText
                                        color: VkTheme.palette.onSurface
                                    }
                                }
                            }
                        }
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Connectivity banner"

                    VkConnectivityScope {
                        objectName: "offlineScope"
                        width: parent.width
                        height: 120
                        Rectangle {
                            anchors.fill: parent
                            color: VkTheme.palette.surfaceContainer
                        }
                    }
                    VkConnectivityScope {
                        objectName: "backOnlineScope"
                        width: parent.width
                        height: 120
                        Rectangle {
                            anchors.fill: parent
                            color: VkTheme.palette.surfaceContainer
                        }
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Countdown and durations"

                    Flow {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: [3, 2, 1, 0]
                            VkNumericCountdownDisplay {
                                required property int modelData
                                count: modelData
                            }
                        }
                    }
                    Text {
                        text: DurationFormat.formatTimerDisplay(5) + "   " + DurationFormat.formatTimerDisplay(65) + "   "
                              + DurationFormat.formatDuration(125)
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        color: VkTheme.palette.onSurface
                    }
                }

                GallerySection {
                    width: gallery.cardWidth
                    title: "Theme"

                    Shape {
                        width: parent.width
                        height: 90
                        ShapePath {
                            strokeWidth: 0
                            strokeColor: "transparent"
                            fillGradient: LinearGradient {
                                x1: 0
                                y1: 0
                                x2: gallery.cardWidth - 40
                                y2: 90
                                GradientStop { position: 0; color: VkTheme.palette.gradientColors[0] }
                                GradientStop { position: 0.5; color: VkTheme.palette.gradientColors[1] }
                                GradientStop { position: 1; color: VkTheme.palette.gradientColors[2] }
                            }
                            startX: 0
                            startY: 0
                            PathLine { x: gallery.cardWidth - 40; y: 0 }
                            PathLine { x: gallery.cardWidth - 40; y: 90 }
                            PathLine { x: 0; y: 90 }
                            PathLine { x: 0; y: 0 }
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: ["primary", "primaryContainer", "secondary", "secondaryContainer", "tertiary",
                                "tertiaryContainer", "error", "errorContainer", "surface", "surfaceContainerLow",
                                "surfaceContainer", "surfaceContainerHighest", "outline", "outlineVariant",
                                "inverseSurface", "scaffoldBackground"]
                            Rectangle {
                                required property string modelData
                                width: 40
                                height: 40
                                radius: 8
                                color: VkTheme.palette[modelData]
                                border.width: 1
                                border.color: VkTheme.palette.outline
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 70
                        radius: 12
                        color: VkTheme.demarrage.surface
                        Text {
                            anchors.centerIn: parent
                            text: "Démarrage"
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            font.weight: Font.DemiBold
                            color: VkTheme.demarrage.onSurface
                        }
                    }
                }
            }
        }
    }

    VkSnackBarView {
        anchors.fill: parent
    }
}
