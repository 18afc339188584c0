import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The members page over CustomerIdeMembersPageModel; without a model only the administrator notice.
Item {
    id: root
    objectName: "ide.members.page"

    property QtObject model: null
    readonly property bool hasModel: root.model !== null
    readonly property bool wide: root.width >= 1000

    Component.onCompleted: {
        if (root.hasModel) {
            root.model.setDialogs(inviteDialog, disableDialog, appsDialog, root)
            root.model.start()
        }
    }

    CustomerText {
        objectName: "ide.members.denied"
        visible: !root.hasModel
        anchors.centerIn: parent
        color: CustomerPalette.dim
        text: "관리자 권한을 확인해 주세요."
    }

    Flickable {
        id: scroller
        visible: root.hasModel
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: page
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 16

            Item {
                width: parent.width
                height: Math.max(headerText.implicitHeight, inviteButton.height)
                Column {
                    id: headerText
                    width: parent.width - inviteButton.width - 16
                    spacing: 4
                    CustomerText {
                        objectName: "ide.members.header"
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: CustomerPalette.dim
                        text: root.hasModel ? root.model.headerLine : ""
                    }
                    CustomerText {
                        objectName: "ide.members.title"
                        size: 24
                        weight: Font.Bold
                        text: "멤버 · 권한"
                    }
                }
                VarnelButton {
                    id: inviteButton
                    objectName: "ide.members.invite"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 40
                    primary: true
                    label: "멤버 초대"
                    onPressed: root.model.openInvite()
                    Component.onCompleted: pressable = Qt.binding(() => root.hasModel && root.model.writable)
                }
            }

            Flickable {
                width: parent.width
                height: tabsRow.implicitHeight
                contentWidth: tabsRow.implicitWidth
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: tabsRow
                    spacing: 20
                    Repeater {
                        model: ["멤버", "초대 대기", "고객 계정"]
                        delegate: Item {
                            required property string modelData
                            required property int index
                            readonly property bool chosen: root.hasModel && root.model.tab === index
                            objectName: "ide.members.tab." + index
                            implicitWidth: tabLabel.implicitWidth
                            implicitHeight: tabLabel.implicitHeight + 10
                            width: implicitWidth
                            height: implicitHeight
                            CustomerText {
                                id: tabLabel
                                weight: parent.chosen ? Font.DemiBold : 400
                                color: parent.chosen ? CustomerPalette.text : CustomerPalette.dim
                                text: parent.modelData
                            }
                            Rectangle {
                                visible: parent.chosen
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: CustomerPalette.text
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.model.tab = parent.index
                            }
                        }
                    }
                }
            }

            VarnelAlert {
                objectName: "ide.members.alert"
                visible: root.hasModel && root.model.error.length > 0
                width: parent.width
                tone: VarnelAlertStyle.Warning
                title: root.hasModel ? root.model.error : ""
                message: "서버에서 최신 권한과 변경 결과를 확인해 주세요."
                action: Component {
                    VarnelButton {
                        objectName: "ide.members.reload"
                        height: 32
                        label: "다시 확인"
                        onPressed: root.model.reload()
                        Component.onCompleted: pressable = Qt.binding(() => root.hasModel && !root.model.busy)
                    }
                }
            }

            Kit.Loading {
                objectName: "ide.members.spinner"
                visible: root.hasModel && root.model.body === "spinner"
                anchors.horizontalCenter: parent.horizontalCenter
            }

            CustomerText {
                objectName: "ide.members.offline"
                visible: root.hasModel && root.model.body === "offline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: CustomerPalette.dim
                text: "온라인에서 멤버 정보를 확인해 주세요."
            }

            Loader {
                objectName: "ide.members.body"
                active: root.hasModel && root.model.body === "roster"
                width: parent.width
                sourceComponent: root.hasModel && root.model.tab === 1 ? invitationsTab
                               : root.hasModel && root.model.tab === 2 ? customersTab : membersTab
            }
        }
    }

    Component {
        id: membersTab
        CustomerIdeMembersRoster {
            model: root.model
            wide: root.wide
        }
    }

    Component {
        id: invitationsTab
        CustomerIdeMembersInvitations { model: root.model }
    }

    Component {
        id: customersTab
        CustomerIdeMembersCustomers { model: root.model }
    }

    Component {
        id: inviteDialog
        CustomerIdeMembersInviteDialog {}
    }

    Component {
        id: disableDialog
        CustomerIdeMembersDisableDialog {}
    }

    Component {
        id: appsDialog
        CustomerIdeMembersAppsDialog {}
    }
}
