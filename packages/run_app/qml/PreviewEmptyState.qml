import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The plain-words account that fills the device frame while no page can be shown: an icon, spinner
// or picture, a title, a sentence or two and the buttons that move the run on, at most 360 wide and
// scrolling when the room is short. An empty look draws nothing.
Flickable {
    id: root
    objectName: "varnel.preview.empty"

    required property PreviewEmptyStateLook look
    signal run()
    signal showOutput()
    signal stop()

    visible: !root.look.empty
    contentWidth: root.width
    contentHeight: Math.max(root.height, emptyState.implicitHeight)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function press(action) {
        if (action === "run")
            root.run()
        else if (action === "output")
            root.showOutput()
        else
            root.stop()
    }

    Kit.EmptyState {
        id: emptyState
        width: Math.min(root.width, 360)
        height: root.contentHeight
        x: (root.width - width) / 2
        variant: root.look.roomier ? Kit.EmptyStateStyle.Normal : Kit.EmptyStateStyle.Compact
        tone: root.look.error ? Kit.EmptyStateStyle.Failure : Kit.EmptyStateStyle.Neutral
        showIcon: root.look.loading || root.look.icon !== "" || root.look.illustration !== ""
        title: root.look.title
        description: root.look.description
        icon: Component {
            Item {
                implicitWidth: root.look.prominent ? 48 : content.implicitWidth
                implicitHeight: root.look.prominent ? 48 : content.implicitHeight

                Rectangle {
                    visible: root.look.prominent
                    anchors.fill: parent
                    radius: width / 2
                    color: Kit.Theme.data.surfaceContainerHigh
                }
                Loader {
                    id: content
                    anchors.centerIn: parent
                    sourceComponent: root.look.loading ? spinner : root.look.illustration !== "" ? picture : glyph
                }
            }
        }
        action: root.look.actions.length === 0 ? null : buttons
    }

    Component {
        id: spinner
        Kit.Loading {
            id: loading
            objectName: "varnel.preview.loading"
            variant: Kit.LoadingStyle.Spinner
            Component.onCompleted: root.look.styleSpinner(loading.look)
        }
    }
    Component {
        id: picture
        Image {
            objectName: "varnel.preview.empty.illustration"
            source: "qrc:/varnel/run_app/" + root.look.illustration
            sourceSize: Qt.size(96, 96)
        }
    }
    // The kit's icon set has no "search-x"; the ui package draws it.
    Component {
        id: glyph
        Loader {
            objectName: "varnel.preview.empty.icon"
            sourceComponent: root.look.icon === "" ? null : root.look.icon === "search-x" ? drawnGlyph : kitGlyph
        }
    }
    Component {
        id: kitGlyph
        Kit.Icon {
            // Read once more while the loader switches away from it.
            name: root.look.icon !== "" ? "lucide:" + root.look.icon : "lucide:circle-alert"
            size: 24
        }
    }
    Component {
        id: drawnGlyph
        VarnelAsset {
            source: "assets/preview/search-x.svg"
            size: 24
            tint: Kit.IconThemeScope.color
            excludeFromSemantics: true
        }
    }
    Component {
        id: buttons
        // Centred under the texts; the buttons are few enough that they never need a second row.
        Item {
            objectName: "varnel.preview.empty.actions"
            implicitWidth: Math.min(actionRow.implicitWidth, 360)
            implicitHeight: actionRow.implicitHeight

            Row {
                id: actionRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                Repeater {
                    model: root.look.actions
                    VarnelButton {
                        required property var modelData
                        objectName: modelData.key
                        label: modelData.label
                        height: modelData.primary ? 40 : 32
                        primary: modelData.primary
                        quiet: modelData.quiet
                        // A run button without its callback shows disabled.
                        Component.onCompleted: pressable = modelData.enabled
                        onPressed: {
                            if (modelData.enabled)
                                root.press(modelData.action)
                        }
                    }
                }
            }
        }
    }
}
