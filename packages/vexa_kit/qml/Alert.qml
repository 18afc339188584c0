import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// The kit's inline message box: the variant's icon (or `icon`), the title over an optional
// description, an optional `action` and, when `dismiss` has a handler, a dismiss button, on the
// kit's surface in the variant's colours and announced with the variant's role. Stateless: its
// owner decides when it is shown. Title and description are plain text.
Item {
    id: root

    signal dismiss()

    property string title
    // Undefined: no description line.
    property var description: undefined
    property alias variant: alertLook.variant
    property Component icon: null
    property Component action: null
    readonly property alias look: alertLook
    // Decided once the alert is complete: whether `dismiss` has a handler.
    property bool dismissible: false

    implicitWidth: content.implicitWidth + surface.look.shown.paddingLeft + surface.look.shown.paddingRight
    implicitHeight: surface.height

    Component.onCompleted: root.dismissible = alertLook.handles(root, "dismiss")

    AlertStyle {
        id: alertLook
        objectName: "varnel.vexa_kit.alert.style"
    }

    VexaSemantics {
        objectName: "varnel.vexa_kit.alert.semantics"
        anchors.fill: parent
        role: alertLook.value.role
        label: root.title
        container: true

        OutlinedContainer {
            id: surface
            objectName: "varnel.vexa_kit.alert.surface"
            width: root.width
            height: Math.max(surface.implicitHeight, alertLook.value.minHeight)
            Component.onCompleted: alertLook.container = surface.look

            Item {
                id: content
                objectName: "varnel.vexa_kit.alert.content"
                width: parent.width
                height: row.implicitHeight
                // Centred in the least height; a taller row sets the height itself. (Read from the
                // look, not the body, whose height follows this item's.)
                y: Math.max(0, (alertLook.value.minHeight - surface.look.shown.paddingTop
                                - surface.look.shown.paddingBottom - content.height) / 2)
                implicitWidth: row.implicitWidth

                RowLayout {
                    id: row
                    objectName: "varnel.vexa_kit.alert.row"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: alertLook.value.gap

                    IconThemeScope {
                        objectName: "varnel.vexa_kit.alert.leading"
                        size: alertLook.value.iconSize
                        color: alertLook.value.iconColor
                        implicitWidth: leading.implicitWidth
                        implicitHeight: leading.implicitHeight
                        Layout.alignment: Qt.AlignVCenter

                        Loader {
                            id: leading
                            sourceComponent: root.icon !== null ? root.icon
                                             : alertLook.value.iconName.length > 0 ? variantIcon : null
                        }
                    }

                    Column {
                        id: texts
                        objectName: "varnel.vexa_kit.alert.texts"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter

                        DefaultTextStyle {
                            width: texts.width
                            height: titleText.implicitHeight
                            font: alertLook.value.titleStyle.font
                            color: alertLook.value.titleStyle.color
                            lineHeight: alertLook.value.titleStyle.lineHeight

                            WrappedText {
                                id: titleText
                                objectName: "varnel.vexa_kit.alert.title"
                                width: parent.width
                                text: root.title
                                wrapMode: Text.Wrap
                                clip: true
                            }
                        }

                        Item {
                            visible: root.description !== undefined
                            width: 1
                            height: alertLook.value.descriptionSpacing
                        }

                        DefaultTextStyle {
                            visible: root.description !== undefined
                            width: texts.width
                            height: descriptionText.implicitHeight
                            font: alertLook.value.descriptionStyle.font
                            color: alertLook.value.descriptionStyle.color
                            lineHeight: alertLook.value.descriptionStyle.lineHeight

                            WrappedText {
                                id: descriptionText
                                objectName: "varnel.vexa_kit.alert.description"
                                width: parent.width
                                text: root.description !== undefined ? root.description : ""
                                wrapMode: Text.Wrap
                            }
                        }
                    }

                    Loader {
                        objectName: "varnel.vexa_kit.alert.action"
                        active: root.action !== null
                        visible: active
                        sourceComponent: root.action
                        Layout.alignment: Qt.AlignVCenter
                    }

                    VexaSemantics {
                        objectName: "varnel.vexa_kit.alert.dismissLabel"
                        visible: root.dismissible
                        label: VexaLocalizations.dismissLabel
                        Layout.alignment: Qt.AlignVCenter

                        Loader {
                            objectName: "varnel.vexa_kit.alert.dismiss"
                            active: root.dismissible
                            sourceComponent: dismissControl
                        }
                    }
                }
            }
        }
    }

    Component {
        id: variantIcon

        Icon {
            objectName: "varnel.vexa_kit.alert.icon"
            name: alertLook.value.iconName
        }
    }

    Component {
        id: dismissControl

        Button {
            id: dismissButton
            objectName: "varnel.vexa_kit.alert.dismissButton"
            variant: ButtonStyle.Plain
            size: ButtonStyle.Md
            shape: ButtonStyle.Rectangle
            leading: Component {
                Icon { name: "lucide:x" }
            }
            onPressed: root.dismiss()
            Component.onCompleted: alertLook.dismissButton = dismissButton
        }
    }
}
