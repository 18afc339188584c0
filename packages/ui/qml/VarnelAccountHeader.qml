import QtQuick
import varnel.ui

// The top of an account menu: the avatar beside the name and e-mail lines. A blank name reads
// "내 계정" beside a "C".
Item {
    id: root

    property string name
    property string detail
    property real lineHeight: 1.5

    implicitWidth: 10 + avatar.width + 12 + Math.max(nameLine.implicitWidth, detailLine.implicitWidth) + 10
    implicitHeight: 10 + Math.max(avatar.height, lines.implicitHeight) + 12

    VarnelAccountStyle {
        id: headerLook
        objectName: "varnel.ui.account.header.style"
    }

    VarnelAccountAvatar {
        id: avatar
        objectName: "varnel.ui.account.header.avatar"
        x: 10
        y: 10
        letter: headerLook.headerLetter(root.name)
    }

    Column {
        id: lines
        x: avatar.x + avatar.width + 12
        anchors.verticalCenter: avatar.verticalCenter
        width: Math.max(0, root.width - x - 10)
        spacing: 2

        Text {
            id: nameLine
            objectName: "varnel.ui.account.header.name"
            width: parent.width
            text: root.name.trim() === "" ? "내 계정" : root.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: headerLook.value.headerName.font
            color: headerLook.value.headerName.color
            lineHeight: root.lineHeight
        }

        Text {
            id: detailLine
            objectName: "varnel.ui.account.header.detail"
            width: parent.width
            text: root.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: headerLook.value.headerDetail.font
            color: headerLook.value.headerDetail.color
            lineHeight: root.lineHeight
        }
    }
}
