import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The wide home tab's hero: open today, the headline, on the desktop the sub-line and the phone
// action, and the shop photo.
Kit.OutlinedContainer {
    id: hero

    required property CustomerBasePreviewModel model
    required property bool desktop
    readonly property real paddingX: hero.desktop ? 48 : 28
    readonly property real paddingY: hero.desktop ? 40 : 24

    objectName: "base.preview.hero"
    implicitHeight: Math.max(texts.implicitHeight, photo.height) + 2 * hero.paddingY

    CustomerBasePreviewLook { id: heroLook }

    Item {
        width: hero.width - 2 * hero.paddingX
        height: hero.height - 2 * hero.paddingY

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - photo.width - (hero.desktop ? 40 : 24)
            spacing: hero.desktop ? 14 : 8

            Kit.Badge {
                id: open
                label: "영업 중 · 오늘 20:00까지"
                tone: Kit.BadgeStyle.Neutral
                form: Kit.BadgeStyle.Label
                size: Kit.BadgeStyle.Md
                Component.onCompleted: heroLook.styleBadge(open.look, CustomerBasePreviewPalette.primaryContainer,
                                                           CustomerBasePreviewPalette.deepBlue)
            }

            CustomerBasePreviewText {
                width: parent.width
                text: "편하게 들르는 동네 가게,\n원하는 시간에 바로 예약해요"
                size: hero.desktop ? 32 : 28
                weight: 700
                leading: 1.4
                tracking: hero.desktop ? -0.64 : -0.56
                color: CustomerBasePreviewPalette.deepBlue
            }

            CustomerBasePreviewText {
                visible: hero.desktop
                width: parent.width
                text: "전화 없이 빈 시간을 보고 예약하세요. 예약은 하루 전까지 무료로 바꿀 수 있어요."
                size: 15
                color: CustomerBasePreviewPalette.deepBlue
            }

            Row {
                spacing: 8

                CustomerBasePreviewWideAction {
                    objectName: "base.preview.hero.book"
                    desktop: hero.desktop
                    primary: true
                    label: "예약하기"
                    onPressed: hero.model.openDetail("샘플 예약")
                }

                CustomerBasePreviewWideAction {
                    objectName: "base.preview.hero.call"
                    visible: hero.desktop
                    desktop: hero.desktop
                    label: "전화 문의"
                    onPressed: hero.model.openDetail("가게에 전화하기")
                }
            }
        }

        CustomerBasePreviewPhoto {
            id: photo
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: hero.desktop ? 520 : 300
            height: hero.desktop ? 300 : 170
            radius: hero.desktop ? 18 : 14
            name: "shop"
            label: "밝고 편안한 가게 내부"
        }
    }

    Component.onCompleted: heroLook.styleContainer(hero.look, "hero", hero.desktop ? 24 : 20, hero.paddingX, hero.paddingY)
}
