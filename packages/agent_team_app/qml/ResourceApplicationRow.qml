import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// The program's own group at the top of the process view: its CPU and memory, and its processes
// when open.
Column {
    id: root
    objectName: "resources.application"

    required property ResourceManagerModel model
    required property var tone
    readonly property var usage: root.model.applicationRow

    spacing: 2

    RowLayout {
        width: root.width
        spacing: 8

        Kit.Button {
            objectName: "resources.expand.application"
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Xs
            shape: Kit.ButtonStyle.Square
            child: Component { Kit.Icon { name: root.usage.expanded ? "lucide:chevron-down" : "lucide:chevron-right"; size: 14 } }
            onPressed: root.model.toggleExpanded("application")
        }
        Kit.WrappedText {
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: "Varnel · 앱 및 기타 하위 프로세스"
            steps: ["labelMedium", "semiBold", "onSurface"]
        }
        Kit.WrappedText {
            Layout.preferredWidth: 56
            horizontalAlignment: Text.AlignRight
            text: root.usage.cpu
            steps: ["labelSmall", "mono", "onSurface"]
        }
        Kit.WrappedText {
            Layout.preferredWidth: 72
            horizontalAlignment: Text.AlignRight
            text: root.usage.memory
            steps: ["labelSmall", "mono", "onSurface"]
        }
    }
    ResourceProcessRows {
        x: 32
        width: root.width - 32
        visible: root.usage.expanded
        processes: root.usage.processes
    }
}
