import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit

// The processes of one workspace: "PID <pid> · <command>", its CPU and its memory.
Column {
    id: root

    required property var processes

    spacing: 0

    Repeater {
        model: root.processes

        RowLayout {
            required property var modelData
            width: root.width
            spacing: 8
            Kit.WrappedText {
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData.text
                steps: ["labelSmall", "mono", "onSurfaceVariant"]
            }
            Kit.WrappedText {
                Layout.preferredWidth: 56
                horizontalAlignment: Text.AlignRight
                text: modelData.cpu
                steps: ["labelSmall", "mono", "onSurfaceVariant"]
            }
            Kit.WrappedText {
                Layout.preferredWidth: 72
                horizontalAlignment: Text.AlignRight
                text: modelData.memory
                steps: ["labelSmall", "mono", "onSurfaceVariant"]
            }
        }
    }
}
