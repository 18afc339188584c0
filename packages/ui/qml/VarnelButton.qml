import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The application's standard text button (neutral, primary, destructive or quiet) at the height it
// is given (32, 36, 40 or 48): the kit's button restyled in the application's colours, holding an
// optional leading view and the label seat. Without an `onPressed` handler it looks disabled and
// does nothing.
Item {
    id: root

    signal pressed()

    property string label
    property bool primary: false
    property bool destructive: false
    property bool quiet: false
    property bool fullWidth: false
    property bool menuRow: false
    property Component leading: null
    // The caller's focus node, through which it asks for and follows the button's keyboard focus.
    property alias focusNode: kit.focusNode
    readonly property alias look: varnelLook
    // Decided once the button is complete: whether `pressed` has a handler.
    property bool pressable: false

    implicitWidth: kit.implicitWidth
    implicitHeight: 36
    width: root.fullWidth && root.parent ? root.parent.width : root.implicitWidth

    Component.onCompleted: root.pressable = varnelLook.handles(root, "pressed")

    VarnelButtonStyle {
        id: varnelLook
        objectName: "varnel.ui.button.style"
        height: root.height
        buttonEnabled: root.pressable
        primary: root.primary
        destructive: root.destructive
        quiet: root.quiet
        menuRow: root.menuRow
        emptyLabel: root.label.length === 0
        target: kit
    }

    Kit.Button {
        id: kit
        objectName: "varnel.ui.button.kit"
        width: root.width
        height: root.height
        variant: root.quiet ? Kit.ButtonStyle.Ghost : Kit.ButtonStyle.Secondary
        size: Kit.ButtonStyle.Sm
        shape: Kit.ButtonStyle.Rectangle
        interactive: root.pressable
        leading: content
        onPressed: root.pressed()
    }

    Component {
        id: content

        // Placed by hand rather than in a Row: the seat's width follows the room the button leaves,
        // while the button's own width follows only the implicit widths here.
        Item {
            id: holder
            readonly property real room: root.width - 2 * varnelLook.value.horizontalPadding
            readonly property real leadingWidth: leadingView.active ? leadingView.implicitWidth + varnelLook.value.gap : 0
            implicitWidth: holder.leadingWidth + seat.implicitWidth
            implicitHeight: Math.max(leadingView.implicitHeight, seat.implicitHeight)

            Item {
                id: placed
                x: root.menuRow ? 0 : Math.max(0, (holder.room - placed.width) / 2)
                width: holder.leadingWidth + seat.width
                height: holder.height

                Loader {
                    id: leadingView
                    objectName: "varnel.ui.button.leading"
                    active: root.leading !== null
                    visible: active
                    sourceComponent: root.leading
                    anchors.verticalCenter: parent.verticalCenter
                }

                Item {
                    id: seat
                    objectName: "varnel.button.label-seat"
                    x: holder.leadingWidth
                    implicitWidth: Math.ceil(seatLabel.implicitWidth + 2 * varnelLook.value.seatInset)
                    implicitHeight: seatLabel.implicitHeight
                    width: Math.min(seat.implicitWidth, Math.max(0, holder.room - holder.leadingWidth))
                    height: seat.implicitHeight
                    anchors.verticalCenter: parent.verticalCenter

                    Kit.WrappedText {
                        id: seatLabel
                        objectName: "varnel.ui.button.label"
                        x: varnelLook.value.seatInset
                        width: seat.width - 2 * varnelLook.value.seatInset
                        text: root.label
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
