import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// A pressable text of the wide layout ("전체 보기").
Kit.Clickable {
    id: root

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.name: root.text

    CustomerBasePreviewText {
        id: label
        text: root.text
        size: 14
        weight: 500
        leading: 1.4
        wrapMode: Text.NoWrap
        color: CustomerBasePreviewPalette.primaryText
    }
}
