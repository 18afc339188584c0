import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The wide layout's service cards in rows of the variant's columns, or the no-match text.
Item {
    id: grid

    required property CustomerBasePreviewModel model
    required property bool desktop
    readonly property int columns: grid.desktop ? 4 : 3
    readonly property real gap: grid.desktop ? 24 : 20
    readonly property real cardWidth: (grid.width - (grid.columns - 1) * grid.gap) / grid.columns
    readonly property var shown: grid.desktop ? grid.model.desktopGrid : grid.model.tabletGrid

    objectName: "base.preview.grid"
    implicitHeight: grid.shown.length === 0 ? empty.implicitHeight : cards.implicitHeight

    CustomerBasePreviewLook { id: sampleLook }

    CustomerBasePreviewText {
        id: empty
        objectName: "base.preview.grid.empty"
        visible: grid.shown.length === 0
        width: grid.width
        text: "일치하는 서비스가 없어요"
        size: 16
    }

    Grid {
        id: cards
        width: grid.width
        columns: grid.columns
        columnSpacing: grid.gap
        rowSpacing: 24

        Repeater {
            model: grid.shown

            Kit.Clickable {
                id: card
                required property int modelData
                readonly property var service: grid.model.services[card.modelData]
                objectName: "base.preview.card." + card.modelData
                width: grid.cardWidth
                height: column.implicitHeight
                Accessible.name: card.service.name
                onPressed: grid.model.pressService(card.modelData)

                Column {
                    id: column
                    width: card.width
                    spacing: 10

                    CustomerBasePreviewPhoto {
                        width: card.width
                        height: grid.desktop ? 200 : 150
                        radius: 14
                        name: card.service.widePhoto
                    }

                    Row {
                        spacing: 6

                        CustomerBasePreviewText {
                            objectName: "base.preview.card." + card.modelData + ".name"
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.service.name
                            size: 15
                            weight: 500
                            leading: 1.4
                            wrapMode: Text.NoWrap
                        }

                        Kit.Badge {
                            id: badge
                            objectName: "base.preview.card." + card.modelData + ".badge"
                            visible: card.modelData === 0 || card.modelData === 2
                            anchors.verticalCenter: parent.verticalCenter
                            label: card.modelData === 0 ? "인기" : "첫 방문"
                            tone: card.modelData === 0 ? Kit.BadgeStyle.Info : Kit.BadgeStyle.Success
                            form: Kit.BadgeStyle.Label
                            size: Kit.BadgeStyle.Md
                            Component.onCompleted: sampleLook.styleBadge(badge.look,
                                card.modelData === 0 ? CustomerBasePreviewPalette.primaryContainer : CustomerBasePreviewPalette.successContainer,
                                card.modelData === 0 ? CustomerBasePreviewPalette.deepBlue : CustomerBasePreviewPalette.onSuccessContainer)
                        }
                    }

                    CustomerBasePreviewText {
                        width: card.width
                        text: card.service.detail
                        size: 13
                        color: CustomerBasePreviewPalette.subtle
                    }

                    CustomerBasePreviewText {
                        width: card.width
                        text: card.service.price
                        size: 16
                        weight: 600
                        leading: 1.4
                    }
                }
            }
        }
    }
}
