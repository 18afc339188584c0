import QtQuick
import varnel.vexa_kit

// Keyboard keys as key caps: one cap per text of `keys`, in a row announced as the texts joined by
// one space, or, with `icon`, one cap holding the icon and no name of its own. Texts are shown as
// given.
Item {
    id: root

    property var keys: []
    property Component icon: null
    readonly property alias look: kbdLook
    readonly property string label: root.icon ? "" : root.keys.join(" ")

    implicitWidth: root.icon ? iconCap.implicitWidth : row.implicitWidth
    implicitHeight: root.icon ? iconCap.implicitHeight : row.implicitHeight

    Accessible.role: label.length > 0 ? Accessible.StaticText : Accessible.NoRole
    Accessible.name: label
    Accessible.ignored: label.length === 0

    KbdStyle {
        id: kbdLook
        objectName: "varnel.vexa_kit.kbd.style"
    }

    Row {
        id: row
        objectName: "varnel.vexa_kit.kbd.row"
        visible: !root.icon
        anchors.verticalCenter: parent.verticalCenter
        spacing: kbdLook.value.spacing

        Repeater {
            model: root.icon ? [] : root.keys

            KbdCap {
                id: keyCap
                objectName: "varnel.vexa_kit.kbd.cap"
                required property string modelData
                look: kbdLook.value
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                Accessible.ignored: true

                WrappedText {
                    text: keyCap.modelData
                    maximumLineCount: 1
                }
            }
        }
    }

    KbdCap {
        id: iconCap
        objectName: "varnel.vexa_kit.kbd.iconCap"
        visible: !!root.icon
        look: kbdLook.value

        Loader {
            sourceComponent: root.icon
        }
    }
}
