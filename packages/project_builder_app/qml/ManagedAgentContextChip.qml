import QtQuick
import varnel.vexa_kit as Kit
import varnel.project_builder_app

// The captured editor selection as a menu button: "기준: " and its label, with a menu that reads the
// selection again or drops it. `chat` is the ManagedAgentChatViewState, `look` the panel's look.
Item {
    id: root

    required property QtObject chat
    required property var look

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    Kit.Popover {
        id: popover
        placement: "bottomStart"
        trigger: Kit.PopoverHost.Manual
        controller: root.chat.contextMenu
        content: Component {
            Column {
                id: items
                objectName: "managed.code.context.menu"
                width: root.look.chipMenuWidth
                padding: root.look.menuPadding

                Kit.Button {
                    objectName: "managed.code.context.reread"
                    width: items.width - 2 * items.padding
                    variant: Kit.ButtonStyle.Menu
                    alignment: Qt.AlignLeft
                    text: "선택 영역 새로 읽기"
                    onPressed: root.chat.chooseRereadContext()
                }
                Kit.Button {
                    objectName: "managed.code.context.clear"
                    width: items.width - 2 * items.padding
                    variant: Kit.ButtonStyle.Menu
                    alignment: Qt.AlignLeft
                    text: "기준 비우기"
                    onPressed: root.chat.chooseClearContext()
                }
            }
        }

        Kit.Button {
            objectName: "managed.code.context"
            size: Kit.ButtonStyle.Sm
            variant: Kit.ButtonStyle.Outline
            text: root.chat.contextLabel
            onPressed: root.chat.contextMenu.toggle()
        }
    }
}
