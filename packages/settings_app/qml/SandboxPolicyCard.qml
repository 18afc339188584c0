import QtQuick
import varnel.vexa_kit as Kit

// One filled card of the network policy: its label as a small title over one row per host.
Kit.Card {
    id: cardView

    // { id, key, label, rows }
    property var card
    // The dialog's SandboxPolicyStyle.
    property QtObject policyLook

    objectName: cardView.card.key
    variant: Kit.CardStyle.Filled

    readonly property color fill: cardView.policyLook.value.cardFill
    onFillChanged: cardView.policyLook.styleCard(cardView.look, cardView.fill)
    Component.onCompleted: cardView.policyLook.styleCard(cardView.look, cardView.fill)

    Column {
        id: rows
        width: parent.width
        spacing: 12

        Kit.WrappedText {
            width: parent.width
            steps: ["titleSmall"]
            text: cardView.card.label
        }

        Repeater {
            model: cardView.card.rows

            SandboxHostRow {
                required property var modelData
                width: rows.width
                entry: modelData
                policyLook: cardView.policyLook
            }
        }
    }
}
