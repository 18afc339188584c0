import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The project page's tabs over a thin rule: the selected one underlined with a semi-bold label,
// the others grey; the sessions tab carries its count.
Item {
    id: root

    required property RenewalProjectDetailModel model

    implicitHeight: tabs.implicitHeight + 1

    Rectangle {
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: RenewalLook.border
    }

    Flow {
        id: tabs
        width: root.width
        spacing: 24

        Repeater {
            model: root.model.tabs

            delegate: Item {
                id: tab
                required property var modelData
                readonly property bool selected: root.model.selectedTab === tab.modelData.id

                objectName: "renewal.project.tab." + tab.modelData.id
                implicitWidth: label.implicitWidth
                implicitHeight: label.implicitHeight + 3
                enabled: tab.modelData.enabled
                opacity: tab.enabled ? 1 : 0.4
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData.label
                Accessible.selected: tab.selected

                Row {
                    id: label
                    spacing: 6
                    bottomPadding: 10

                    RenewalText {
                        text: tab.modelData.label
                        weight: tab.selected ? Font.DemiBold : Font.Medium
                        color: tab.selected ? RenewalLook.text : RenewalLook.muted
                    }
                    Kit.Badge {
                        visible: tab.modelData.badge >= 0
                        objectName: "renewal.project.tab.badge." + tab.modelData.id
                        label: String(tab.modelData.badge)
                        tone: Kit.BadgeStyle.Neutral
                    }
                }
                Rectangle {
                    visible: tab.selected
                    anchors.bottom: parent.bottom
                    width: tab.width
                    height: 2
                    color: RenewalLook.text
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.model.selectTab(tab.modelData.id)
                }
            }
        }
    }
}
