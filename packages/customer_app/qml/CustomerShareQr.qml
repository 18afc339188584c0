import QtQuick
import varnel.customer_app

// The preview link as a QR code on a light 140 × 140 tile whose margin is the symbol's quiet zone;
// an address too long for any symbol shows a line instead.
Rectangle {
    id: tile

    required property string address

    objectName: "share.qr"
    width: 140
    height: 140
    radius: 12
    color: PublicationPalette.qrLight
    Accessible.role: Accessible.Graphic
    Accessible.name: "휴대폰 카메라로 미리보기 링크 열기"

    CustomerShareQrPainter {
        id: painter
        objectName: "share.qr.painter"
        anchors.fill: parent
        text: tile.address
        color: PublicationPalette.qrDark
    }

    PublicationText {
        objectName: "share.qr.too-long"
        visible: !painter.encoded
        anchors.centerIn: parent
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        size: 13
        color: PublicationPalette.qrDark
        text: "링크가 너무 길어 QR 코드를 만들 수 없어요."
    }
}
