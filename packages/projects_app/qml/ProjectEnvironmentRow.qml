import QtQuick
import varnel.vexa_kit as Kit

// One variable: name and value in a monospaced face, each cut with an ellipsis, and the file's
// date; side by side (260 / rest / 120) on a wide page, stacked on a narrow one.
Item {
    id: row

    property var entry
    property bool oneLine: true
    property bool interactive: true
    signal pressed()

    objectName: "project.environment.entry." + row.entry.name
    implicitHeight: (row.oneLine ? nameText.implicitHeight : nameText.implicitHeight + valueText.implicitHeight
                     + dateTip.height + 8) + 20

    Kit.Clickable {
        objectName: "project.environment.entry.press." + row.entry.name
        anchors.fill: parent
        enabled: row.interactive
        onPressed: row.pressed()
    }

    Kit.WrappedText {
        id: nameText
        x: 12
        y: 10
        width: row.oneLine ? 260 - 12 : row.width - 24
        elide: Text.ElideRight
        steps: ["bodySmall", "mono", "semiBold"]
        text: row.entry.name
    }
    Kit.WrappedText {
        id: valueText
        x: row.oneLine ? 260 : 12
        y: row.oneLine ? 10 : nameText.y + nameText.implicitHeight + 4
        width: row.oneLine ? row.width - 260 - 120 : row.width - 24
        elide: Text.ElideRight
        steps: ["bodySmall", "mono", "onSurfaceVariant"]
        text: row.entry.value
    }
    Kit.Tooltip {
        id: dateTip
        message: "파일 수정일"
        x: row.oneLine ? row.width - 120 : 12
        y: row.oneLine ? 10 : valueText.y + valueText.implicitHeight + 4
        width: row.oneLine ? 108 : dateText.implicitWidth
        height: dateText.implicitHeight
        Kit.WrappedText {
            id: dateText
            objectName: "project.environment.entry.date." + row.entry.name
            width: parent.width
            horizontalAlignment: row.oneLine ? Text.AlignRight : Text.AlignLeft
            steps: ["labelSmall", "onSurfaceVariant"]
            text: row.entry.date
        }
    }
}
