import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app
import varnel.terminal_app
import varnel.store_screenshots_app

// Step ①: whether the coding tool and its plug-ins are ready, what would install the rest, and the
// design tool's login terminal.
RenewalPanel {
    id: root

    required property StoreScreenshotsPageModel model

    objectName: "store.setupCard"
    padding: 16
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        width: root.width - 32
        spacing: 10

        StoreScreenshotsStepTitle {
            width: column.width
            title: "① 준비"
            tagKey: "store.setupTag"
            tag: root.model.setupTag
            tagColor: root.model.setupReady ? StoreScreenshotsLook.ok : RenewalLook.tag
        }
        StoreScreenshotsNote {
            objectName: "store.setupNote"
            width: column.width
            text: root.model.setupNote
        }
        Column {
            width: column.width
            spacing: 6

            Repeater {
                model: root.model.statusRows

                Row {
                    id: statusRow
                    required property var modelData
                    required property int index
                    objectName: "store.status." + index
                    spacing: 8

                    Kit.Icon {
                        objectName: "store.status.mark"
                        name: statusRow.modelData.ok ? "lucide:circle-check"
                            : (statusRow.modelData.warning ? "lucide:circle-alert" : "lucide:circle-x")
                        size: 16
                        color: statusRow.modelData.ok ? StoreScreenshotsLook.ok
                             : (statusRow.modelData.warning ? StoreScreenshotsLook.warning : StoreScreenshotsLook.failure)
                    }
                    Column {
                        width: column.width - 24
                        spacing: 2

                        RenewalText {
                            text: statusRow.modelData.label
                            size: 13
                            weight: Font.Bold
                        }
                        RenewalText {
                            objectName: "store.status.detail"
                            visible: text.length > 0
                            width: parent.width
                            maxLines: null
                            text: statusRow.modelData.detail
                            size: 12
                            color: RenewalLook.muted
                        }
                    }
                }
            }
        }
        Flow {
            width: column.width
            spacing: 8

            StoreScreenshotsButton {
                objectName: "store.install"
                visible: root.model.showInstall
                label: root.model.installLabel
                primary: true
                active: root.model.installEnabled
                onPressed: root.model.install()
            }
            StoreScreenshotsButton {
                objectName: "store.figmaLogin"
                visible: root.model.showFigmaLogin
                label: "Figma 로그인"
                primary: root.model.figmaLoginPrimary
                active: root.model.figmaLoginEnabled
                onPressed: root.model.figmaLogin()
            }
            StoreScreenshotsButton {
                objectName: "store.agentSettings"
                visible: root.model.showAgentHelp
                label: "에이전트 설치·설정"
                onPressed: root.model.openAgentSettings()
            }
            StoreScreenshotsButton {
                objectName: "store.installGuide"
                visible: root.model.showAgentHelp
                label: "Claude Code 설치 안내"
                quiet: true
                onPressed: root.model.openInstallGuide()
            }
            StoreScreenshotsButton {
                objectName: "store.probe"
                label: "다시 확인"
                quiet: true
                active: root.model.probeEnabled
                onPressed: root.model.probe()
            }
        }
        StoreScreenshotsNote {
            objectName: "store.commands"
            width: column.width
            size: 12
            text: root.model.commandsLine
        }
        StoreScreenshotsNote {
            objectName: "store.setupError"
            width: column.width
            color: StoreScreenshotsLook.failure
            text: root.model.setupError
        }
        StoreScreenshotsNote {
            objectName: "store.accessHint"
            width: column.width
            color: StoreScreenshotsLook.warning
            text: root.model.accessHint
        }
        Rectangle {
            visible: root.model.installLog.length > 0
            width: column.width
            height: Math.min(180, log.contentHeight + 16)
            radius: 8
            color: StoreScreenshotsLook.box

            Flickable {
                id: log
                objectName: "store.installLog"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                contentWidth: width
                contentHeight: logText.implicitHeight
                // The newest lines are the ones that matter while an install runs.
                onContentHeightChanged: contentY = Math.max(0, contentHeight - height)
                onHeightChanged: contentY = Math.max(0, contentHeight - height)

                Kit.SelectableText {
                    id: logText
                    width: log.width
                    wrapMode: TextEdit.Wrap
                    font: StoreScreenshotsLook.mono(12)
                    color: RenewalLook.text
                    text: root.model.installLog
                }
            }
        }
        Column {
            visible: root.model.loginSession !== null
            width: column.width
            spacing: 8

            StoreScreenshotsNote {
                objectName: "store.loginText"
                width: column.width
                text: root.model.loginRunning ? "브라우저에서 Figma 접근을 허용해 주세요(Allow access). 끝나면 자동으로 다시 확인해요."
                                              : "Figma 로그인 창이 닫혔어요."
            }
            Rectangle {
                width: column.width
                height: 180
                radius: 8
                clip: true
                color: StoreScreenshotsLook.box

                VarnelXtermView {
                    objectName: "store.loginTerminal"
                    anchors.fill: parent
                    anchors.margins: 4
                    session: root.model.loginSession
                    fontSize: 13
                    autofocus: false
                }
            }
            StoreScreenshotsButton {
                objectName: "store.figmaLogin.close"
                label: root.model.loginRunning ? "로그인 취소" : "닫기"
                quiet: true
                onPressed: root.model.closeLogin()
            }
        }
    }
}
