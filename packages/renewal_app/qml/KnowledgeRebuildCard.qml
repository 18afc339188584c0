import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The page's body while it reads the documents and builds the graph: how far the reading has come,
// the last documents read, the one being read and what is left, in a card centred on the page.
Item {
    id: root

    required property KnowledgeRebuildCardModel model

    objectName: "knowledge.rebuild"

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: Math.max(page.height, card.height + 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card
            objectName: "knowledge.organizing"
            width: Math.min(480, Math.max(0, root.width - 32))
            height: column.height + 44
            x: (root.width - card.width) / 2
            y: Math.max(16, (page.height - card.height) / 2)
            radius: 16
            color: viewsStyle.value.lowContainer

            Column {
                id: column
                x: 24
                y: 22
                width: card.width - 48
                spacing: 6

                Kit.WrappedText {
                    objectName: "knowledge.organizing.heading"
                    width: column.width
                    steps: ["titleSmall", "bold"]
                    text: root.model.heading
                    textFormat: Text.PlainText
                }
                Kit.Progress {
                    id: progress
                    objectName: "knowledge.organizing.progress"
                    width: column.width
                    value: root.model.value
                    disableAnimation: Kit.Motion.reduced
                    size: Kit.ProgressStyle.Sm
                    tone: Kit.ProgressStyle.Primary
                    Component.onCompleted: viewsStyle.styleProgress(progress.look)
                }
                Repeater {
                    model: root.model.steps

                    Item {
                        id: stepLine
                        required property var modelData
                        objectName: "knowledge.organizing.step"
                        width: column.width
                        height: step.implicitHeight

                        Kit.StepItem {
                            id: step
                            width: stepLine.width
                            title: stepLine.modelData.title
                            note: stepLine.modelData.note
                            status: stepLine.modelData.status
                            Component.onCompleted: viewsStyle.styleStep(step.look, stepLine.modelData.icon.length > 0)
                        }
                        RenewalAsset {
                            objectName: "knowledge.organizing.icon." + stepLine.modelData.icon
                            visible: stepLine.modelData.icon.length > 0
                            x: step.look.value.paddingLeft
                            y: (stepLine.height - height) / 2
                            name: stepLine.modelData.icon.length > 0 ? "knowledge/" + stepLine.modelData.icon : ""
                            size: 16
                        }
                    }
                }
                Repeater {
                    model: root.model.notes

                    Kit.WrappedText {
                        required property string modelData
                        objectName: "knowledge.organizing.note"
                        width: column.width
                        steps: ["bodySmall", "onSurfaceVariant"]
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
