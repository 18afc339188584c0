import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A tab of the editor's tab strip (`variant` Editor) or of the terminal's session tabs (Panel): the
// optional `leading` view, the label (one line, at most `maxLabelWidth`), the `trailing` views and,
// when `onClose` has a handler, a close button labelled `closeLabel` and keyed `closeKey`, dimmed
// while the chip is neither active nor hovered. A tap anywhere else on the chip selects it.
Item {
    id: root

    signal select()
    signal close()

    property string label
    property bool active: false
    property Component leading: null
    // Views after the label, usually badges.
    property alias trailing: trailingRow.data
    property string closeKey
    property string closeLabel
    property real maxLabelWidth: 220
    // A VarnelTabChipStyle.Variant.
    property int variant: VarnelTabChipStyle.Panel
    // The close button takes the hover from the chip's own handler, and still counts as the chip.
    readonly property bool hovered: hover.hovered || (closeButton.item !== null && closeButton.item.button.hovered)
    readonly property alias look: chipLook
    // Decided once the chip is complete: which signals have handlers.
    property bool selects: false
    property bool closes: false

    implicitWidth: chipLook.value.paddingLeft + content.implicitWidth + chipLook.value.paddingRight
    implicitHeight: Math.max(chipLook.value.minHeight, content.implicitHeight)

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.selectable: true
    Accessible.selected: root.active

    Component.onCompleted: {
        root.selects = chipLook.handles(root, "select")
        root.closes = chipLook.handles(root, "close")
    }

    VarnelTabChipStyle {
        id: chipLook
        objectName: "varnel.ui.tabChip.style"
        variant: root.variant
        active: root.active
        hovered: root.hovered
        closable: root.closes
        closeTarget: closeButton.item ? closeButton.item.button : null
    }

    Rectangle {
        objectName: "varnel.ui.tabChip.background"
        anchors.fill: parent
        color: chipLook.value.background
    }

    HoverHandler {
        id: hover
        cursorShape: root.selects ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    // Taps anywhere on the chip; the close button takes its own.
    MouseArea {
        objectName: "varnel.ui.tabChip.tap"
        anchors.fill: parent
        enabled: root.selects
        onClicked: root.select()
    }

    Row {
        id: content
        objectName: "varnel.ui.tabChip.content"
        x: chipLook.value.paddingLeft
        anchors.verticalCenter: parent.verticalCenter
        spacing: chipLook.value.spacing

        Loader {
            objectName: "varnel.ui.tabChip.leading"
            active: root.leading !== null
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.leading
        }

        Text {
            objectName: "varnel.ui.tabChip.label"
            width: Math.min(implicitWidth, root.maxLabelWidth)
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            maximumLineCount: 1
            font: chipLook.value.labelStyle.font
            color: chipLook.value.labelStyle.color
        }

        Row {
            id: trailingRow
            objectName: "varnel.ui.tabChip.trailing"
            visible: trailingRow.children.length > 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: chipLook.value.spacing
        }

        Loader {
            id: closeButton
            active: root.closes
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: CloseButton {
                objectName: root.closeKey
                label: root.closeLabel
                iconSize: chipLook.value.closeIconSize
                onPressed: root.close()
            }
        }
    }

    // The editor's active marker, over the chip's top.
    Rectangle {
        objectName: "varnel.ui.tabChip.marker"
        width: root.width
        height: chipLook.value.markerHeight
        visible: chipLook.value.markerHeight > 0
        color: chipLook.value.markerColor
    }

    // The right edge (editor) or the bottom edge (panel).
    Rectangle {
        objectName: "varnel.ui.tabChip.edge"
        x: chipLook.value.edgeAtBottom ? 0 : root.width - width
        y: chipLook.value.edgeAtBottom ? root.height - height : 0
        width: chipLook.value.edgeAtBottom ? root.width : chipLook.value.edgeWidth
        height: chipLook.value.edgeAtBottom ? chipLook.value.edgeWidth : root.height
        color: chipLook.value.edgeColor
    }

    // The ghost square button with the "x" icon, always pressable while shown; at full opacity while
    // the chip is active or hovered.
    component CloseButton: Item {
        id: close

        signal pressed()

        property string label
        property real iconSize: 0
        readonly property alias button: kit

        implicitWidth: kit.implicitWidth
        implicitHeight: kit.implicitHeight
        opacity: chipLook.value.closeOpacity
        Accessible.role: Accessible.Button
        Accessible.name: close.label
        Accessible.onPressAction: close.pressed()

        Kit.Button {
            id: kit
            objectName: "varnel.ui.tabChip.closeButton"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Xs
            shape: Kit.ButtonStyle.Square
            child: closeIcon
            onPressed: close.pressed()
        }

        Component {
            id: closeIcon

            Kit.Icon {
                objectName: "varnel.ui.tabChip.closeIcon"
                name: "lucide:x"
                size: close.iconSize
                color: chipLook.value.closeIconColor
            }
        }
    }
}
