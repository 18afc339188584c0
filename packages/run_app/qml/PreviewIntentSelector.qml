import QtQuick
import varnel.vexa_kit as Kit

// Chooses whether a request asks for a change or asks a question; the current one is the filled button.
Row {
    id: root
    objectName: "varnel.preview.inspect.intent"

    // "change" or "question"
    property string intent: "change"
    signal chosen(string intent)

    spacing: 4

    Repeater {
        model: [{ name: "change", label: "변경" }, { name: "question", label: "질문" }]

        Kit.Button {
            required property var modelData
            objectName: "varnel.preview.inspect.intent." + modelData.name
            size: Kit.ButtonStyle.Xs
            variant: root.intent === modelData.name ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
            text: modelData.label
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.checked: root.intent === modelData.name
            onPressed: root.chosen(modelData.name)
        }
    }
}
