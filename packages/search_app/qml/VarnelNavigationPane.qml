import QtQuick
import varnel.vexa_kit as Kit
import varnel.search_app

// The code side bar's pane over its model: the tab row (explore, source control, tasks; the
// source-control button with its change badge) when the model shows tabs, with a thin divider under
// it, and the current tab's body. The workbench gives the bodies; without a source-control panel the
// tab shows its placeholder.
Item {
    id: root

    required property NavigationPaneModel model
    property Component explorerView: null
    property Component sourceControlPanel: null
    property Component taskInspector: null

    NavigationPaneStyle {
        id: paneLook
    }

    Item {
        id: tabRow
        objectName: "varnel.navigation.tabs"
        width: root.width
        visible: root.model.showTabs
        height: visible ? paneLook.value.tabHeight + 2 * paneLook.value.rowPadding + divider.height : 0

        Row {
            x: paneLook.value.rowPadding
            y: paneLook.value.rowPadding
            spacing: paneLook.value.tabSpacing

            Repeater {
                model: root.model.tabs

                Item {
                    id: tab
                    required property var modelData
                    width: paneLook.value.tabWidth
                    height: paneLook.value.tabHeight

                    Kit.Tooltip {
                        anchors.fill: parent
                        message: tab.modelData.tooltip
                        position: "bottom"

                        Loader {
                            width: tab.width
                            height: tab.height
                            sourceComponent: tab.modelData.tab === "sourceControl" && root.model.badgeShown ? withBadge : face
                        }
                    }

                    Component {
                        id: withBadge

                        Kit.Indicator {
                            marker: Kit.Badge {
                                objectName: "varnel.navigation.tab.source_control.badge"
                                label: root.model.badgeText
                                form: Kit.BadgeStyle.Count
                                size: Kit.BadgeStyle.Xs
                                tone: Kit.BadgeStyle.Primary
                            }

                            Loader {
                                anchors.fill: parent
                                sourceComponent: face
                            }
                        }
                    }

                    Component {
                        id: face

                        Item {
                            Rectangle {
                                anchors.fill: parent
                                radius: paneLook.value.radius
                                visible: tab.modelData.current
                                color: paneLook.value.currentBackground
                            }
                            Kit.Button {
                                objectName: tab.modelData.key
                                anchors.fill: parent
                                variant: Kit.ButtonStyle.Ghost
                                shape: Kit.ButtonStyle.Square
                                size: Kit.ButtonStyle.Sm
                                child: Kit.Icon {
                                    name: "lucide:" + tab.modelData.icon
                                    size: paneLook.value.iconSize
                                    color: tab.modelData.current ? paneLook.value.currentIcon : paneLook.value.mutedIcon
                                }
                                Accessible.name: tab.modelData.accessibleName
                                Accessible.checkable: true
                                Accessible.checked: tab.modelData.current
                                onPressed: root.model.selectTab(tab.modelData.tab)
                            }
                        }
                    }
                }
            }
        }

        Kit.Divider {
            id: divider
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }

    Item {
        id: body
        anchors.top: tabRow.bottom
        anchors.bottom: parent.bottom
        width: root.width

        Loader {
            objectName: "varnel.navigation.explore_tab"
            anchors.fill: parent
            active: root.model.currentTab === "explore"
            visible: active
            sourceComponent: root.explorerView
        }
        Loader {
            objectName: "varnel.navigation.source_control_tab"
            anchors.fill: parent
            active: root.model.currentTab === "sourceControl"
            visible: active
            sourceComponent: root.model.hasSourceControl && root.sourceControlPanel !== null ? root.sourceControlPanel : placeholder
        }
        Loader {
            objectName: "varnel.navigation.tasks_tab"
            anchors.fill: parent
            active: root.model.currentTab === "tasks"
            visible: active
            sourceComponent: root.taskInspector
        }
    }

    Component {
        id: placeholder

        Item {
            Kit.EmptyState {
                objectName: "varnel.navigation.source_control_placeholder"
                anchors.centerIn: parent
                width: parent.width
                title: root.model.placeholderTitle
                description: root.model.placeholderDescription
            }
        }
    }
}
