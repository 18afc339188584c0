import QtQuick
import varnel.renewal_app
import varnel.store_screenshots_app

// The store-screenshots page: the header, then the four steps as cards, the run card beside the
// others when the page is wide enough and below them otherwise.
Item {
    id: root

    required property StoreScreenshotsPageModel model

    readonly property real padding: root.model.paddingFor(root.width)
    readonly property bool twoColumns: root.model.twoColumnsFor(root.width)
    readonly property real inner: Math.max(0, root.width - 2 * root.padding)
    readonly property real columnWidth: root.twoColumns ? (root.inner - 24) / 2 : root.inner

    objectName: "varnel.store_screenshots.page"

    Flickable {
        id: scroller
        objectName: "store.scroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: page.implicitHeight + 2 * root.padding
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: page
            x: root.padding
            y: root.padding
            width: root.inner
            spacing: 20

            Flow {
                id: header
                width: page.width
                spacing: 16

                Column {
                    width: Math.min(720, page.width)
                    spacing: 8

                    RenewalText {
                        objectName: "store.title"
                        text: "스토어 스크린샷"
                        size: 26
                        weight: Font.Bold
                    }
                    RenewalText {
                        width: parent.width
                        maxLines: null
                        text: "앱 화면으로 App Store · Google Play · Microsoft Store 규격 스크린샷을 Figma 키트에 만들어요. 디바이스 목업 · 문구 · 브랜드 색이 들어가고, 프레임마다 내보내기 설정이 되어 있어 바로 올릴 수 있어요."
                        size: 14
                        color: RenewalLook.muted
                    }
                }
                StoreScreenshotsButton {
                    objectName: "store.openKit"
                    label: "Figma 키트 열기"
                    active: root.model.hasKit
                    onPressed: root.model.openKit()
                }
            }
            RenewalPanel {
                objectName: "store.noProject"
                visible: !root.model.hasProject
                width: page.width
                padding: 16
                implicitHeight: noProject.implicitHeight + 32

                Column {
                    id: noProject
                    width: page.width - 32
                    spacing: 12

                    RenewalText {
                        width: parent.width
                        maxLines: null
                        text: "프로젝트를 먼저 열어 주세요. 찍은 화면과 내보낸 이미지는 프로젝트의 store-assets 폴더에 저장돼요."
                    }
                    StoreScreenshotsButton {
                        objectName: "store.chooseProject"
                        label: "프로젝트 선택"
                        primary: true
                        onPressed: root.model.chooseProject()
                    }
                }
            }
            Item {
                objectName: "store.cards"
                visible: root.model.hasProject
                width: page.width
                height: root.twoColumns ? Math.max(left.height, run.height) : left.height + 16 + run.height

                Column {
                    id: left
                    width: root.columnWidth
                    spacing: 16

                    StoreScreenshotsSetupCard {
                        width: left.width
                        model: root.model
                    }
                    StoreScreenshotsSourceCard {
                        width: left.width
                        model: root.model
                    }
                    StoreScreenshotsOptionsCard {
                        width: left.width
                        model: root.model
                    }
                }
                StoreScreenshotsRunCard {
                    id: run
                    x: root.twoColumns ? root.columnWidth + 24 : 0
                    y: root.twoColumns ? 0 : left.height + 16
                    width: root.columnWidth
                    model: root.model
                    terminalHeight: root.model.terminalHeightFor(root.height)
                }
            }
        }
    }
}
