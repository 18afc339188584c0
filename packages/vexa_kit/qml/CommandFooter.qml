import QtQuick
import varnel.vexa_kit

// The palette's key hints: up and down to move, Enter to activate and, at the far end, Esc to close.
Rectangle {
    id: footer

    required property var values

    implicitHeight: row.implicitHeight + footer.values.footerPadding.top + footer.values.footerPadding.bottom
    color: footer.values.footerColor

    component HintIcon: Kbd {
        required property string glyph
        icon: Component {
            Icon {
                name: glyph
                size: 12
            }
        }
    }

    component HintText: DefaultTextStyle {
        property alias text: hint.text
        width: Math.min(hint.implicitWidth, implicitWidth)
        implicitWidth: hint.implicitWidth
        height: hint.implicitHeight
        font: footer.values.footerTextStyle.font
        color: footer.values.footerTextStyle.color
        lineHeight: footer.values.footerTextStyle.lineHeight

        WrappedText {
            id: hint
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: footer.values.footerPadding.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: footer.values.footerSpacing

        HintIcon { glyph: "lucide:arrow-up"; anchors.verticalCenter: parent.verticalCenter }
        HintIcon { glyph: "lucide:arrow-down"; anchors.verticalCenter: parent.verticalCenter }
        HintText { objectName: "varnel.vexa_kit.command.footerMove"; text: VexaLocalizations.commandMove; anchors.verticalCenter: parent.verticalCenter }
        HintIcon { glyph: "lucide:corner-down-left"; anchors.verticalCenter: parent.verticalCenter }
        HintText { text: VexaLocalizations.commandActivate; anchors.verticalCenter: parent.verticalCenter }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: footer.values.footerPadding.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: footer.values.footerSpacing

        Kbd { keys: ["esc"]; anchors.verticalCenter: parent.verticalCenter }
        HintText { objectName: "varnel.vexa_kit.command.footerDismiss"; text: VexaLocalizations.commandDismiss; anchors.verticalCenter: parent.verticalCenter }
    }
}
