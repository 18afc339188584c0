import QtQuick
import varnel.ui

// "계정" in the development environment: who is signed in and how the server confirmed it, the
// role with what it allows, and signing out. The sign-out button sits at the end of the identity
// row once the block is 420 wide, else on its own line under it.
VarnelSettingsSection {
    id: root

    signal signOut()

    property string displayName
    property string email
    property string statusLabel
    property string roleTitle
    property string roleBadge
    property var notes: []

    heading: "계정"
    description: "로그인할 때 서버에서 확인한 권한이에요. 서버 기능은 요청할 때 권한을 다시 확인해요."

    VarnelAccountStyle {
        id: accountLook
        objectName: "varnel.ui.admin.account.style"
    }

    VarnelSettingsCard {
        objectName: "varnel.ui.admin.account.identity"

        Item {
            id: identity
            readonly property bool wide: identity.width >= 420
            width: parent.width
            height: identity.wide ? Math.max(who.implicitHeight, signOutButton.height)
                                  : who.implicitHeight + 12 + signOutButton.height

            Row {
                id: who
                width: identity.wide ? identity.width - signOutButton.width - 14 : identity.width
                anchors.verticalCenter: identity.wide ? identity.verticalCenter : undefined
                spacing: 14

                VarnelAccountAvatar {
                    objectName: "varnel.ui.admin.account.avatar"
                    anchors.verticalCenter: parent.verticalCenter
                    letter: accountLook.adminLetter(root.displayName)
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: who.width - 40 - 14
                    spacing: 2

                    VarnelSettingsText {
                        objectName: "varnel.ui.admin.account.name"
                        width: parent.width
                        text: root.displayName + " · " + root.email
                        textStyle: accountLook.value.identity
                    }

                    VarnelSettingsText {
                        objectName: "varnel.ui.admin.account.status"
                        width: parent.width
                        text: root.statusLabel
                        textStyle: accountLook.value.status
                    }
                }
            }

            VarnelButton {
                id: signOutButton
                objectName: "varnel.admin.account.sign-out"
                height: 36
                x: identity.width - width
                y: identity.wide ? (identity.height - height) / 2 : who.implicitHeight + 12
                label: "로그아웃"
                onPressed: root.signOut()
            }
        }
    }

    VarnelSettingsCard {
        objectName: "varnel.ui.admin.account.role"
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(roleTitleText.implicitHeight, badge.height)

            VarnelSettingsText {
                id: roleTitleText
                objectName: "varnel.ui.admin.account.roleTitle"
                width: parent.width - badge.width - 10
                anchors.verticalCenter: parent.verticalCenter
                text: root.roleTitle
                textStyle: accountLook.value.roleTitle
            }

            Rectangle {
                id: badge
                objectName: "varnel.ui.admin.account.badge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: badgeRow.implicitWidth + 16
                height: 24
                radius: 6
                color: accountLook.value.badgeFill

                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4

                    VarnelAsset {
                        anchors.verticalCenter: parent.verticalCenter
                        source: "assets/settings/info-dot.svg"
                        size: 6
                        excludeFromSemantics: true
                    }

                    Text {
                        objectName: "varnel.ui.admin.account.badge.label"
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: 0.06
                        rightPadding: 0.06
                        text: root.roleBadge
                        textFormat: Text.PlainText
                        font: accountLook.value.badge.font
                        color: accountLook.value.badge.color
                    }
                }
            }
        }

        Repeater {
            model: root.notes || []

            Row {
                required property string modelData
                objectName: "varnel.ui.admin.account.note"
                width: parent.width
                spacing: 10

                VarnelAsset {
                    y: 3
                    source: "assets/settings/circle-check.svg"
                    size: 15
                    excludeFromSemantics: true
                }

                VarnelSettingsText {
                    width: parent.width - 15 - 10
                    text: modelData
                    textStyle: accountLook.value.roleNote
                }
            }
        }
    }
}
