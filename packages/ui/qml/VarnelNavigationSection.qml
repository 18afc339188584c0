import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A group heading of the side bar, or, collapsed, a short rule in its place; either way followed by
// a little space.
Item {
    id: root

    property string title
    property bool collapsed: false

    implicitWidth: root.collapsed ? look.collapsedRuleWidth : heading.implicitWidth
    implicitHeight: (root.collapsed ? ruleBox.height : heading.implicitHeight) + look.sectionSpaceBelow

    VarnelNavigationLook {
        id: look
        heading: heading.sectionStyle
        rule: rule.look
    }

    Kit.SidebarSection {
        id: heading
        objectName: "varnel.ui.navigationSection.heading"
        visible: !root.collapsed
        width: root.width
        height: heading.implicitHeight
        label: root.title
    }

    Item {
        id: ruleBox
        objectName: "varnel.ui.navigationSection.ruleBox"
        visible: root.collapsed
        width: root.width
        height: look.collapsedSectionHeight

        Kit.Divider {
            id: rule
            objectName: "varnel.ui.navigationSection.rule"
            anchors.centerIn: parent
            width: look.collapsedRuleWidth
            height: rule.implicitHeight
        }
    }
}
