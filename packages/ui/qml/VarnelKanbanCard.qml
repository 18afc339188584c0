import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// A card of the session board, 280 wide: the title, the project chip and the agent, a running bar
// while the work runs, the detail and the status. The whole card is one invisible button that opens
// the work and is announced with its texts joined by " · "; the menu button sits at its top right.
Item {
    id: root

    signal open()
    signal menu()

    property string title
    property string project
    property string status
    property string openKey
    property string menuKey
    // Text, or undefined/null for none.
    property var agentName: undefined
    // The agent's logo and label; shown in place of the name.
    property Component agentLabel: null
    property var detail: undefined
    property bool running: false
    readonly property bool hasAgentName: root.agentName !== undefined && root.agentName !== null
                                         && String(root.agentName).length > 0
    readonly property bool hasDetail: root.detail !== undefined && root.detail !== null && String(root.detail).length > 0
    readonly property string label: cardLook.label(root.title, root.project, root.agentName, root.status, root.detail)

    implicitWidth: cardLook.value.width
    implicitHeight: surface.height
    width: root.implicitWidth

    VarnelKanbanCardStyle {
        id: cardLook
        objectName: "varnel.ui.kanban_card.style"
    }

    Rectangle {
        id: surface
        objectName: "varnel.ui.kanban_card.surface"
        width: root.width
        height: body.implicitHeight + 2 * cardLook.value.padding
        radius: cardLook.value.radius
        color: cardLook.value.background

        Column {
            id: body
            objectName: "varnel.ui.kanban_card.body"
            x: cardLook.value.padding
            y: cardLook.value.padding
            width: root.width - 2 * cardLook.value.padding
            spacing: cardLook.value.gap
            Accessible.ignored: true

            Kit.DefaultTextStyle {
                width: body.width - cardLook.value.menuRoom
                height: titleText.implicitHeight
                font: cardLook.value.titleStyle.font
                color: cardLook.value.titleStyle.color
                lineHeight: cardLook.value.titleStyle.lineHeight

                Kit.WrappedText {
                    id: titleText
                    objectName: "varnel.ui.kanban_card.title"
                    width: parent.width
                    text: root.title
                    wrapMode: Text.Wrap
                    maximumLineCount: cardLook.value.maxLines
                    elide: Text.ElideRight
                }
            }

            VarnelWrapRow {
                objectName: "varnel.ui.kanban_card.chips"
                width: body.width
                spacing: cardLook.value.chipGap
                runSpacing: cardLook.value.chipGap

                Rectangle {
                    objectName: "varnel.ui.kanban_card.project"
                    implicitWidth: Math.min(body.width, chipText.implicitWidth + 2 * cardLook.value.chipPaddingX)
                    implicitHeight: cardLook.value.chipHeight
                    radius: cardLook.value.chipRadius
                    color: cardLook.value.chipColor
                    border.color: cardLook.value.chipColor
                    border.width: cardLook.value.chipBorderWidth

                    Kit.DefaultTextStyle {
                        x: cardLook.value.chipPaddingX
                        width: parent.width - 2 * cardLook.value.chipPaddingX
                        height: chipText.implicitHeight
                        anchors.verticalCenter: parent.verticalCenter
                        font: cardLook.value.chipStyle.font
                        color: cardLook.value.chipStyle.color
                        lineHeight: cardLook.value.chipStyle.lineHeight

                        Kit.WrappedText {
                            id: chipText
                            objectName: "varnel.ui.kanban_card.project_text"
                            width: parent.width
                            text: root.project
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                    }
                }

                Loader {
                    id: agent
                    objectName: "varnel.ui.kanban_card.agent"
                    active: root.agentLabel !== null || root.hasAgentName
                    visible: agent.active
                    sourceComponent: root.agentLabel !== null ? root.agentLabel : agentNameRow
                }
            }

            Loader {
                objectName: "varnel.ui.kanban_card.progress"
                active: root.running
                visible: root.running
                width: body.width
                sourceComponent: Kit.Progress {
                    id: bar
                    width: body.width
                    size: Kit.ProgressStyle.Sm
                    tone: Kit.ProgressStyle.Primary
                    Component.onCompleted: cardLook.styleProgress(bar.look)
                }
            }

            Kit.DefaultTextStyle {
                visible: root.hasDetail
                width: body.width
                height: detailText.implicitHeight
                font: cardLook.value.greyStyle.font
                color: cardLook.value.greyStyle.color
                lineHeight: cardLook.value.greyStyle.lineHeight

                Kit.WrappedText {
                    id: detailText
                    objectName: "varnel.ui.kanban_card.detail"
                    width: parent.width
                    text: root.hasDetail ? String(root.detail) : ""
                    wrapMode: Text.Wrap
                    maximumLineCount: cardLook.value.maxLines
                    elide: Text.ElideRight
                }
            }

            Kit.DefaultTextStyle {
                width: body.width
                height: statusText.implicitHeight
                font: cardLook.value.statusStyle.font
                color: cardLook.value.statusStyle.color
                lineHeight: cardLook.value.statusStyle.lineHeight

                Kit.WrappedText {
                    id: statusText
                    objectName: "varnel.ui.kanban_card.status"
                    width: parent.width
                    text: root.status
                    wrapMode: Text.Wrap
                    maximumLineCount: cardLook.value.maxLines
                    elide: Text.ElideRight
                }
            }
        }
    }

    Component {
        id: agentNameRow

        Row {
            objectName: "varnel.ui.kanban_card.agent_name_row"
            spacing: cardLook.value.agentGap

            VarnelAsset {
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/tasks/kanban-agent.svg"
                size: cardLook.value.agentIconSize
                excludeFromSemantics: true
            }

            Kit.DefaultTextStyle {
                anchors.verticalCenter: parent.verticalCenter
                width: agentText.width
                height: agentText.implicitHeight
                font: cardLook.value.greyStyle.font
                color: cardLook.value.greyStyle.color
                lineHeight: cardLook.value.greyStyle.lineHeight

                Kit.WrappedText {
                    id: agentText
                    objectName: "varnel.ui.kanban_card.agent_name"
                    width: Math.min(implicitWidth, body.width - cardLook.value.agentIconSize - cardLook.value.agentGap)
                    text: root.hasAgentName ? String(root.agentName) : ""
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
    }

    Kit.Button {
        id: openButton
        objectName: root.openKey
        width: root.width
        height: root.height
        variant: Kit.ButtonStyle.Ghost
        child: Component { Item {} }
        Accessible.role: Accessible.Button
        Accessible.name: root.label
        onPressed: root.open()
        Component.onCompleted: cardLook.styleOpenButton(openButton.buttonStyle)
    }

    Kit.Tooltip {
        objectName: "varnel.ui.kanban_card.menu_tooltip"
        x: root.width - cardLook.value.menuRight - width
        y: cardLook.value.menuTop
        width: cardLook.value.menuSize
        height: cardLook.value.menuSize
        message: "작업 메뉴"
        position: "top"

        Kit.Button {
            objectName: root.menuKey
            width: cardLook.value.menuSize
            height: cardLook.value.menuSize
            variant: Kit.ButtonStyle.Ghost
            Accessible.role: Accessible.Button
            Accessible.name: "작업 메뉴"
            child: Component {
                VarnelAsset {
                    source: "assets/tasks/kanban-more.svg"
                    size: cardLook.value.menuIconSize
                    excludeFromSemantics: true
                }
            }
            onPressed: root.menu()
        }
    }
}
