import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// The session menu: an ellipsis button whose popover opens upward with the session's status and
// its items. `chat` is the ManagedAgentChatViewState, `look` the panel's resolved look.
Item {
    id: root

    required property QtObject chat
    required property var look

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: "세션 메뉴"

        Kit.Popover {
            id: popover
            placement: "topStart"
            trigger: Kit.PopoverHost.Manual
            controller: root.chat.menu
            content: Component {
                Column {
                    id: items
                    objectName: "managed.chat.menu"
                    width: root.look.menuWidth
                    padding: root.look.menuPadding

                    Text {
                        text: "Varnel AI"
                        font: root.look.headingFont
                        color: Kit.DefaultTextStyle.color
                    }
                    Text {
                        objectName: "managed.chat.status"
                        width: items.width - 2 * items.padding
                        text: root.chat.status
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: root.look.noteFont
                        color: root.look.muted
                    }
                    Kit.Button {
                        objectName: "managed.chat.new_session"
                        width: items.width - 2 * items.padding
                        variant: Kit.ButtonStyle.Menu
                        alignment: Qt.AlignLeft
                        text: "새 세션"
                        onPressed: root.chat.chooseNewSession()
                    }
                    Kit.Button {
                        objectName: "managed.handoff.open"
                        visible: root.chat.handoffShown
                        width: items.width - 2 * items.padding
                        variant: Kit.ButtonStyle.Menu
                        alignment: Qt.AlignLeft
                        text: "다른 에이전트로 이어서 하기"
                        interactive: root.chat.handoffEnabled
                        onPressed: root.chat.chooseHandoff()
                    }
                    Kit.Button {
                        objectName: "managed.chat.builder"
                        width: items.width - 2 * items.padding
                        variant: Kit.ButtonStyle.Menu
                        alignment: Qt.AlignLeft
                        text: "현재 앱 수정 대화"
                        onPressed: root.chat.chooseBuilder()
                    }
                    Kit.Button {
                        objectName: "managed.chat.stop"
                        visible: root.chat.stopShown
                        width: items.width - 2 * items.padding
                        variant: Kit.ButtonStyle.Destructive
                        alignment: Qt.AlignLeft
                        text: root.chat.stopLabel
                        interactive: !root.chat.stopping
                        onPressed: root.chat.chooseStop()
                    }
                }
            }

            Kit.Button {
                objectName: "managed.chat.actions"
                width: root.look.actionsSize
                height: root.look.actionsSize
                size: Kit.ButtonStyle.Xs
                shape: Kit.ButtonStyle.Square
                variant: Kit.ButtonStyle.Ghost
                Accessible.name: "세션 메뉴"
                child: Component {
                    Kit.Icon {
                        name: "lucide:ellipsis"
                        size: root.look.iconSize
                    }
                }
                onPressed: root.chat.menu.toggle()
            }
        }
    }
}
