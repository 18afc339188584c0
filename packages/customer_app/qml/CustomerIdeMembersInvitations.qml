import QtQuick
import varnel.ui
import varnel.customer_app

// The pending invitations tab: one row per invitation with its status, resend and cancel.
Flickable {
    id: root

    required property QtObject model
    readonly property real rowWidth: Math.max(root.width, 900)

    implicitHeight: list.implicitHeight
    height: implicitHeight
    contentWidth: root.rowWidth
    contentHeight: list.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.HorizontalFlick
    clip: true

    Column {
        id: list
        width: root.rowWidth

        CustomerText {
            objectName: "ide.members.invitations.empty"
            visible: root.model.invitationRows.length === 0
            color: CustomerPalette.dim
            text: "대기 중인 초대가 없어요."
        }

        Repeater {
            model: root.model.invitationRows
            delegate: Item {
                id: row
                required property var modelData
                objectName: "ide.members.invitation." + modelData.id
                width: list.width
                height: 57

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16
                    CustomerText { width: 280; elide: Text.ElideRight; maximumLineCount: 1; text: row.modelData.email }
                    CustomerText { width: 80; text: row.modelData.role }
                    CustomerText { width: 100; color: CustomerPalette.dim; text: row.modelData.age }
                    Rectangle {
                        objectName: "ide.members.status." + row.modelData.id
                        width: statusText.implicitWidth + 16
                        height: statusText.implicitHeight + 4
                        radius: height / 2
                        color: row.modelData.statusTint
                        CustomerText {
                            id: statusText
                            anchors.centerIn: parent
                            size: 12
                            color: row.modelData.statusColor
                            text: row.modelData.status
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    VarnelButton {
                        objectName: "ide.members.resend." + row.modelData.id
                        height: 32
                        label: "다시 보내기"
                        onPressed: root.model.resend(row.modelData.id)
                        Component.onCompleted: pressable = Qt.binding(() => root.model.writable)
                    }
                    VarnelButton {
                        objectName: "ide.members.cancel." + row.modelData.id
                        height: 32
                        quiet: true
                        label: "취소"
                        onPressed: root.model.cancel(row.modelData.id)
                        Component.onCompleted: pressable = Qt.binding(() => root.model.writable)
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: CustomerPalette.line
                }
            }
        }
    }
}
