import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The current app's initial and name (the name left out when compact) and the chevron: a ghost
// button that drops down the menu of `apps`. It opens only when there are apps and `selectHandler`
// (a function taking an app id) is given; the menu's controller lives as long as the switcher.
Item {
    id: switcher

    property string appName
    property string currentAppId
    // One map per app: id, name.
    property var apps: []
    property var selectHandler: null
    property bool compact: false

    readonly property bool canSelect: typeof switcher.selectHandler === "function"
    readonly property bool switchable: barLook.switcherEnabled(switcher.canSelect, switcher.apps.length)
    readonly property alias menu: menu

    implicitWidth: 24 + 8 + 14 + (switcher.compact ? 0 : Math.ceil(nameMetrics.advanceWidth) + 8)
    implicitHeight: 32

    VarnelCustomerEditorBarStyle {
        id: barLook
    }

    VarnelCustomerEditorAppMenu {
        id: menu
        apps: switcher.apps
        currentAppId: switcher.currentAppId
        selectable: switcher.canSelect
        host: dropdown.host
        selectedMarkView: Component {
            Kit.WrappedText {
                objectName: "varnel.customer.editor.app.selected"
                text: menu.selectedMark
            }
        }
        onAppSelected: id => switcher.selectHandler(id)
    }

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: barLook.appTooltip(switcher.appName)

        Kit.DropdownMenu {
            id: dropdown
            objectName: "varnel.customer.editor.app.menu"
            anchors.fill: parent
            // A disabled switcher opens nothing, also not by a tap on the dropdown itself.
            enabled: switcher.switchable
            controller: menu.controller

            Kit.Button {
                id: button
                objectName: "varnel.customer.editor.app"
                width: switcher.width
                height: switcher.height
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Md
                shape: Kit.ButtonStyle.Rectangle
                alignment: Qt.AlignLeft
                interactive: switcher.switchable
                Accessible.name: barLook.appTooltip(switcher.appName)
                child: content
                onPressed: menu.controller.show()
                Component.onCompleted: barLook.styleSwitcher(button.buttonStyle)
            }
        }
    }

    // What the row needs: the avatar, the chevron and, unless compact, the whole name, 8 apart.
    TextMetrics {
        id: nameMetrics
        text: switcher.appName
        font: barLook.value.appName.font
    }

    // Laid out by hand: the name takes what the avatar and the chevron leave, and elides.
    Component {
        id: content

        Item {
            readonly property real nameRoom: Math.max(0, switcher.width - avatar.width - chevron.width - 16)
            implicitWidth: switcher.implicitWidth
            implicitHeight: 24
            width: switcher.width

            Kit.Avatar {
                id: avatar
                objectName: "varnel.customer.editor.app.avatar"
                anchors.verticalCenter: parent.verticalCenter
                shape: Kit.AvatarStyle.Rounded
                Component.onCompleted: barLook.styleAvatar(avatar.look)

                Text {
                    objectName: "varnel.customer.editor.app.initial"
                    textFormat: Text.PlainText
                    text: barLook.appInitial(switcher.appName)
                    font: barLook.value.avatarText.font
                    color: avatar.look.value.textStyle.color
                }
            }

            Text {
                id: name
                objectName: "varnel.customer.editor.app.name"
                visible: !switcher.compact
                x: avatar.width + 8
                width: Math.min(Math.ceil(nameMetrics.advanceWidth), parent.nameRoom)
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: switcher.appName
                elide: Text.ElideRight
                maximumLineCount: 1
                font: barLook.value.appName.font
                color: Kit.DefaultTextStyle.color
            }

            VarnelAsset {
                id: chevron
                x: switcher.compact ? avatar.width + 8 : name.x + name.width + 8
                anchors.verticalCenter: parent.verticalCenter
                source: "assets/editor/customer-chevron.svg"
                size: 14
                excludeFromSemantics: true
            }
        }
    }
}
