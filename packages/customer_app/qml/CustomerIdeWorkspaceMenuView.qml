import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The title area's team-workspace switcher over CustomerIdeWorkspaceMenuModel: a trigger that
// opens the account's team workspaces, the received invitations and the create dialog. Workspace
// names come from the server and are shown as plain text.
Item {
    id: root

    required property var model

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    Kit.PopoverController {
        id: popovers
    }

    Component {
        id: inboxContent
        CustomerIdeInvitationsContent {}
    }

    Kit.Tooltip {
        anchors.fill: parent
        position: "top"
        message: "회사·팀 작업 공간 전환"

        Kit.Popover {
            id: popover
            placement: "bottomStart"
            trigger: Kit.PopoverHost.Manual
            controller: popovers
            content: Component {
                Flickable {
                    objectName: "ide.workspace.memberships.scroll"
                    width: 282
                    height: Math.min(column.implicitHeight, 420)
                    contentWidth: width
                    contentHeight: column.implicitHeight
                    flickableDirection: Flickable.VerticalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Column {
                        id: column
                        objectName: "ide.workspace.memberships"
                        width: parent.width
                        padding: 4
                        spacing: 2

                        Repeater {
                            model: root.model.rows
                            Kit.MenuItem {
                                id: row
                                required property var modelData
                                objectName: "ide.workspace.select." + row.modelData.id
                                width: column.width - 8
                                text: row.modelData.title
                                description: row.modelData.subtitle
                                selected: row.modelData.selected
                                interactive: root.model.itemsEnabled
                                leading: Component {
                                    Kit.Avatar {
                                        name: row.modelData.avatar
                                        size: Kit.AvatarStyle.Sm
                                    }
                                }
                                trailing: row.modelData.selected ? inUse : null
                                onPressed: {
                                    popovers.close()
                                    root.model.choose(row.modelData.id)
                                }
                            }
                        }
                        Kit.MenuItem {
                            objectName: "ide.workspace.invitations"
                            width: column.width - 8
                            text: "받은 초대"
                            interactive: root.model.invitationsEnabled
                            onPressed: {
                                popovers.close()
                                root.model.showInvitations(inboxContent, root)
                            }
                        }
                        Kit.MenuItem {
                            objectName: "ide.workspace.create"
                            width: column.width - 8
                            text: "새 작업 공간 만들기"
                            interactive: root.model.createEnabled
                            onPressed: {
                                popovers.close()
                                root.model.showCreate(root)
                            }
                        }
                        Kit.WrappedText {
                            objectName: "ide.workspace.error"
                            visible: text.length > 0
                            width: column.width - 24
                            x: 8
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: CustomerPalette.error
                            text: root.model.errorText
                        }
                        Kit.WrappedText {
                            objectName: "ide.workspace.offline"
                            visible: root.model.offlineShown
                            width: column.width - 24
                            x: 8
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            steps: ["onSurfaceVariant"]
                            text: "오프라인에서는 작업 공간을 바꿀 수 없어요."
                        }
                    }
                }
            }

            Kit.Button {
                objectName: "ide.workspace.menu"
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Ghost
                interactive: root.model.triggerEnabled
                Accessible.name: "회사·팀 작업 공간 전환"
                child: Component {
                    Row {
                        spacing: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            radius: 6
                            color: root.model.logoBackdrop
                            Image {
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                fillMode: Image.PreserveAspectFit
                                sourceSize: Qt.size(32, 32)
                                source: "qrc:/varnel/customer_app/assets/logo.svg"
                            }
                        }
                        Kit.WrappedText {
                            objectName: "ide.workspace.menu.label"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 260)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            steps: ["labelLarge", "semiBold"]
                            text: root.model.triggerText
                        }
                        Kit.Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "lucide:chevron-down"
                            size: 16
                        }
                    }
                }
                onPressed: popovers.toggle()
            }
        }
    }

    Component {
        id: inUse
        Kit.WrappedText {
            steps: ["labelSmall", "onSurfaceVariant"]
            text: "사용 중"
        }
    }
}
