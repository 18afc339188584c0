import QtQuick
import varnel.ui

// The frame every settings section draws in: a vertical scroll whose column, at most 820 wide, sits
// at the top left under the heading and description, children stretched and 18 apart.
Flickable {
    id: root

    property string heading
    property string headingKey
    property string description
    default property alias content: column.data
    readonly property alias look: sectionLook
    readonly property real sidePadding: sectionLook.sidePadding(root.width)

    contentWidth: width
    contentHeight: column.implicitHeight + 2 * 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    VarnelSettingsSectionStyle {
        id: sectionLook
        objectName: "varnel.ui.settings.style"
    }

    Column {
        id: column
        objectName: "varnel.ui.settings.column"
        x: root.sidePadding
        y: 32
        width: Math.max(0, Math.min(820, root.width - 2 * root.sidePadding))
        spacing: 18

        Text {
            objectName: root.headingKey || "varnel.ui.settings.heading"
            width: parent.width
            text: root.heading
            wrapMode: Text.Wrap
            font: sectionLook.value.heading.font
            color: sectionLook.value.heading.color
            lineHeight: sectionLook.value.heading.lineHeight ?? 1
            Accessible.role: Accessible.Heading
            Accessible.name: root.heading
        }

        Text {
            objectName: "varnel.ui.settings.description"
            visible: root.description !== ""
            width: parent.width
            text: root.description
            wrapMode: Text.Wrap
            font: sectionLook.value.description.font
            color: sectionLook.value.description.color
            lineHeight: sectionLook.value.description.lineHeight ?? 1
        }
    }
}
