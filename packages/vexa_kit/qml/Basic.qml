import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// A list item: the leading view, the title over the subtitle taking the room left, and a trailing
// group of a value and a trailing view, each centred in the padded row.
Item {
    id: root

    property Component leading: null
    property Component title: null
    property Component subtitle: null
    property Component value: null
    property Component trailing: null
    readonly property alias look: basicLook

    implicitWidth: row.implicitWidth + basicLook.value.paddingLeft + basicLook.value.paddingRight
    implicitHeight: row.implicitHeight + basicLook.value.paddingTop + basicLook.value.paddingBottom

    BasicStyle {
        id: basicLook
        objectName: "varnel.vexa_kit.basic.style"
    }

    RowLayout {
        id: row
        objectName: "varnel.vexa_kit.basic.row"
        x: basicLook.value.paddingLeft
        y: basicLook.value.paddingTop
        width: root.width - basicLook.value.paddingLeft - basicLook.value.paddingRight
        height: root.height - basicLook.value.paddingTop - basicLook.value.paddingBottom
        spacing: basicLook.value.leadingGap
        LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
        LayoutMirroring.childrenInherit: true

        Loader {
            objectName: "varnel.vexa_kit.basic.leading"
            sourceComponent: root.leading
            Layout.alignment: Qt.AlignVCenter
        }

        Column {
            id: texts
            objectName: "varnel.vexa_kit.basic.texts"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: basicLook.value.titleGap

            Loader {
                objectName: "varnel.vexa_kit.basic.title"
                width: texts.width
                sourceComponent: root.title
            }

            Loader {
                objectName: "varnel.vexa_kit.basic.subtitle"
                width: texts.width
                sourceComponent: root.subtitle
            }
        }

        Row {
            objectName: "varnel.vexa_kit.basic.trailingGroup"
            Layout.alignment: Qt.AlignVCenter
            spacing: basicLook.value.trailingGap

            Loader {
                objectName: "varnel.vexa_kit.basic.value"
                sourceComponent: root.value
                anchors.verticalCenter: parent.verticalCenter
            }

            Loader {
                objectName: "varnel.vexa_kit.basic.trailing"
                sourceComponent: root.trailing
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
