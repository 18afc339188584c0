import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The verification log of the workbench's bottom pane: pick one of the open project's agent tasks,
// run or stop its verification and read the newest attempt, one line per check. It shows what the
// model holds and hands every press to it.
Item {
    id: root
    objectName: "team.verification.pane"

    required property TeamVerificationPaneModel model
    readonly property real textScale: Kit.TextScale.factor
    readonly property real buttonHeight: root.model.buttonHeight(root.textScale)

    Component.onCompleted: root.model.anchor = root

    // A result line's colour role: the success colour, the error colour or the muted one.
    function toneColour(role) {
        return role === "success" ? tone.value.success : role === "error" ? tone.value.error : tone.value.muted
    }

    AgentTeamToneStyle {
        id: tone
    }

    Kit.PopoverController {
        id: taskList
    }

    ColumnLayout {
        objectName: "team.verification.message"
        visible: root.model.paneCase !== "view" && root.model.paneCase !== "loadFailed"
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        spacing: 4

        Kit.WrappedText {
            objectName: "team.verification.message.title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.messageTitle
            steps: ["titleSmall", "onSurface"]
        }
        Kit.WrappedText {
            objectName: "team.verification.message.line"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.messageLine
            steps: ["bodySmall", "onSurfaceVariant"]
        }
    }

    ColumnLayout {
        objectName: "team.verification.load_failed"
        visible: root.model.paneCase === "loadFailed"
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 420)
        spacing: 8

        Kit.WrappedText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.model.messageTitle
            steps: ["bodyMedium", "onSurface"]
        }
        Kit.Button {
            objectName: "team.verification.reload"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 40
            text: "다시 불러오기"
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Sm
            onPressed: root.model.reload()
        }
    }

    Kit.VexaFlickable {
        id: scroll
        objectName: "team.verification.scroll"
        visible: root.model.paneCase === "view"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            x: 16
            y: 12
            width: scroll.width - 32
            spacing: 8

            Flow {
                Layout.fillWidth: true
                spacing: 8

                Kit.Tooltip {
                    message: root.model.selectorTooltip
                    position: "top"

                    Kit.Popover {
                        placement: "bottomStart"
                        trigger: Kit.PopoverHost.Manual
                        controller: taskList
                        content: Component {
                            TeamVerificationTaskList {
                                model: root.model
                                paneWidth: root.width
                                onChosen: taskList.close()
                            }
                        }

                        Kit.Button {
                            objectName: "team.verification.select"
                            // The popover and the tooltip around it take the button's own size.
                            implicitWidth: root.model.selectorWidth(root.width)
                            implicitHeight: root.buttonHeight
                            text: root.model.selectorText
                            variant: Kit.ButtonStyle.Secondary
                            size: Kit.ButtonStyle.Sm
                            trailing: Component { Kit.Icon { name: "lucide:chevron-down"; size: 14 } }
                            onPressed: taskList.toggle()
                        }
                    }
                }
                Kit.WrappedText {
                    objectName: "team.verification.summary"
                    height: root.buttonHeight
                    verticalAlignment: Text.AlignVCenter
                    text: root.model.summary
                    steps: ["labelMedium", "onSurface"]
                }
                Kit.Button {
                    objectName: "team.verification.board"
                    height: root.buttonHeight
                    text: "작업 보드에서 보기"
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Sm
                    onPressed: root.model.showBoard()
                }
                Kit.Button {
                    objectName: "team.verification.cancel"
                    visible: root.model.action === "cancel"
                    height: root.buttonHeight
                    text: "검증 중지"
                    variant: Kit.ButtonStyle.Ghost
                    size: Kit.ButtonStyle.Sm
                    onPressed: root.model.cancel()
                }
                Kit.WrappedText {
                    objectName: "team.verification.other"
                    visible: root.model.action === "other"
                    height: root.buttonHeight
                    verticalAlignment: Text.AlignVCenter
                    text: "다른 작업을 검증하고 있어요."
                    steps: ["labelMedium", "onSurfaceVariant"]
                }
                Kit.Button {
                    objectName: "team.verification.run"
                    visible: root.model.action === "run"
                    height: root.buttonHeight
                    text: "검증 실행"
                    variant: Kit.ButtonStyle.Primary
                    size: Kit.ButtonStyle.Sm
                    interactive: root.model.runEnabled
                    onPressed: root.model.run()
                }
            }

            Kit.WrappedText {
                objectName: "team.verification.hint"
                Layout.fillWidth: true
                visible: text.length > 0
                wrapMode: Text.Wrap
                text: root.model.hint
                steps: ["bodySmall", "onSurfaceVariant"]
            }

            Repeater {
                model: root.model.results

                Text {
                    required property var modelData
                    objectName: "team.verification.result." + modelData.check
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: modelData.text
                    font: tone.value.monoFont
                    lineHeightMode: Text.FixedHeight
                    lineHeight: tone.value.monoLineHeight
                    color: root.toneColour(modelData.tone)
                }
            }

            Kit.Tooltip {
                visible: root.model.attemptText.length > 0
                message: root.model.attemptTooltip
                position: "top"

                Kit.WrappedText {
                    objectName: "team.verification.attempt"
                    text: root.model.attemptText
                    steps: ["labelSmall", "onSurfaceVariant"]
                }
            }

            Kit.WrappedText {
                objectName: "team.verification.awaiting_exit"
                visible: root.model.awaitingExit
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "검증 프로세스 종료를 확인하고 있어요."
                steps: ["bodySmall", "onSurfaceVariant"]
            }
            Kit.WrappedText {
                objectName: "team.verification.failed"
                visible: root.model.failed
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: "작업 폴더를 확인하지 못했어요. 작업 보드에서 폴더 상태를 확인해 주세요."
                steps: ["bodySmall"]
                color: tone.value.error
            }
            RowLayout {
                visible: root.model.untrusted
                Layout.fillWidth: true
                spacing: 8
                Kit.WrappedText {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "이 저장소를 신뢰한 뒤 검증할 수 있어요. 프로젝트 목록에서 저장소 신뢰 상태를 확인해 주세요."
                    steps: ["bodySmall"]
                    color: tone.value.warning
                }
                Kit.Button {
                    objectName: "team.verification.trust"
                    Layout.preferredHeight: root.buttonHeight
                    text: "프로젝트 목록"
                    variant: Kit.ButtonStyle.Secondary
                    size: Kit.ButtonStyle.Sm
                    onPressed: root.model.showApps()
                }
            }
            RowLayout {
                visible: root.model.saveFailed
                Layout.fillWidth: true
                spacing: 8
                Kit.WrappedText {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "검증 기록을 저장하지 못했어요. 검증을 반복하지 않고 저장을 다시 시도할 수 있어요."
                    steps: ["bodySmall"]
                    color: tone.value.error
                }
                Kit.Button {
                    objectName: "team.verification.save"
                    Layout.preferredHeight: root.buttonHeight
                    text: "기록 다시 저장"
                    variant: Kit.ButtonStyle.Secondary
                    size: Kit.ButtonStyle.Sm
                    onPressed: root.model.save()
                }
            }
        }
    }
}
