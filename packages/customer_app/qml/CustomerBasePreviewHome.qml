import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The phone's home page: the shop photo, the intro with today's hours, the booking button, the four
// quick actions, the notice and the two popular services.
Column {
    id: page

    required property CustomerBasePreviewModel model

    objectName: "base.preview.home"
    spacing: 16

    CustomerBasePreviewLook { id: sampleLook }

    CustomerBasePreviewPhoto {
        width: page.width
        height: 180
        name: "shop"
        radius: 16
        label: "밝고 편안한 가게 내부"
    }

    Column {
        width: page.width
        spacing: 6

        CustomerBasePreviewText {
            width: parent.width
            text: "편하게 들르는 동네 가게예요"
            size: 15
            color: CustomerBasePreviewPalette.muted
        }

        Row {
            spacing: 8

            Kit.Badge {
                id: openBadge
                objectName: "base.preview.home.open"
                anchors.verticalCenter: parent.verticalCenter
                label: "영업 중"
                tone: Kit.BadgeStyle.Success
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Md
                Component.onCompleted: sampleLook.styleBadge(openBadge.look, CustomerBasePreviewPalette.successContainer,
                                                       CustomerBasePreviewPalette.onSuccessContainer)
            }

            CustomerBasePreviewText {
                anchors.verticalCenter: parent.verticalCenter
                text: "오늘 20:00까지"
                size: 13
                color: CustomerBasePreviewPalette.subtle
            }
        }
    }

    CustomerBasePreviewButton {
        objectName: "base.preview.home.book"
        width: page.width
        label: "예약하기"
        buttonHeight: 56
        onPressed: page.model.openDetail("샘플 예약")
    }

    Item {
        width: page.width
        height: tiles.height

        Row {
            id: tiles
            x: 8
            width: parent.width - 16
            readonly property var actions: [
                { icon: "phone", label: "전화", page: "가게에 전화하기" },
                { icon: "navigation", label: "길찾기", page: "위치 · 영업시간" },
                { icon: "message-square", label: "문의", page: "가게에 문의하기" },
                { icon: "megaphone", label: "공지", page: "11월 휴무 안내" }
            ]
            spacing: (tiles.width - 4 * 52) / 3

            Repeater {
                model: tiles.actions

                Kit.Clickable {
                    id: tile
                    required property var modelData
                    objectName: "base.preview.home.action." + tile.modelData.label
                    width: 52
                    height: tileColumn.implicitHeight
                    Accessible.name: tile.modelData.label
                    onPressed: page.model.openDetail(tile.modelData.page)

                    Column {
                        id: tileColumn
                        width: 52
                        spacing: 8

                        Kit.OutlinedContainer {
                            id: square
                            width: 52
                            height: 52

                            CustomerBasePreviewIcon {
                                anchors.centerIn: parent
                                name: tile.modelData.icon
                                size: 24
                            }

                            Component.onCompleted: sampleLook.styleContainer(square.look, "tile")
                        }

                        CustomerBasePreviewText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tile.modelData.label
                            size: 13
                            color: CustomerBasePreviewPalette.muted
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
        }
    }

    Kit.Clickable {
        objectName: "base.preview.home.notice"
        width: page.width
        height: notice.implicitHeight
        Accessible.name: "11월 휴무 안내"
        onPressed: page.model.openDetail("11월 휴무 안내")

        VarnelBannerFrame {
            id: notice
            width: parent.width
            variant: Kit.BannerStyle.Info
            emphasis: Kit.BannerStyle.Weak

            Column {
                width: parent ? parent.width : 0
                spacing: 4

                CustomerBasePreviewText {
                    text: "공지"
                    size: 12
                    weight: 500
                    leading: 1.4
                    color: CustomerBasePreviewPalette.primaryText
                }

                CustomerBasePreviewText {
                    width: parent.width
                    text: "11월 휴무 안내"
                    size: 18
                    weight: 600
                    leading: 1.4
                }

                CustomerBasePreviewText {
                    width: parent.width
                    text: "매주 일요일은 쉬어요"
                    size: 13
                    color: CustomerBasePreviewPalette.subtle
                }
            }

            Component.onCompleted: sampleLook.styleBanner(notice.look)
        }
    }

    Item {
        width: page.width
        height: Math.max(heading.implicitHeight, more.implicitHeight) + 8

        CustomerBasePreviewText {
            id: heading
            width: parent.width - more.width
            text: "인기 서비스"
            size: 18
            weight: 600
            leading: 1.4
        }

        CustomerBasePreviewButton {
            id: more
            objectName: "base.preview.home.more"
            anchors.right: parent.right
            label: "전체 보기"
            kind: "ghost"
            buttonHeight: 32
            paddingX: 12
            paddingY: 4
            radius: 8
            labelSize: 13
            trailing: Component { CustomerBasePreviewIcon { name: "chevron-small"; size: 14 } }
            onPressed: page.model.chooseTab(1)
        }
    }

    CustomerBasePreviewServiceList {
        width: page.width
        model: page.model
        popular: true
    }
}
