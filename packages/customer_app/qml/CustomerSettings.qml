import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The account settings page: the title and the three tabs in a rail from 760 wide (a wrapping row
// below), and the selected tab's panels under its label. Its rules live in CustomerSettingsModel.
Item {
    id: root
    objectName: "customer.settings"

    required property QtObject controller
    readonly property CustomerSettingsModel model: CustomerSettingsModel {
        controller: root.controller
        view: root
        width: root.width
    }
    readonly property bool enabledControls: !root.model.busy

    component Tab: Kit.MenuItem {
        required property int index
        required property string modelData
        objectName: "customer.settings.tab." + index
        text: modelData
        size: Kit.MenuItemStyle.Sm
        tone: Kit.MenuItemStyle.Neutral
        selected: root.model.tab === index
        interactive: root.enabledControls
        onPressed: root.model.selectTab(index)
    }

    component Title: CustomerText {
        size: 18
        weight: Font.Bold
        text: "설정"
    }

    // Wide: the rail with its line on the right.
    Item {
        id: rail
        objectName: "customer.settings.rail"
        visible: root.hasAccountAndWide
        width: 220
        height: root.height

        Column {
            x: 20
            y: 28
            width: rail.width - 40
            spacing: 4

            Title { bottomPadding: 12 }
            Repeater {
                model: root.model.tabs
                Tab { width: parent.width }
            }
        }
        Rectangle {
            x: rail.width - 1
            width: 1
            height: rail.height
            color: CustomerPalette.line
        }
    }

    readonly property bool hasAccountAndWide: root.model.hasAccount && root.model.wide

    // Compact: the title and the tabs in one wrapping row above the content.
    Flow {
        id: strip
        objectName: "customer.settings.strip"
        visible: root.model.hasAccount && !root.model.wide
        x: 20
        y: 20
        width: root.width - 40
        spacing: 8

        Title {}
        Repeater {
            model: root.model.tabs
            Tab {}
        }
    }

    Flickable {
        id: scroll
        objectName: "customer.settings.content"
        visible: root.model.hasAccount
        readonly property real inset: root.model.wide ? 44 : 20
        x: root.model.wide ? rail.width : 0
        y: root.model.wide ? 0 : strip.y + strip.height + 8
        width: root.width - x
        height: root.height - y
        contentWidth: width
        contentHeight: content.implicitHeight + 56
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            x: scroll.inset
            y: 28
            width: scroll.width - scroll.inset * 2
            spacing: 18

            CustomerText {
                objectName: "customer.settings.heading"
                width: parent.width
                size: 24
                weight: Font.Bold
                text: root.model.heading
            }
            CustomerText {
                objectName: "customer.settings.status"
                visible: (root.model.status ?? null) !== null
                width: parent.width
                color: CustomerPalette.success
                text: root.model.status ?? ""
            }

            // 계정
            CustomerPanel {
                objectName: "customer.settings.profile"
                visible: root.model.tab === 0
                width: parent.width
                padding: 20
                color: CustomerPalette.card
                radius: 16
                outlined: true

                Item {
                    width: content.width - 40
                    height: Math.max(avatar.height, lines.implicitHeight, signOut.height)

                    Kit.Avatar {
                        id: avatar
                        objectName: "customer.settings.avatar"
                        size: Kit.AvatarStyle.Lg
                        anchors.verticalCenter: parent.verticalCenter
                        // The letter is drawn here whole: an emoji with its modifier is one letter.
                        CustomerText {
                            objectName: "customer.settings.avatar.letter"
                            size: 16
                            weight: Font.Bold
                            wrapMode: Text.NoWrap
                            text: root.model.avatarLetter
                        }
                    }
                    Column {
                        id: lines
                        x: avatar.width + 14
                        width: parent.width - x - signOut.width - 14
                        anchors.verticalCenter: parent.verticalCenter
                        CustomerText {
                            objectName: "customer.settings.account"
                            width: parent.width
                            weight: 600
                            text: root.model.accountLine
                        }
                        CustomerText {
                            objectName: "customer.settings.signUp"
                            visible: (root.model.signUpLine ?? null) !== null
                            width: parent.width
                            size: 13
                            color: CustomerPalette.dim
                            text: root.model.signUpLine ?? ""
                        }
                    }
                    CustomerButton {
                        id: signOut
                        objectName: "customer.settings.signOut"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        label: "로그아웃"
                        active: root.enabledControls
                        onPressed: root.model.signOut()
                    }
                }
            }

            CustomerPanel {
                objectName: "customer.settings.form"
                visible: root.model.tab === 0
                width: parent.width
                padding: 20
                color: CustomerPalette.card
                radius: 16
                outlined: true

                // Made once the account is there: the fields take their first text from it.
                Loader {
                    active: root.model.hasAccount
                    width: content.width - 40
                    sourceComponent: Column {
                        spacing: 14

                        CustomerField {
                            objectName: "customer.settings.name"
                            width: parent.width
                            label: "이름"
                            hint: "이름"
                            initialValue: root.model.name
                            enabled: root.enabledControls
                            onChanged: text => root.model.name = text
                        }
                        CustomerField {
                            objectName: "customer.settings.business"
                            width: parent.width
                            label: "사업장 이름"
                            hint: "사업장 이름"
                            initialValue: root.model.business
                            enabled: root.enabledControls
                            onChanged: text => root.model.business = text
                        }
                        Item {
                            visible: root.model.profileChanged
                            width: parent.width
                            height: 40
                            CustomerButton {
                                objectName: "customer.settings.save"
                                anchors.right: parent.right
                                primary: true
                                label: "저장"
                                active: root.enabledControls
                                onPressed: root.model.saveProfile()
                            }
                        }
                    }
                }
            }

            CustomerPanel {
                objectName: "customer.settings.deletion"
                visible: root.model.tab === 0
                width: parent.width
                padding: 20
                color: CustomerPalette.card
                radius: 16
                outlined: true

                Column {
                    width: content.width - 40
                    spacing: 8
                    CustomerText {
                        size: 16
                        weight: Font.Bold
                        text: "계정 삭제"
                    }
                    CustomerText {
                        width: parent.width
                        color: CustomerPalette.label
                        text: "만든 앱과 공유 링크가 모두 지워져요. 되돌릴 수 없어요."
                    }
                    CustomerButton {
                        objectName: "customer.settings.delete"
                        implicitHeight: 34
                        destructive: true
                        label: "계정 삭제…"
                        active: root.enabledControls
                        onPressed: root.model.deleteAccount()
                    }
                }
            }

            // 알림
            CustomerPanel {
                objectName: "customer.settings.notificationsPanel"
                visible: root.model.tab === 1
                width: parent.width
                padding: 12
                color: CustomerPalette.card
                radius: 16
                outlined: true

                Kit.SwitchField {
                    objectName: "customer.settings.notifications"
                    width: content.width - 24
                    title: "작업 완료 알림"
                    value: root.model.notifications
                    fieldEnabled: root.enabledControls
                    onChanged: enabled => root.model.setNotificationsRequested(enabled)
                }
            }

            // 데이터 · 내보내기
            CustomerPanel {
                objectName: "customer.settings.data"
                visible: root.model.tab === 2
                width: parent.width
                padding: 20
                color: CustomerPalette.card
                radius: 16
                outlined: true

                Column {
                    width: content.width - 40
                    spacing: 8
                    CustomerText {
                        size: 16
                        weight: Font.Bold
                        text: "내 데이터 내보내기"
                    }
                    CustomerText {
                        width: parent.width
                        color: CustomerPalette.label
                        text: "계정 정보를 JSON 파일로 내려받을 수 있어요."
                    }
                    CustomerButton {
                        objectName: "customer.settings.export"
                        label: "내보내기"
                        active: root.enabledControls
                        onPressed: root.model.exportData()
                    }
                }
            }
        }
    }
}
