import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The conversation column of the editors' app sidebar: "새 대화", the title search and the grouped
// rows (see CustomerConversationListModel). A pure view: every action is the editor's, and an
// action given as null turns its entry off.
Item {
    id: list

    // Records of "id", "title" and "updatedAt".
    property var entries: []
    property var selectedId: null
    property date now: new Date()
    property var pinnedIds: []
    property var activeIds: []
    // function() or null; function(id) each, the last three or null.
    property var createAction: null
    property var selectAction: null
    property var renameAction: null
    property var pinAction: null
    property var deleteAction: null

    readonly property alias model: listModel

    implicitWidth: 236
    implicitHeight: column.implicitHeight

    CustomerConversationListModel {
        id: listModel
        entries: list.entries
        pinnedIds: list.pinnedIds
        now: list.now
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 2

            CustomerSidebarEntry {
                objectName: "editor.conversation.new"
                width: column.width
                label: "새 대화"
                icon: "lucide:pencil"
                active: list.createAction !== null
                onPressed: if (list.createAction) list.createAction()
            }

            CustomerSidebarEntry {
                objectName: "editor.conversation.search"
                width: column.width
                label: "대화 검색"
                icon: "lucide:search"
                selected: listModel.searchOpen
                onPressed: listModel.searchOpen = !listModel.searchOpen
            }

            Loader {
                active: listModel.searchOpen
                visible: active
                width: column.width
                sourceComponent: Component {
                    CustomerField {
                        objectName: "editor.conversation-search"
                        width: column.width
                        hint: "대화 제목 검색"
                        autofocus: true
                        onChanged: text => listModel.query = text
                    }
                }
            }

            Repeater {
                model: listModel.groups

                Column {
                    id: group
                    required property var modelData
                    width: column.width
                    spacing: 2

                    CustomerText {
                        objectName: "editor.conversation.group." + group.modelData.label
                        width: group.width
                        leftPadding: 12
                        topPadding: 12
                        size: 12
                        weight: 600
                        color: CustomerPalette.dim
                        text: group.modelData.label
                    }

                    Repeater {
                        model: group.modelData.entries

                        CustomerConversationRow {
                            required property var modelData
                            width: group.width
                            conversationId: modelData.id
                            title: modelData.title
                            pinned: modelData.pinned
                            selected: list.selectedId === modelData.id
                            active: list.activeIds.indexOf(modelData.id) >= 0
                            selectAction: list.selectAction
                            renameAction: list.renameAction
                            pinAction: list.pinAction
                            deleteAction: list.deleteAction
                        }
                    }
                }
            }

            CustomerText {
                objectName: "editor.conversation.no-match"
                visible: listModel.noMatch
                width: column.width
                leftPadding: 12
                topPadding: 12
                size: 13
                color: CustomerPalette.dim
                text: "일치하는 대화가 없어요"
            }
        }
    }
}
