import QtQuick
import varnel.ui

// One card of a settings section: the content surface's fill, corner radius 16, its children in a
// stretched column under the padding the section gives (24 on the sides, 22 above and below).
Rectangle {
    id: root

    default property alias content: column.data
    property real sidePadding: 24
    property real topPadding: 22
    property real bottomPadding: 22
    property alias spacing: column.spacing

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + root.topPadding + root.bottomPadding
    radius: 16
    color: cardLook.value.cardFill

    VarnelSettingsSectionStyle {
        id: cardLook
        objectName: "varnel.ui.settings.card.style"
    }

    Column {
        id: column
        objectName: "varnel.ui.settings.card.column"
        x: root.sidePadding
        y: root.topPadding
        width: root.width - 2 * root.sidePadding
    }
}
