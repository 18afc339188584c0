import QtQuick
import varnel.projects_app

// The output panel's lines in the monospaced face: a step that failed in the error colour, one that
// succeeded in the success colour, the rest in the secondary colour.
Column {
    id: root

    property var lines: []

    spacing: 4

    DeploymentText {
        text: "출력"
        size: 15
        weight: Font.DemiBold
    }
    Repeater {
        model: root.lines
        DeploymentText {
            required property var modelData
            width: root.width
            maxLines: null
            mono: true
            size: 12
            text: modelData.text
            tone: modelData.tone === "secondary" ? "muted" : modelData.tone
        }
    }
}
