import QtQuick
import varnel.vexa_kit as Kit

// What a destination shows when the account has no page for it: its name, why, and the settings.
Item {
    id: notice
    objectName: "renewal.serviceUnavailable"

    required property var shell

    Column {
        anchors.centerIn: parent
        width: 460
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: notice.shell.destinationLabel
            color: notice.shell.look.text
            font.pixelSize: 28
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "이 계정의 사용량 집계가 연결되지 않았습니다."
            color: notice.shell.look.muted
            font.pixelSize: 14
        }
        Kit.Button {
            objectName: "renewal.serviceUnavailable.settings"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "설정 열기"
            variant: Kit.ButtonStyle.Primary
            onPressed: notice.shell.accountSettings()
        }
    }
}
