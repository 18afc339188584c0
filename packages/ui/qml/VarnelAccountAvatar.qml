import QtQuick
import varnel.ui

// The account's round 40-pixel avatar holding one letter.
Rectangle {
    id: root

    property string letter

    width: 40
    height: 40
    radius: 20
    color: avatarLook.value.avatarFill
    Accessible.ignored: true

    VarnelAccountStyle {
        id: avatarLook
        objectName: "varnel.ui.account.avatar.style"
    }

    Text {
        objectName: "varnel.ui.account.avatar.letter"
        anchors.centerIn: parent
        text: root.letter
        textFormat: Text.PlainText
        font: avatarLook.value.avatarLetter.font
        color: avatarLook.value.avatarLetter.color
    }
}
