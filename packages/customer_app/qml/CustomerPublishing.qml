import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The publishing overview of one app: the heading with "미리보기 링크 복사", the three tiles, the own
// address and store panels (their buttons drawn disabled), the note and the last message.
Item {
    id: root

    required property string projectId
    required property string projectName
    // Empty: no open link.
    property string activeLink
    // False disables "미리보기 링크 복사".
    property bool canCopy: false
    property string message
    signal copy()
    signal manageLink()

    readonly property bool narrow: PublicationPalette.narrow(root.width)
    readonly property real side: PublicationPalette.sidePadding(root.width)
    readonly property alias publishingState: publishing

    objectName: "publication.overview"

    CustomerPublishingState {
        id: publishing
        view: root
        projectId: root.projectId
        projectName: root.projectName
        activeLink: root.activeLink
        canCopy: root.canCopy
        message: root.message
        onCopyRequested: root.copy()
        onManageLinkRequested: root.manageLink()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 60
        clip: true
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: column
            x: root.side
            y: 30
            width: root.width - 2 * root.side
            spacing: 20

            Item {
                id: headingRow
                readonly property bool fits: heading.implicitWidth + 8 + copyButton.implicitWidth <= width
                width: column.width
                height: fits ? Math.max(heading.height, copyButton.height) : heading.height + 8 + copyButton.height

                PublicationHeading {
                    id: heading
                    width: Math.min(implicitWidth, headingRow.width)
                    y: headingRow.fits ? headingRow.height - height : 0
                    name: root.projectName
                    title: "공유 · 출시"
                }

                CustomerButton {
                    id: copyButton
                    objectName: "publication.copy"
                    x: headingRow.fits ? headingRow.width - width : 0
                    y: headingRow.height - height
                    width: implicitWidth
                    height: 40
                    label: "미리보기 링크 복사"
                    active: root.canCopy
                    onPressed: publishing.copy()
                }
            }

            Grid {
                id: tiles
                objectName: "publication.tiles"
                width: column.width
                columns: root.narrow ? 1 : 3
                spacing: 12
                readonly property real cell: root.narrow ? tiles.width : (tiles.width - 2 * tiles.spacing) / 3

                Repeater {
                    model: publishing.tiles

                    Rectangle {
                        id: tile
                        required property var modelData
                        required property int index
                        objectName: "publication.tile." + tile.index
                        width: tiles.cell
                        height: tileColumn.height + 32
                        radius: 12
                        color: PublicationPalette.card

                        Column {
                            id: tileColumn
                            x: 16
                            y: 16
                            width: tile.width - 32
                            spacing: 10

                            PublicationTitleRow {
                                width: tileColumn.width
                                title: tile.modelData.title
                                badge: tile.modelData.badge
                                active: tile.modelData.active
                                size: 16
                                badgeKey: "publication.tile." + tile.index + ".badge"
                            }

                            PublicationText {
                                width: tileColumn.width
                                text: tile.modelData.description
                                size: 13
                                color: PublicationPalette.secondary
                            }

                            Rectangle {
                                width: tileColumn.width
                                height: tileValue.height + 20
                                radius: 8
                                color: PublicationPalette.well
                                PublicationText {
                                    id: tileValue
                                    objectName: "publication.tile." + tile.index + ".value"
                                    x: 12
                                    y: 10
                                    width: parent.width - 24
                                    text: tile.modelData.value
                                    size: 13
                                    mono: tile.modelData.mono
                                    weight: tile.modelData.mono ? 400 : 600
                                    wrapMode: Text.WrapAnywhere
                                }
                            }
                        }

                        Kit.Clickable {
                            objectName: "publication.tile." + tile.index + ".button"
                            visible: tile.modelData.managesLink
                            anchors.fill: parent
                            Accessible.role: Accessible.Button
                            Accessible.name: "미리보기 링크 관리"
                            onPressed: publishing.openLink()
                            Item { width: tile.width; height: tile.height }
                        }
                    }
                }
            }

            Grid {
                id: panels
                objectName: "publication.panels"
                width: column.width
                columns: root.narrow ? 1 : 2
                spacing: 16
                readonly property real cell: root.narrow ? panels.width : (panels.width - panels.spacing) / 2

                PublicationPanel {
                    objectName: "publication.domain-panel"
                    width: panels.cell
                    padding: 20

                    Column {
                        id: domainColumn
                        width: panels.cell - 40
                        spacing: 12

                        PublicationTitleRow { width: parent.width; title: "내 주소"; badge: "미연결" }
                        PublicationText { width: parent.width; text: "연결된 주소가 없어요"; size: 15 }
                        PublicationText {
                            width: parent.width
                            text: "내 도메인(예: https://my-shop.example)도 연결할 수 있어요"
                            size: 13
                            color: PublicationPalette.muted
                        }
                        CustomerButton {
                            objectName: "publication.domain"
                            width: implicitWidth
                            height: 32
                            label: "내 도메인 연결"
                            active: false
                            leading: Component { CustomerWorkspaceIcon { name: "share-globe"; size: 14 } }
                        }
                    }
                }

                PublicationPanel {
                    objectName: "publication.store-panel"
                    width: panels.cell
                    padding: 20

                    Column {
                        id: storeColumn
                        width: panels.cell - 40
                        spacing: 12

                        PublicationTitleRow { width: parent.width; title: "스토어 출시"; badge: "준비 중" }
                        Kit.Progress {
                            objectName: "publication.store.progress"
                            width: parent.width
                            height: 4
                            value: 0
                            disableAnimation: true
                            label: "스토어 출시 준비"
                        }
                        PublicationText {
                            width: parent.width
                            text: "스토어 출시 서비스를 준비하고 있어요"
                            size: 13
                            color: PublicationPalette.muted
                        }
                        CustomerButton {
                            objectName: "publication.store"
                            width: implicitWidth
                            height: 32
                            primary: true
                            label: "이어서 준비하기"
                            active: false
                        }
                    }
                }
            }

            PublicationText {
                objectName: "publication.note"
                width: column.width
                text: "내 주소 연결과 스토어 출시는 준비 중이에요. 열리면 여기서 바로 시작할 수 있어요."
                color: PublicationPalette.muted
            }

            PublicationText {
                objectName: "publication.message"
                visible: root.message !== ""
                width: column.width
                text: root.message
                Accessible.role: Accessible.StaticText
                Accessible.name: root.message
            }
        }
    }
}
