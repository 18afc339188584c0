import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The wide layout's header: the shop brand, on the desktop the page links, the search field and
// the icon actions.
Rectangle {
    id: header

    required property CustomerBasePreviewModel model
    required property bool desktop
    readonly property string prefix: header.desktop ? "desktop-" : "tablet-"
    readonly property real padding: header.desktop ? 80 : 32
    readonly property real gap: header.desktop ? 32 : 12

    objectName: "base.preview.header"
    implicitHeight: header.desktop ? 72 : 64
    color: CustomerBasePreviewPalette.white

    CustomerBasePreviewLook { id: sampleLook }

    Rectangle {
        anchors.bottom: parent.bottom
        width: header.width
        height: 1
        color: CustomerBasePreviewPalette.outline
    }

    Row {
        id: start
        x: header.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.gap

        Kit.Clickable {
            objectName: "base.preview.brand"
            width: brand.implicitWidth
            height: brand.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: header.model.shopName
            onPressed: header.model.chooseTab(0)

            Row {
                id: brand
                spacing: 10

                Kit.OutlinedContainer {
                    id: mark
                    width: (header.desktop ? 18 : 14) + 16
                    height: width

                    CustomerBasePreviewIcon {
                        anchors.centerIn: parent
                        name: header.prefix + "logo"
                        size: header.desktop ? 18 : 14
                    }

                    Component.onCompleted: sampleLook.styleContainer(mark.look, "mark")
                }

                CustomerBasePreviewText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.model.shopName
                    size: header.desktop ? 18 : 16
                    weight: 600
                    leading: 1.4
                    wrapMode: Text.NoWrap
                }
            }
        }

        Row {
            visible: header.desktop
            anchors.verticalCenter: parent.verticalCenter
            spacing: 24

            Repeater {
                model: header.desktop ? [
                    { label: "홈", tab: 0, page: "" },
                    { label: "서비스", tab: 1, page: "" },
                    { label: "예약 안내", tab: -1, page: "예약 안내" },
                    { label: "오시는 길", tab: -1, page: "위치 · 영업시간" },
                    { label: "공지", tab: -1, page: "11월 휴무 안내" }
                ] : []

                Kit.Clickable {
                    id: link
                    required property var modelData
                    objectName: "base.preview.link." + link.modelData.label
                    anchors.verticalCenter: parent.verticalCenter
                    width: linkText.implicitWidth
                    height: linkText.implicitHeight
                    Accessible.name: link.modelData.label
                    onPressed: link.modelData.tab >= 0 ? header.model.chooseTab(link.modelData.tab)
                                                       : header.model.openDetail(link.modelData.page)

                    CustomerBasePreviewText {
                        id: linkText
                        objectName: "base.preview.link." + link.modelData.label + ".text"
                        text: link.modelData.label
                        size: link.modelData.label === "홈" ? 16 : 14
                        weight: link.modelData.label === "홈" ? 600 : 500
                        leading: 1.4
                        wrapMode: Text.NoWrap
                        color: header.model.currentLink === link.modelData.label ? CustomerBasePreviewPalette.primaryText
                               : CustomerBasePreviewPalette.muted
                    }
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: header.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: header.gap

        Kit.TextField {
            id: search
            objectName: "base.preview.search"
            anchors.verticalCenter: parent.verticalCenter
            width: header.desktop ? 280 : 300
            value: header.model.searchText
            hintText: "서비스 찾기"
            prefix: Component { CustomerBasePreviewIcon { name: header.prefix + "search"; size: 18 } }
            onChanged: text => header.model.editSearch(text)
            Component.onCompleted: sampleLook.styleSearchField(search.fieldStyle)
        }

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            CustomerBasePreviewIconAction {
                objectName: "base.preview.bookingsAction"
                name: header.desktop ? "desktop-calendar" : "tablet-calendar-action"
                label: "내 예약"
                onPressed: header.model.chooseTab(2)
            }

            CustomerBasePreviewIconAction {
                objectName: "base.preview.myAction"
                visible: header.desktop
                name: "desktop-user"
                label: "마이"
                onPressed: header.model.chooseTab(3)
            }

            CustomerBasePreviewButton {
                objectName: "base.preview.login"
                visible: header.desktop
                anchors.verticalCenter: parent.verticalCenter
                kind: "outline"
                label: "로그인"
                buttonHeight: 32
                paddingX: 12
                paddingY: 4
                radius: 8
                labelSize: 13
                onPressed: header.model.openDetail("샘플 계정")
            }
        }
    }
}
