import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// The received invitations, as the content of the inbox's dialog route. `inbox` is the C++ inbox;
// it is gone (null) once the route closed, while the panel may still be leaving.
Kit.Dialog {
    id: dialog
    objectName: "ide.invitations.inbox"

    property QtObject inbox: null
    readonly property bool loading: dialog.inbox !== null && dialog.inbox.loading
    readonly property bool live: dialog.inbox !== null && dialog.inbox.live
    readonly property var rows: dialog.inbox !== null ? dialog.inbox.rows : []

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close()
    }

    open: true
    title: "받은 초대"
    actions: [
        Kit.Button {
            objectName: "ide.invitations.refresh"
            text: "다시 확인"
            variant: Kit.ButtonStyle.Outline
            interactive: dialog.live && !dialog.loading
            onPressed: dialog.inbox.load()
        },
        Kit.Button {
            objectName: "ide.invitations.close"
            text: "닫기"
            variant: Kit.ButtonStyle.Ghost
            interactive: true
            onPressed: dialog.close()
        }
    ]

    Flickable {
        id: list
        objectName: "ide.invitations.list"
        Layout.fillWidth: true
        Layout.preferredWidth: 548
        Layout.maximumWidth: 548
        implicitWidth: 548
        implicitHeight: Math.min(420, column.implicitHeight)
        contentWidth: list.width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: list.width
            spacing: 12

            Kit.WrappedText {
                width: parent.width
                wrapMode: Text.Wrap
                text: "현재 로그인한 이메일로 받은 초대예요. 수락하면 이 작업 공간에 참여해요. 요금제와 결제는 바뀌지 않아요."
            }
            Kit.Loading {
                objectName: "ide.invitations.spinner"
                visible: dialog.loading
            }
            Kit.WrappedText {
                objectName: "ide.invitations.message"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.inbox !== null ? dialog.inbox.message : ""
            }
            Kit.WrappedText {
                objectName: "ide.invitations.empty"
                visible: dialog.inbox !== null && dialog.inbox.listShown && dialog.rows.length === 0
                text: "대기 중인 초대가 없어요."
            }
            Repeater {
                model: dialog.rows
                // A plain box in the theme's container colours: the kit's card keeps its light
                // fill in the dark theme.
                delegate: Rectangle {
                    required property var modelData
                    objectName: "ide.invitations.row." + modelData.id
                    width: column.width
                    height: row.implicitHeight + 24
                    radius: 8
                    color: Kit.Theme.data.surfaceContainerLow
                    border.color: Kit.Theme.data.outlineVariant

                    Row {
                        id: row
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Column {
                            width: column.width - 32 - 12 - accept.width
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Kit.WrappedText {
                                width: parent.width
                                wrapMode: Text.Wrap
                                text: modelData.name
                                steps: ["semiBold"]
                            }
                            Kit.WrappedText {
                                objectName: "ide.invitations.line." + modelData.id
                                text: modelData.line
                                steps: ["onSurfaceVariant"]
                            }
                        }
                        Kit.Button {
                            id: accept
                            objectName: "ide.invitations.accept." + modelData.id
                            anchors.verticalCenter: parent.verticalCenter
                            text: "수락"
                            variant: Kit.ButtonStyle.Primary
                            interactive: modelData.open && dialog.live && !dialog.loading
                            onPressed: dialog.inbox.accept(modelData.id)
                        }
                    }
                }
            }
        }
    }
}
