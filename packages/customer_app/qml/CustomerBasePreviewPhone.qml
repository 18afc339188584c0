import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The sample app below 600 wide: the top bar, the body of the tab or the open page (back at its top
// after every move) and the bottom navigation bar.
Rectangle {
    id: phone

    required property CustomerBasePreviewModel model

    objectName: "base.preview.phone"
    color: CustomerBasePreviewPalette.white

    CustomerBasePreviewLook { id: sampleLook }

    Kit.AppBar {
        id: bar
        objectName: "base.preview.topBar"
        width: phone.width
        height: 56
        variant: Kit.AppBarStyle.Standard
        title: Component {
            CustomerBasePreviewText {
                objectName: "base.preview.title"
                width: parent ? parent.width : 0
                text: phone.model.title
                size: 18
                weight: 600
                leading: 1.4
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                maximumLineCount: 1
            }
        }
        // Only while a page is open, so that the title otherwise starts at the bar's padding.
        leadingActions: phone.model.openPage.length > 0 ? [back] : []
        trailingActions: [
            Kit.Clickable {
                objectName: "base.preview.bell"
                width: 20
                height: 20
                Accessible.name: "공지와 알림"
                onPressed: phone.model.openDetail("11월 휴무 안내")

                CustomerBasePreviewIcon {
                    name: "bell"
                    size: 20
                }
            }
        ]
        Component.onCompleted: sampleLook.styleAppBar(bar.look)
    }

    CustomerBasePreviewButton {
        id: back
        objectName: "base.preview.back"
        visible: phone.model.openPage.length > 0
        kind: "ghost"
        label: "뒤로"
        buttonHeight: 32
        paddingX: 12
        paddingY: 4
        radius: 8
        labelSize: 13
        onPressed: phone.model.back()
    }

    Flickable {
        id: body
        objectName: "base.preview.body"
        y: bar.height
        width: phone.width
        height: phone.height - bar.height - navigation.height
        clip: true
        contentWidth: body.width
        contentHeight: pageLoader.implicitHeight + 8 + 24
        boundsBehavior: Flickable.StopAtBounds

        Connections {
            target: phone.model
            function onPlaceChanged() { body.contentY = 0 }
        }

        Loader {
            id: pageLoader
            objectName: "base.preview.page"
            x: 20
            y: 8
            width: body.width - 40
            sourceComponent: phone.model.openPage.length > 0 ? detail
                             : [home, services, bookings, my][phone.model.selectedTab]
        }
    }

    CustomerBasePreviewNavigation {
        id: navigation
        y: phone.height - navigation.height
        width: phone.width
        model: phone.model
    }

    Component { id: home; CustomerBasePreviewHome { width: pageLoader.width; model: phone.model } }
    Component { id: services; CustomerBasePreviewServiceList { width: pageLoader.width; model: phone.model } }
    Component { id: bookings; CustomerBasePreviewBookings { width: pageLoader.width; model: phone.model } }
    Component { id: my; CustomerBasePreviewMy { width: pageLoader.width; model: phone.model } }
    Component { id: detail; CustomerBasePreviewDetail { width: pageLoader.width; model: phone.model } }
}
