import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The bar above the guest tour: the example's avatar, label and, from 600 wide, "미리보기 중"; the
// device switch; and "가입하기". From 1000 wide all in one row, else the switch in a second row.
Rectangle {
    id: root
    objectName: "browse.appbar"

    required property CustomerBrowseEditorState tour
    signal signUp()

    readonly property real rowHeight: Math.max(title.height, signUpButton.height)

    implicitHeight: root.tour.appBarOneRow ? root.rowHeight + 24 : root.rowHeight + 10 + devices.height + 24
    height: implicitHeight
    color: CustomerPalette.bar

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: CustomerPalette.rule
    }

    Row {
        id: title
        objectName: "browse.appbar.title"
        x: 16
        y: 12 + (root.rowHeight - height) / 2
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: CustomerPalette.appAvatar

            CustomerText {
                anchors.centerIn: parent
                text: root.tour.initial
                size: 13
                weight: 700
                lineHeight: 1
            }
        }

        CustomerText {
            objectName: "browse.appbar.label"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, signUpButton.x - title.x - 160))
            text: root.tour.label
            size: 17
            weight: 700
            lineHeight: 1.3
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }

        Rectangle {
            objectName: "browse.appbar.previewing"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.tour.previewBadge
            width: previewing.implicitWidth + 20
            height: 24
            radius: 12
            color: CustomerPalette.tint

            Row {
                id: previewing
                anchors.centerIn: parent
                spacing: 6

                CustomerWorkspaceIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "browse-preview-dot"
                    size: 6
                }

                CustomerText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "미리보기 중"
                    size: 12
                    weight: 600
                    lineHeight: 1
                    wrapMode: Text.NoWrap
                    color: CustomerPalette.label
                }
            }
        }
    }

    Item {
        id: devices
        objectName: "browse.appbar.devices"
        x: root.tour.appBarOneRow
           ? Math.round(title.x + title.width + (signUpButton.x - title.x - title.width - width) / 2) : 16
        y: root.tour.appBarOneRow ? 12 + (root.rowHeight - height) / 2 : 12 + root.rowHeight + 10
        width: deviceSwitch.implicitWidth
        height: deviceSwitch.implicitHeight

        Kit.Filter {
            id: deviceSwitch
            anchors.fill: parent
            options: root.tour.devices
            value: root.tour.deviceIndex
            onChanged: (value) => root.tour.chooseDevice(value)
        }
    }

    CustomerButton {
        id: signUpButton
        objectName: "browse.appbar.signup"
        x: root.width - width - 16
        y: 12 + (root.rowHeight - height) / 2
        height: 36
        primary: true
        label: "가입하기"
        leading: Component { CustomerWorkspaceIcon { name: "browse-link"; size: 14 } }
        onPressed: root.signUp()
    }
}
