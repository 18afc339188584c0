import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// "정보": who the product is, its versions, and the update, documentation and licence buttons.
// Each button reports through its own signal; `status` is the caller's view under the heading.
VarnelSettingsSection {
    id: root

    signal checkUpdates()
    signal openDocs()
    signal licenses()

    property string versions
    property Component status: null
    property bool openingDocs: false
    // False without a documentation address: a person cannot fix a missing setting by pressing.
    property bool docsAvailable: true
    property string error

    heading: "정보"
    headingKey: "varnel.settings.about.heading"

    Loader {
        objectName: "varnel.settings.about.status"
        width: parent.width
        active: root.status !== null
        visible: active
        sourceComponent: root.status
    }

    VarnelSettingsCard {
        objectName: "varnel.settings.about"
        spacing: 10

        Row {
            spacing: 14

            Rectangle {
                objectName: "varnel.settings.about.logo"
                width: 48
                height: 48
                radius: 12
                color: root.look.value.logoFill

                VarnelAsset {
                    objectName: "varnel.settings.about.artwork"
                    anchors.centerIn: parent
                    source: "assets/settings/about-logo.svg"
                    size: 32
                    excludeFromSemantics: true
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                VarnelSettingsText {
                    objectName: "varnel.settings.about.title"
                    text: "Varnel IDE"
                    wrapMode: Text.NoWrap
                    textStyle: root.look.value.productTitle
                }

                VarnelSettingsText {
                    objectName: "varnel.settings.about.versions"
                    visible: root.versions !== ""
                    text: root.versions
                    wrapMode: Text.NoWrap
                    textStyle: root.look.value.versions
                }
            }
        }

        VarnelSettingsText {
            objectName: "varnel.settings.about.tagline"
            width: parent.width
            text: "말로 앱을 만들고 고치며, 이 컴퓨터에 있는 프로젝트는 코드로 다듬는 데스크톱 개발 환경이에요."
            textStyle: root.look.value.body
        }

        Item {
            width: parent.width
            height: buttons.implicitHeight + 6

            VarnelWrapRow {
                id: buttons
                y: 6
                width: parent.width
                spacing: 8
                runSpacing: 8

                VarnelButton {
                    objectName: "varnel.settings.about.updates"
                    height: 40
                    label: "업데이트 확인"
                    leading: Component {
                        Kit.Icon {
                            name: "lucide:refresh-cw"
                            size: 16
                        }
                    }
                    onPressed: root.checkUpdates()
                }

                VarnelButton {
                    objectName: "varnel.settings.about.documentation"
                    height: 40
                    quiet: true
                    enabled: root.docsAvailable && !root.openingDocs
                    label: root.openingDocs ? "여는 중…" : "문서 열기"
                    onPressed: if (root.docsAvailable && !root.openingDocs) root.openDocs()
                }

                VarnelButton {
                    objectName: "varnel.settings.about.licenses"
                    height: 40
                    quiet: true
                    label: "라이선스"
                    onPressed: root.licenses()
                }
            }
        }
    }

    VarnelSettingsText {
        objectName: "varnel.settings.about.error"
        visible: root.error !== ""
        width: parent.width
        text: root.error
        textStyle: root.look.value.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.error
    }
}
