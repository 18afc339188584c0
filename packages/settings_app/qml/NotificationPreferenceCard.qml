import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// One filled card of the notification section: a row per preference, dividers between them.
Kit.Card {
    id: card

    // { preference, key, title, description, checked }
    property var rows: []
    property real verticalPadding: 0
    // The NotificationSection and its NotificationSectionStyle.
    property QtObject section
    property QtObject style

    variant: Kit.CardStyle.Filled

    readonly property color fill: card.style.value.cardFill
    onFillChanged: card.style.styleCard(card.look, card.fill)
    Component.onCompleted: card.style.styleCard(card.look, card.fill)

    Item {
        width: parent.width
        implicitHeight: rowColumn.implicitHeight + 2 * card.verticalPadding

        Column {
            id: rowColumn
            x: 24
            y: card.verticalPadding
            width: parent.width - 48

            Repeater {
                model: card.rows

                Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: rowColumn.width

                    Rectangle {
                        objectName: "varnel.settings.notifications.divider"
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: card.style.value.divider
                    }

                    Item {
                        width: parent.width
                        implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 24

                        Column {
                            id: texts
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - toggle.width - 16
                            spacing: 2

                            Kit.WrappedText {
                                width: parent.width
                                wrapMode: Text.Wrap
                                steps: card.style.value.rowTitleSteps
                                text: entry.modelData.title
                            }

                            Kit.WrappedText {
                                visible: entry.modelData.description !== ""
                                width: parent.width
                                wrapMode: Text.Wrap
                                steps: card.style.value.rowDescriptionSteps
                                text: entry.modelData.description
                            }
                        }

                        Kit.Toggle {
                            id: toggle
                            objectName: entry.modelData.key
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.name: entry.modelData.title
                            value: entry.modelData.checked
                            interactive: card.section.controlsEnabled
                            onChanged: (value) => card.section.toggle(entry.modelData.preference, value)
                        }
                    }
                }
            }
        }
    }
}
