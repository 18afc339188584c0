import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.shell_app

// The project-name button: the avatar letter and the name (and a chevron where the plan asks for
// one), capped at `maxWidth`, sized and named by the plan its owner hands in. Pressing it drops down
// the switcher's menu of `projects`, which reports a pick only after it has closed.
Item {
    id: identity

    // A VarnelShellTopBarModel's identity map: key, avatarText, avatarSize, height, chevron, tooltip.
    property var plan: ({})
    property string name
    property real maxWidth: 0
    // A VarnelTopBarLook.
    property var look
    property string currentPath
    // One map per project: name, path.
    property var projects: []
    signal pressed()
    signal projectPicked(string path)
    signal addRequested()

    implicitWidth: identity.maxWidth > 0 ? Math.min(button.implicitWidth, identity.maxWidth) : button.implicitWidth
    implicitHeight: identity.plan.height || 0
    Accessible.name: identity.name
    clip: true

    VarnelWorkspaceIdentityMenu {
        id: menu
        currentPath: identity.currentPath
        projects: identity.projects
        host: dropdown.host
        currentMarkView: Component {
            Text {
                objectName: identity.objectName + ".current"
                textFormat: Text.PlainText
                text: menu.currentMark
                font: identity.look.muted.font
                color: identity.look.muted.color
            }
        }
        onProjectPicked: path => identity.projectPicked(path)
        onAddRequested: identity.addRequested()
    }

    Kit.Tooltip {
        id: tip
        width: identity.width
        height: identity.height
        message: identity.plan.tooltip || ""
        Kit.DropdownMenu {
            id: dropdown
            objectName: identity.objectName + ".menu"
            width: identity.width
            height: identity.height
            controller: menu.controller
            Kit.Button {
                id: button
                objectName: identity.objectName + ".button"
                width: identity.width
                height: identity.height
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                alignment: Qt.AlignLeft
                child: Component {
                    RowLayout {
                        spacing: 8
                        Rectangle {
                            objectName: identity.objectName + ".avatar"
                            Layout.preferredWidth: identity.plan.avatarSize || 0
                            Layout.preferredHeight: identity.plan.avatarSize || 0
                            radius: width / 4
                            color: identity.look.avatarFill
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: identity.plan.avatarText || ""
                                font: identity.look.avatarText.font
                                color: identity.look.avatarText.color
                            }
                        }
                        Text {
                            objectName: identity.objectName + ".name"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            text: identity.name
                            font: identity.look.name.font
                            color: identity.look.name.color
                        }
                        Kit.Icon {
                            visible: !!identity.plan.chevron
                            name: "lucide:chevron-down"
                        }
                    }
                }
                onPressed: identity.pressed()
            }
        }
    }
}
