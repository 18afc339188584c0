import QtQuick
import varnel.vexa_kit

// The heading above a group of sidebar rows: its `label` on one line, cut with an ellipsis.
Item {
    id: section

    property string label
    readonly property alias sectionStyle: style
    readonly property var look: style.value

    implicitWidth: heading.implicitWidth + section.look.paddingLeft + section.look.paddingRight
    implicitHeight: heading.implicitHeight + section.look.paddingTop + section.look.paddingBottom
    Accessible.role: Accessible.Heading
    Accessible.name: section.label

    SidebarSectionStyle {
        id: style
        objectName: "varnel.vexa_kit.sidebarSection.style"
    }

    DefaultTextStyle {
        x: section.look.paddingLeft
        y: section.look.paddingTop
        width: section.width - section.look.paddingLeft - section.look.paddingRight
        height: section.height - section.look.paddingTop - section.look.paddingBottom
        font: section.look.textStyle.font
        color: section.look.textStyle.color
        lineHeight: section.look.textStyle.lineHeight

        WrappedText {
            id: heading
            objectName: "varnel.vexa_kit.sidebarSection.label"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: section.label
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
