import QtQuick
import varnel.vexa_kit as Kit
import varnel.run_app

// Chooses whether a request asks for a change or asks a question: a segmented pair on a bordered
// rounded background, the current one filled.
Rectangle {
    id: root
    objectName: "varnel.preview.inspect.intent"

    // "change" or "question"
    property string intent: "change"
    signal chosen(string intent)

    implicitWidth: pair.implicitWidth + 2 * look.value.pathGap
    implicitHeight: pair.implicitHeight + 2 * look.value.pathGap
    radius: look.value.chipRadius
    color: look.value.segmentFill
    border.width: look.value.borderWidth
    border.color: look.value.border

    PreviewAnnotationStyle {
        id: look
    }

    Row {
        id: pair
        x: look.value.pathGap
        y: look.value.pathGap
        spacing: look.value.pathGap

        Repeater {
            model: [{ name: "change", label: "변경" }, { name: "question", label: "질문" }]

            Kit.Button {
                required property var modelData
                objectName: "varnel.preview.inspect.intent." + modelData.name
                size: Kit.ButtonStyle.Sm
                variant: root.intent === modelData.name ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                text: modelData.label
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.selected: root.intent === modelData.name
                Accessible.ignored: false
                onPressed: root.chosen(modelData.name)
            }
        }
    }
}
