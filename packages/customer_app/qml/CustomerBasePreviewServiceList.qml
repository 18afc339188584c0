import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The services as rows of one card, all four or with `popular` the first two; a row opens its
// booking flow.
Kit.OutlinedContainer {
    id: card

    required property CustomerBasePreviewModel model
    property bool popular: false
    readonly property var shown: card.popular ? card.model.services.slice(0, 2) : card.model.services

    objectName: card.popular ? "base.preview.popular" : "base.preview.services"
    implicitHeight: rows.implicitHeight

    CustomerBasePreviewLook { id: cardLook }

    Column {
        id: rows
        width: card.width

        Repeater {
            model: card.shown

            Column {
                id: row
                required property var modelData
                required property int index
                width: rows.width

                Rectangle {
                    visible: row.index > 0
                    width: row.width
                    height: 1
                    color: CustomerBasePreviewPalette.outline
                }

                Kit.Clickable {
                    objectName: "base.preview.service." + row.modelData.index
                    width: row.width
                    height: basic.implicitHeight
                    Accessible.name: row.modelData.name
                    onPressed: card.model.pressService(row.modelData.index)

                    Kit.Basic {
                        id: basic
                        width: parent.width
                        leading: Component {
                            CustomerBasePreviewPhoto {
                                width: 40
                                height: 40
                                name: row.modelData.photo
                                radius: 10
                            }
                        }
                        title: Component {
                            CustomerBasePreviewText {
                                text: row.modelData.name
                                size: 15
                                weight: 600
                                leading: 1.4
                            }
                        }
                        subtitle: Component {
                            CustomerBasePreviewText {
                                text: row.modelData.duration
                                size: 13
                                color: CustomerBasePreviewPalette.subtle
                            }
                        }
                        trailing: Component {
                            Row {
                                spacing: 4

                                CustomerBasePreviewText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.price
                                    size: 15
                                    weight: 500
                                    leading: 1.4
                                    wrapMode: Text.NoWrap
                                }

                                CustomerBasePreviewIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "chevron-right"
                                    size: 20
                                }
                            }
                        }
                        Component.onCompleted: cardLook.styleBasic(basic.look)
                    }
                }
            }
        }
    }

    Component.onCompleted: cardLook.styleContainer(card.look, "card")
}
