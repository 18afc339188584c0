import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A quiet status pill of the customer editor bar: the neutral dot and a short text.
Item {
    id: root

    property string text

    implicitWidth: badge.implicitWidth
    implicitHeight: badge.implicitHeight

    VarnelCustomerEditorBarStyle {
        id: barLook
    }

    Kit.Badge {
        id: badge
        label: root.text
        tone: Kit.BadgeStyle.Neutral
        form: Kit.BadgeStyle.Label
        size: Kit.BadgeStyle.Md
        icon: Component {
            VarnelEditorIcon {
                glyph: VarnelEditorArtwork.NeutralDot
            }
        }
        Component.onCompleted: barLook.styleBadge(badge.look)
    }
}
