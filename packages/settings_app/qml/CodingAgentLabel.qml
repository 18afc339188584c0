import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// A coding tool's logo followed by its name, only as wide as it needs.
Row {
    id: root

    property string agent: "codex"

    spacing: 8

    CodingAgentLogo {
        id: logo
        objectName: "agents.label.logo"
        agent: root.agent
        size: 20
        anchors.verticalCenter: parent.verticalCenter
    }

    Kit.WrappedText {
        objectName: "agents.label.text"
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: logo.look.value.label
    }
}
