import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// A new deployment: app, version, environment and note, prepared and started by the model. While it
// works nothing can be changed and neither Escape nor the back gesture closes it.
Kit.Dialog {
    id: dialog
    objectName: "deployment.draft"

    required property DeploymentDraftModel model
    readonly property bool compact: DeploymentDisplay.draftCompact(dialog.Window.width, Kit.TextScale.factor)

    readonly property Connections closing: Connections {
        target: dialog.model
        function onCloseRequested() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(undefined)
        }
    }

    open: true
    busy: dialog.model.busy
    title: "새 배포"
    dialogStyle: dialog.model.dialogStyle
    trailing: Kit.Button {
        objectName: "deployment.draft.close"
        size: Kit.ButtonStyle.Sm
        variant: Kit.ButtonStyle.Ghost
        interactive: !dialog.model.busy
        Accessible.name: "닫기"
        child: Component { Kit.Icon { name: "lucide:x"; size: 16 } }
        onPressed: dialog.model.cancel()
    }

    actions: [
        DeploymentText {
            visible: dialog.model.eligible
            text: "운영 배포는 한 번 더 확인한 뒤 시작돼요."
            size: 12
            tone: "muted"
        },
        VarnelButton {
            id: cancelButton
            objectName: "deployment.draft.cancel"
            visible: dialog.model.eligible
            label: "취소"
            onPressed: dialog.model.cancel()
            Component.onCompleted: cancelButton.pressable = Qt.binding(() => !dialog.model.busy)
        },
        VarnelButton {
            id: startButton
            objectName: "deployment.draft.start"
            visible: dialog.model.eligible
            label: dialog.model.startLabel
            primary: true
            onPressed: dialog.model.start()
            Component.onCompleted: startButton.pressable = Qt.binding(() => !dialog.model.busy)
        },
        VarnelButton {
            objectName: "deployment.draft.connect"
            visible: !dialog.model.eligible
            label: "연결 설정"
            primary: true
            onPressed: dialog.model.openConnection()
        }
    ]

    ColumnLayout {
        Layout.fillWidth: true
        Layout.preferredWidth: 532
        spacing: 12

        DeploymentScreenStyle {
            id: look
        }

        DeploymentText {
            objectName: "deployment.draft.none"
            visible: !dialog.model.eligible
            Layout.fillWidth: true
            maxLines: null
            text: "연결된 앱의 버전 목록을 먼저 불러와 주세요."
        }

        GridLayout {
            visible: dialog.model.eligible
            Layout.fillWidth: true
            columns: dialog.compact ? 1 : 2
            columnSpacing: 12
            rowSpacing: 12

            Kit.Select {
                objectName: "deployment.draft.app"
                Layout.fillWidth: true
                label: "앱"
                options: dialog.model.apps
                value: dialog.model.app
                enabled: !dialog.model.busy
                onChanged: (value) => dialog.model.selectApp(value)
            }
            Kit.Select {
                objectName: "deployment.draft.version"
                Layout.fillWidth: true
                label: "버전"
                options: dialog.model.versions
                value: dialog.model.version
                enabled: !dialog.model.busy
                onChanged: (value) => dialog.model.selectVersion(value)
            }
        }

        Kit.FormLabel {
            visible: dialog.model.eligible
            text: "환경"
        }
        Kit.RadioGroup {
            id: environments
            objectName: "deployment.draft.environment"
            visible: dialog.model.eligible
            Layout.fillWidth: true
            Layout.preferredHeight: cards.implicitHeight
            value: dialog.model.environment
            variant: Kit.RadioGroupStyle.Card
            orientation: dialog.compact ? Qt.Vertical : Qt.Horizontal
            onChanged: (value) => dialog.model.selectEnvironment(value)

            Grid {
                id: cards
                width: environments.width
                columns: dialog.compact ? 1 : 3
                spacing: 8
                Repeater {
                    model: dialog.model.environments
                    Kit.Radio {
                        id: card
                        required property var modelData
                        objectName: "deployment.draft.environment." + modelData.name
                        width: dialog.compact ? cards.width : (cards.width - 16) / 3
                        value: modelData.value
                        label: modelData.production ? "" : modelData.label
                        enabled: modelData.enabled
                        labelView: modelData.production ? productionLabel : null
                        Component {
                            id: productionLabel
                            Row {
                                spacing: 6
                                DeploymentText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "운영"
                                }
                                Kit.Badge {
                                    anchors.verticalCenter: parent.verticalCenter
                                    label: "확인 필요"
                                    tone: Kit.BadgeStyle.Warning
                                    form: Kit.BadgeStyle.Label
                                    size: Kit.BadgeStyle.Sm
                                }
                            }
                        }
                    }
                }
            }
        }

        VarnelPanel {
            id: comparison
            objectName: "deployment.draft.comparison"
            visible: dialog.model.eligible && dialog.model.comparison.length > 0
            Layout.fillWidth: true
            implicitHeight: comparisonLines.implicitHeight + 2 * comparison.padding
            padding: 12
            radius: 12
            color: look.value.nested
            Column {
                id: comparisonLines
                width: comparison.width - 2 * comparison.padding
                spacing: 4
                DeploymentText {
                    width: comparisonLines.width
                    text: dialog.model.comparison
                    mono: true
                    size: 13
                }
                DeploymentText {
                    width: comparisonLines.width
                    maxLines: null
                    text: "선택한 두 커밋의 변경 파일을 배포 확인 단계에서 조회합니다."
                    size: 12
                    tone: "muted"
                }
            }
        }

        Kit.Checkbox {
            objectName: "deployment.draft.first"
            visible: dialog.model.eligible && dialog.model.firstDeploymentShown
            Layout.fillWidth: true
            value: dialog.model.firstDeployment
            label: "최초 배포 · 현재 실행 중인 버전이 없음을 확인합니다."
            labelMaxLines: 3
            interactive: !dialog.model.busy
            onChanged: (requested) => dialog.model.setFirstDeployment(requested === true)
        }

        Kit.FormLabel {
            visible: dialog.model.eligible
            text: "배포 메모"
        }
        Kit.TextField {
            objectName: "deployment.note"
            visible: dialog.model.eligible
            Layout.fillWidth: true
            controller: dialog.model.note
            hintText: "예: 예약금 결제 공개"
            enabled: !dialog.model.busy
            readOnly: dialog.model.busy
        }

        DeploymentText {
            objectName: "deployment.draft.error"
            visible: dialog.model.error.length > 0
            Layout.fillWidth: true
            maxLines: null
            text: dialog.model.error
            size: 13
            tone: "error"
        }
    }
}
