import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// A step's heading inside the add dialog: an icon left of the title, the description under the title.
RowLayout {
    id: header

    property string icon
    property string title
    property string description

    spacing: 12

    Kit.Icon {
        objectName: header.objectName + ".icon"
        Layout.alignment: Qt.AlignTop
        name: header.icon
        size: 20
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Kit.WrappedText {
            objectName: header.objectName + ".title"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["titleSmall", "semiBold"]
            text: header.title
        }
        Kit.WrappedText {
            objectName: header.objectName + ".description"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            steps: ["bodySmall", "onSurfaceVariant"]
            text: header.description
        }
    }
}
