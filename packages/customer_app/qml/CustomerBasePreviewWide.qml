import QtQuick
import varnel.customer_app

// The sample app from 600 wide, as a web booking page: the header, then on the home and "서비스"
// tabs the hero, chips and cards, else "뒤로" over the open page or the tab's page; the tablet keeps
// the phone's bottom bar. The body is back at its top after every move and every new filter.
Rectangle {
    id: wide

    required property CustomerBasePreviewModel model
    required property bool desktop
    readonly property bool browsing: wide.model.openPage.length === 0 && wide.model.selectedTab <= 1

    objectName: wide.desktop ? "base.preview.desktop" : "base.preview.tablet"
    color: CustomerBasePreviewPalette.white

    CustomerBasePreviewWideHeader {
        id: header
        width: wide.width
        model: wide.model
        desktop: wide.desktop
    }

    Flickable {
        id: body
        objectName: "base.preview.body"
        y: header.height
        width: wide.width
        height: wide.height - header.height - (navigation.visible ? navigation.height : 0)
        clip: true
        contentWidth: body.width
        contentHeight: pageLoader.implicitHeight + (wide.desktop ? 32 + 40 : 24 + 24)
        boundsBehavior: Flickable.StopAtBounds

        Connections {
            target: wide.model
            function onPlaceChanged() { body.contentY = 0 }
            function onFilterChanged() { body.contentY = 0 }
        }

        Loader {
            id: pageLoader
            x: wide.desktop ? 80 : 32
            y: wide.desktop ? 32 : 24
            width: body.width - 2 * pageLoader.x
            sourceComponent: wide.browsing ? browse : area
        }
    }

    CustomerBasePreviewNavigation {
        id: navigation
        visible: !wide.desktop
        y: wide.height - navigation.height
        width: wide.width
        model: wide.model
        tablet: true
    }

    Component {
        id: browse

        Column {
            width: pageLoader.width
            spacing: wide.desktop ? 32 : 20

            CustomerBasePreviewHero {
                visible: wide.model.selectedTab === 0
                width: parent.width
                model: wide.model
                desktop: wide.desktop
            }

            CustomerBasePreviewFilters {
                visible: !wide.desktop || wide.model.selectedTab === 1
                width: parent.width
                model: wide.model
            }

            Item {
                visible: wide.desktop && wide.model.selectedTab === 0
                width: parent.width
                height: Math.max(heading.implicitHeight, more.implicitHeight)

                CustomerBasePreviewText {
                    id: heading
                    text: "인기 서비스"
                    size: 20
                    weight: 600
                    leading: 1.4
                    tracking: -0.4
                }

                CustomerBasePreviewClickableText {
                    id: more
                    objectName: "base.preview.more"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "전체 보기"
                    onPressed: wide.model.chooseTab(1)
                }
            }

            CustomerBasePreviewGrid {
                width: parent.width
                model: wide.model
                desktop: wide.desktop
            }
        }
    }

    Component {
        id: area

        Column {
            width: pageLoader.width
            spacing: 24

            CustomerBasePreviewWideAction {
                objectName: "base.preview.back"
                visible: wide.model.openPage.length > 0
                desktop: wide.desktop
                label: "뒤로"
                onPressed: wide.model.back()
            }

            Loader {
                width: parent.width
                sourceComponent: wide.model.pageArea === "detail" ? detail
                                 : wide.model.pageArea === "bookings" ? bookings
                                 : wide.model.pageArea === "my" ? my : null
            }
        }
    }

    Component { id: bookings; CustomerBasePreviewBookings { width: pageLoader.width; model: wide.model } }
    Component { id: my; CustomerBasePreviewMy { width: pageLoader.width; model: wide.model } }
    Component { id: detail; CustomerBasePreviewDetail { width: pageLoader.width; model: wide.model } }
}
