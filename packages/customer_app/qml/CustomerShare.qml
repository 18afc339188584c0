import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The share page of the current app: the publishing overview first, the link view (link panel and
// QR panel, side by side from 900) once the overview's preview-link tile was pressed. The overview's
// locations come out as `publishingMoved`; `back` is a function, or undefined on the overview.
Item {
    id: root

    // The CustomerController.
    property var controller: null
    signal publishingMoved(string projectId, string page, string label, var back)

    readonly property alias shareState: share
    readonly property bool narrow: PublicationPalette.narrow(root.width)
    readonly property real side: PublicationPalette.sidePadding(root.width)

    objectName: "customer.share"

    CustomerShareState {
        id: share
        controller: root.controller
        view: root
    }

    CustomerPublishingReceiver {
        anchors.fill: parent
        onMoved: (projectId, page, label, back) => root.publishingMoved(projectId, page, label, back)

        Loader {
            anchors.fill: parent
            active: !share.linkView
            sourceComponent: CustomerPublishing {
                projectId: share.projectId
                projectName: share.projectName
                activeLink: share.activeLink
                canCopy: share.canCopy
                message: share.message
                onCopy: share.copy(false)
                onManageLink: share.openLinkView()
            }
        }
    }

    Flickable {
        objectName: "share.link-view"
        visible: share.linkView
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

            CustomerButton {
                objectName: "share.back"
                width: implicitWidth
                height: 40
                quiet: true
                label: "공유 · 출시로"
                onPressed: share.showOverview()
            }

            PublicationHeading {
                width: column.width
                name: share.projectName
                title: "공유 · 출시"
            }

            PublicationPanel {
                objectName: "share.empty"
                visible: !share.hasProject
                width: column.width
                padding: 24

                Column {
                    id: emptyColumn
                    width: column.width - 48
                    spacing: 12
                    PublicationText { width: parent.width; text: "먼저 앱을 만들어 주세요."; size: 20; weight: 700 }
                    PublicationText {
                        width: parent.width
                        text: "앱을 만든 뒤 미리보기 링크로 공유할 수 있어요."
                        color: PublicationPalette.secondary
                    }
                    CustomerButton {
                        objectName: "share.apps"
                        width: implicitWidth
                        height: 40
                        primary: true
                        label: "내 앱으로 가기"
                        onPressed: share.openApps()
                    }
                }
            }

            Item {
                id: panels
                visible: share.hasProject
                width: column.width
                readonly property real qrWidth: root.narrow ? panels.width : 300
                readonly property real linkWidth: root.narrow ? panels.width : panels.width - 16 - 300
                height: root.narrow ? linkPanel.height + 16 + qrPanel.height : Math.max(linkPanel.height, qrPanel.height)

                PublicationPanel {
                    id: linkPanel
                    objectName: "share.link-panel"
                    width: panels.linkWidth
                    padding: 24

                    Column {
                        id: linkColumn
                        width: panels.linkWidth - 48
                        spacing: 14

                        PublicationTitleRow {
                            width: linkColumn.width
                            title: "미리보기 링크"
                            size: 20
                            badge: share.status
                            active: share.hasActiveLink
                            badgeKey: "share.status"
                            // The drawing's dot is 6 of its 16: the picture overflows the dot's slot.
                            dot: Component {
                                Item {
                                    implicitWidth: 6
                                    implicitHeight: 6
                                    CustomerWorkspaceIcon {
                                        anchors.centerIn: parent
                                        name: share.hasActiveLink ? "share-green-dot" : "share-dot"
                                        size: 16
                                    }
                                }
                            }
                        }

                        PublicationText {
                            width: linkColumn.width
                            text: "받은 사람이 휴대폰에서 바로 눌러 볼 수 있어요. 로그인은 필요 없어요."
                            color: PublicationPalette.secondary
                        }

                        Rectangle {
                            width: linkColumn.width
                            height: 52
                            radius: 10
                            color: PublicationPalette.well

                            TextEdit {
                                objectName: "share.address"
                                x: 14
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 28 - copyButton.width - 10
                                clip: true
                                readOnly: true
                                selectByMouse: true
                                persistentSelection: true
                                textFormat: TextEdit.PlainText
                                wrapMode: TextEdit.NoWrap
                                font: PublicationPalette.font(14, 400, true)
                                color: share.hasActiveLink ? PublicationPalette.text : PublicationPalette.muted
                                selectionColor: PublicationPalette.selection
                                text: share.addressText
                            }

                            CustomerButton {
                                id: copyButton
                                objectName: "share.copy"
                                anchors.right: parent.right
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                width: implicitWidth
                                height: 32
                                primary: true
                                label: "복사"
                                active: share.canCopy
                                leading: Component { CustomerWorkspaceIcon { name: "share-copy"; size: 14 } }
                                onPressed: share.copy(false)
                            }
                        }

                        VarnelWrapRow {
                            width: linkColumn.width
                            spacing: 8
                            runSpacing: 8

                            CustomerButton {
                                objectName: "share.kakao"
                                width: implicitWidth
                                height: 32
                                label: "카카오톡으로 보내기"
                                active: share.canCopy
                                onPressed: share.copy(true)
                            }
                            CustomerButton {
                                objectName: "share.make"
                                width: implicitWidth
                                height: 32
                                label: share.makeLabel
                                active: share.canMake
                                onPressed: share.share(true)
                            }
                            CustomerButton {
                                objectName: "share.close"
                                width: implicitWidth
                                height: 32
                                quiet: true
                                label: "링크 닫기"
                                active: share.canClose
                                onPressed: share.share(false)
                            }
                        }

                        Kit.Progress {
                            objectName: "share.progress"
                            visible: share.busy
                            width: linkColumn.width
                            height: 2
                            label: "공유 링크 처리 중"
                            Accessible.name: "공유 링크 처리 중"
                        }
                    }
                }

                PublicationPanel {
                    id: qrPanel
                    objectName: "share.qr-panel"
                    x: root.narrow ? 0 : panels.linkWidth + 16
                    y: root.narrow ? linkPanel.height + 16 : 0
                    width: panels.qrWidth
                    padding: 24

                    Column {
                        id: qrColumn
                        width: panels.qrWidth - 48
                        spacing: 12

                        PublicationText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "휴대폰으로 열기"
                            size: 16
                            weight: 700
                        }

                        Loader {
                            objectName: "share.qr.slot"
                            anchors.horizontalCenter: parent.horizontalCenter
                            active: share.hasActiveLink
                            visible: active
                            sourceComponent: CustomerShareQr { address: share.activeLink }
                        }

                        Rectangle {
                            objectName: "share.qr.placeholder"
                            visible: !share.hasActiveLink
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 140
                            height: 140
                            radius: 12
                            color: PublicationPalette.well
                            PublicationText {
                                anchors.centerIn: parent
                                width: parent.width - 16
                                horizontalAlignment: Text.AlignHCenter
                                size: 13
                                color: PublicationPalette.muted
                                text: "링크를 만들면\nQR 코드가 나타나요."
                            }
                        }
                    }
                }
            }

            PublicationText {
                objectName: "share.message"
                visible: share.message !== ""
                width: column.width
                text: share.message
                Accessible.role: Accessible.StaticText
                Accessible.name: share.message
            }

            PublicationText {
                objectName: "share.note"
                width: column.width
                text: "내 주소 연결과 스토어 출시는 준비 중이에요. 열리면 여기서 바로 시작할 수 있어요."
                color: PublicationPalette.muted
            }
        }
    }
}
