import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The documents tab: the documents in section order beside (or, when narrow or the text is large,
// in a select field above) the current one in the reading layout.
Item {
    id: root

    required property KnowledgeDocumentsPaneModel model
    // The text scaler's factor times the kit theme's scaling.
    property real textScale: 1

    readonly property bool navigation: root.model.usesNavigation(root.width, root.textScale)

    objectName: "knowledge.documents"

    RenewalText {
        objectName: "knowledge.documents.empty"
        visible: root.model.empty
        anchors.centerIn: parent
        text: "아직 문서가 없습니다"
        color: RenewalLook.muted
    }

    Item {
        id: navigationColumn
        objectName: "knowledge.document.navigation"
        visible: !root.model.empty && root.navigation
        width: 240
        height: root.height

        Flickable {
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: entries.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: entries
                width: parent.width

                Repeater {
                    model: root.model.entries

                    Kit.MenuItem {
                        required property var modelData
                        objectName: "knowledge.document.open." + modelData.path
                        width: entries.width
                        text: modelData.title
                        size: Kit.MenuItemStyle.Sm
                        tone: Kit.MenuItemStyle.Neutral
                        selected: modelData.current
                        onPressed: root.model.select(modelData.path)
                    }
                }
            }
        }

        Rectangle {
            x: navigationColumn.width - 1
            width: 1
            height: navigationColumn.height
            color: RenewalLook.border
        }
    }

    Kit.Select {
        id: select
        objectName: "knowledge.document.select"
        visible: !root.model.empty && !root.navigation
        x: 24
        y: 16
        width: Math.max(0, root.width - 48)
        size: Kit.SelectStyle.Md
        options: root.model.entries.map(entry => ({ "value": entry.path, "label": entry.title }))
        value: root.model.currentPath
        onChanged: (value) => root.model.select(value)
    }

    KnowledgeDocumentView {
        visible: !root.model.empty
        x: root.navigation ? navigationColumn.width : 0
        y: root.navigation ? 0 : select.y + select.height + 8
        width: root.width - x
        height: root.height - y
        model: root.model.documentView
        textScale: root.textScale
    }
}
