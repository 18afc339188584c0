import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// One action of the customer editor bar under a tooltip that reads its label: compact, a square
// button with the icon alone; otherwise the label in its seat, after the globe picture when primary.
Item {
    id: action

    signal pressed()

    property string label
    // A kit icon name ("lucide:history").
    property string icon
    property bool compact: false
    property bool primary: false
    property string key

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    // The record depends on the fold, which changes with the bar's width.
    onCompactChanged: barLook.styleAction(button.buttonStyle, action.compact)

    VarnelCustomerEditorBarStyle {
        id: barLook
    }

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: action.label

        Kit.Button {
            id: button
            objectName: action.key
            variant: action.primary ? Kit.ButtonStyle.Primary : Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Sm
            shape: action.compact ? Kit.ButtonStyle.Square : Kit.ButtonStyle.Rectangle
            leading: action.primary && !action.compact ? globe : null
            child: action.compact ? iconOnly : seat
            Accessible.name: action.label
            onPressed: action.pressed()
            Component.onCompleted: barLook.styleAction(button.buttonStyle, action.compact)
        }
    }

    Component {
        id: iconOnly
        Kit.Icon {
            objectName: "varnel.customer.editor.action.icon"
            name: action.icon
            size: 14
        }
    }

    Component {
        id: seat
        VarnelCustomerEditorLabelSeat {
            text: action.label
            size: 13
        }
    }

    Component {
        id: globe
        VarnelEditorIcon {
            glyph: VarnelEditorArtwork.Globe
        }
    }
}
