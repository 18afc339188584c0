import QtQuick
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The open project's agent tasks, one ghost button each; choosing one selects it for verification.
Flickable {
    id: root
    objectName: "team.verification.tasks"

    required property TeamVerificationPaneModel model
    required property real paneWidth
    signal chosen()

    width: root.model.taskListWidth(root.paneWidth)
    height: Math.min(column.implicitHeight, 300)
    contentWidth: width
    contentHeight: column.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: root.width
        spacing: 2

        Kit.WrappedText {
            objectName: "team.verification.tasks.empty"
            visible: root.model.targets.length === 0
            width: column.width
            padding: 12
            wrapMode: Text.Wrap
            text: "이 프로젝트의 에이전트 작업이 없어요."
            steps: ["bodySmall", "onSurfaceVariant"]
        }
        Repeater {
            model: root.model.targets

            Kit.Button {
                required property var modelData
                objectName: "team.verification.task." + modelData.key
                width: column.width
                text: modelData.text
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                onPressed: {
                    root.model.select(modelData.key)
                    root.chosen()
                }
            }
        }
    }
}
