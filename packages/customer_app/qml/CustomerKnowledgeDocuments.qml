import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The knowledge page's documents panel: the count, a progress bar while loading and one row per
// document with its summary and badge; a row opens its document.
VarnelPanel {
    id: panel

    required property var model
    property real minimumHeight: 0

    height: Math.max(panel.minimumHeight, rows.implicitHeight + 40)
    padding: 20
    color: CustomerPalette.card
    radius: 16
    outlined: true

    Column {
        id: rows
        width: panel.width - 40
        spacing: 12

        CustomerText {
            objectName: "knowledge.documents.title"
            size: 16
            weight: 600
            text: "문서 " + panel.model.documentCount + "편"
        }

        Kit.Progress {
            objectName: "knowledge.documents.progress"
            visible: panel.model.loading
            width: rows.width
        }

        Repeater {
            model: panel.model.documents

            Kit.Clickable {
                id: row
                required property var modelData
                objectName: "knowledge.document." + row.modelData.id
                width: rows.width
                height: line.implicitHeight + 16
                onPressed: panel.model.startOpenDocument(row.modelData.id)

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: CustomerPalette.tint
                }

                Row {
                    id: line
                    x: 12
                    y: 8
                    width: row.width - 24
                    spacing: 10

                    Kit.Icon { name: "lucide:file"; size: 18; anchors.verticalCenter: parent.verticalCenter }

                    Column {
                        width: line.width - 28 - badge.width - 10
                        spacing: 2
                        CustomerText { width: parent.width; weight: 600; wrapMode: Text.NoWrap; elide: Text.ElideRight; text: row.modelData.title }
                        CustomerText {
                            width: parent.width
                            size: 13
                            color: CustomerPalette.label
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            text: row.modelData.summary
                        }
                    }

                    Row {
                        id: badge
                        objectName: "knowledge.badge." + row.modelData.id
                        property color tone: CustomerPalette.knowledgeTone(row.modelData.tone)
                        property string label: row.modelData.badge
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle { width: 6; height: 6; radius: 3; color: badge.tone; anchors.verticalCenter: parent.verticalCenter }
                        CustomerText { size: 12; weight: 500; wrapMode: Text.NoWrap; color: badge.tone; text: badge.label }
                    }
                }
            }
        }
    }
}
