import QtQuick
import varnel.settings_app

// A coding tool's logo at `size` × `size`, painted in one colour: claude's own, the others the
// theme's on-surface colour.
Item {
    id: root

    // The tool's name: "codex", "claude" or "opencode".
    property string agent: "codex"
    property real size: 20
    readonly property alias look: logoLook

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.Graphic
    Accessible.name: logoLook.value.accessibleName

    CodingAgentLogoStyle {
        id: logoLook
        objectName: "agents.logo.style"
        agent: root.agent
    }

    CodingAgentLogoPainter {
        objectName: "agents.logo.painter"
        anchors.fill: parent
        source: logoLook.value.source
        tint: logoLook.value.tint
    }
}
