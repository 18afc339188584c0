import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.shell_app

// The chat-mode sidebar: its two actions, the conversation search, and the conversations in the
// groups its model makes, or the model's empty line. Presses go back to the owner as signals.
Item {
    id: sidebar
    objectName: "varnel.sidebar"

    required property VarnelSidebarModel model
    signal newConversation()

    implicitWidth: sidebar.model.sidebarWidth
    implicitHeight: column.implicitHeight
    readonly property Kit.FocusNode searchFocus: Kit.FocusNode {
        objectName: "varnel.sidebar.conversation_search.focus"
    }
    readonly property Connections focusOnOpen: Connections {
        target: sidebar.model
        function onFocusSearchRequested() {
            sidebar.searchFocus.requestFocus()
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Kit.SidebarItem {
            objectName: "varnel.sidebar.new_task"
            Layout.fillWidth: true
            label: "새 대화"
            leading: Component {
                Kit.Icon { name: "lucide:message-square-plus" }
            }
            onPressed: sidebar.newConversation()
        }
        Kit.SidebarItem {
            objectName: "varnel.sidebar.search"
            Layout.fillWidth: true
            label: "대화 검색"
            selected: sidebar.model.searchOpen
            leading: Component {
                Kit.Icon { name: "lucide:search" }
            }
            onPressed: sidebar.model.toggleSearch()
        }
        Item {
            Layout.preferredHeight: sidebar.model.gapAfterActions
        }
        Kit.TextField {
            objectName: "varnel.sidebar.conversation_search"
            visible: sidebar.model.searchOpen
            Layout.fillWidth: true
            Layout.bottomMargin: sidebar.model.gapAfterSearch
            focusNode: sidebar.searchFocus
            hintText: "대화 검색"
            value: sidebar.model.query
            onChanged: text => sidebar.model.query = text
        }
        // The groups and rows come and go with every search and every new conversation. Qt 6.4 layouts
        // keep a removed delegate until their next polish, and a size change before it lays out the
        // deleted item, so the Repeaters sit in Columns and each layout's own children stay fixed.
        Column {
            id: groups
            Layout.fillWidth: true
            spacing: sidebar.model.gapBetweenGroups

            Repeater {
                model: sidebar.model.groups
                delegate: ColumnLayout {
                    id: group
                    required property var modelData
                    required property int index
                    width: groups.width
                    spacing: 0

                    Kit.WrappedText {
                        objectName: "varnel.sidebar.group." + group.index
                        Layout.leftMargin: sidebar.model.emptyHorizontalPadding
                        Layout.bottomMargin: sidebar.model.emptyVerticalPadding
                        text: group.modelData.title
                        steps: ["labelSmall", "onSurfaceVariant"]
                    }
                    Column {
                        id: rows
                        Layout.fillWidth: true

                        Repeater {
                            model: group.modelData.rows
                            delegate: Kit.SidebarItem {
                                id: row
                                required property var modelData
                                objectName: row.modelData.key
                                width: rows.width
                                label: row.modelData.title
                                selected: row.modelData.selected
                                Accessible.description: row.modelData.statusText
                                trailing: row.modelData.statusText === "" ? null : row.modelData.busy ? busy : status
                                onPressed: sidebar.model.select(row.modelData.conversation)

                                Component {
                                    id: busy
                                    Kit.Icon {
                                        objectName: row.modelData.key + ".busy"
                                        name: "lucide:loader-circle"
                                        Accessible.name: row.modelData.statusText
                                    }
                                }
                                Component {
                                    id: status
                                    Kit.WrappedText {
                                        objectName: row.modelData.key + ".status"
                                        text: row.modelData.statusText
                                        steps: ["labelSmall", "onSurfaceVariant"]
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Kit.WrappedText {
            objectName: "varnel.sidebar.empty"
            visible: sidebar.model.emptyText !== ""
            Layout.fillWidth: true
            Layout.leftMargin: sidebar.model.emptyHorizontalPadding
            Layout.rightMargin: sidebar.model.emptyHorizontalPadding
            Layout.topMargin: sidebar.model.emptyVerticalPadding
            Layout.bottomMargin: sidebar.model.emptyVerticalPadding
            text: sidebar.model.emptyText
            steps: ["labelMedium", "onSurfaceVariant"]
        }
    }
}
