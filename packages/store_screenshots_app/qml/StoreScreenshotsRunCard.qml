import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app
import varnel.terminal_app
import varnel.store_screenshots_app

// Step ④: the request the coding tool gets, its start and stop, its terminal, the hosts the
// sandbox refused and where the results appear.
RenewalPanel {
    id: root

    required property StoreScreenshotsPageModel model
    property real terminalHeight: 360

    objectName: "store.runCard"
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 10

        StoreScreenshotsStepTitle {
            width: column.width
            title: "④ 만들기"
            tagKey: "store.runTag"
            tag: root.model.runTag
            tagColor: StoreScreenshotsLook.active
        }
        RenewalText {
            text: "Claude 에게 보낼 요청"
            size: 12
            color: RenewalLook.muted
        }
        Rectangle {
            width: column.width
            height: promptText.implicitHeight + 24
            radius: 8
            color: StoreScreenshotsLook.box

            Kit.SelectableText {
                id: promptText
                objectName: "store.prompt"
                x: 12
                y: 12
                width: parent.width - 24
                wrapMode: TextEdit.Wrap
                font: StoreScreenshotsLook.mono(13)
                color: root.model.hasRequest ? RenewalLook.text : RenewalLook.muted
                text: root.model.prompt
            }
        }
        Flow {
            width: column.width
            spacing: 8

            StoreScreenshotsButton {
                objectName: "store.start"
                label: root.model.starting ? "Claude 시작 중…" : "Claude로 만들기"
                primary: true
                active: root.model.startEnabled
                onPressed: root.model.start()
            }
            StoreScreenshotsButton {
                objectName: "store.stop"
                visible: root.model.running
                label: "중지"
                onPressed: root.model.stop()
            }
        }
        StoreScreenshotsNote {
            objectName: "store.blockingMessage"
            width: column.width
            text: root.model.hasRequest ? root.model.blockingMessage : ""
        }
        StoreScreenshotsNote {
            objectName: "store.runError"
            width: column.width
            color: StoreScreenshotsLook.failure
            text: root.model.runError
        }
        Rectangle {
            objectName: "store.terminalPlaceholder"
            visible: root.model.session === null
            width: column.width
            height: Math.min(root.terminalHeight, 200)
            radius: 8
            color: StoreScreenshotsLook.box

            RenewalText {
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                maxLines: null
                text: "「Claude로 만들기」를 누르면 여기에 Claude Code 터미널이 열려요. 문구 확인 · 권한 승인 같은 대화는 터미널에서 이어 가세요."
                size: 13
                color: RenewalLook.muted
            }
        }
        Column {
            visible: root.model.session !== null
            width: column.width
            spacing: 8

            StoreScreenshotsNote {
                objectName: "store.sessionText"
                width: column.width
                text: root.model.sessionText
            }
            Rectangle {
                width: column.width
                height: root.terminalHeight
                radius: 8
                clip: true
                color: StoreScreenshotsLook.box

                VarnelXtermView {
                    objectName: "store.sessionTerminal"
                    anchors.fill: parent
                    anchors.margins: 4
                    session: root.model.session
                    fontSize: 13
                    autofocus: false
                }
            }
        }
        Rectangle {
            objectName: "store.blockedHosts"
            visible: root.model.blockedHosts.length > 0
            width: column.width
            height: blocked.implicitHeight + 24
            radius: 8
            color: StoreScreenshotsLook.warningTint

            Column {
                id: blocked
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                RenewalText {
                    text: "네트워크 정책이 막은 호스트"
                    size: 13
                    weight: Font.DemiBold
                    color: StoreScreenshotsLook.warning
                }
                StoreScreenshotsNote {
                    width: blocked.width
                    size: 12
                    text: "Claude 가 아래 주소에 접속하려다 막혔어요. 작업이 이 때문에 멈췄다면 고른 주소를 허용하고 이어서 하세요. Figma 주소는 미리 골라 두었어요. 허용은 앱을 끌 때까지만 유지돼요."
                }
                StoreScreenshotsChoices {
                    width: blocked.width
                    prefix: "store.blocked."
                    mark: "✓"
                    buttonHeight: 28
                    choices: root.model.blockedHosts
                    onPicked: (key) => root.model.toggleBlockedHost(key)
                }
                StoreScreenshotsButton {
                    objectName: "store.allowHosts"
                    label: "허용하고 이어서 하기"
                    primary: true
                    active: root.model.allowEnabled
                    onPressed: root.model.allowHosts()
                }
            }
        }
        Column {
            objectName: "store.results"
            visible: root.model.showResults
            width: column.width
            spacing: 8

            StoreScreenshotsNote {
                width: column.width
                size: 12
                text: root.model.resultsText
            }
            Flow {
                width: column.width
                spacing: 8

                StoreScreenshotsButton {
                    objectName: "store.openOutput"
                    label: "Figma에서 보기"
                    active: root.model.hasKit
                    onPressed: root.model.openKit()
                }
                StoreScreenshotsButton {
                    objectName: "store.openResults"
                    visible: root.model.hasResultsFolder
                    label: "결과 폴더 열기"
                    onPressed: root.model.openResults()
                }
            }
        }
    }
}
