import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.agent_team_app

// One workspace of the resource manager's list, in the process view or the clean-up view.
Column {
    id: root
    objectName: "resources.row." + root.row.id

    required property var row
    required property ResourceManagerModel model
    required property var tone
    readonly property bool cleanup: root.model.cleanupMode

    spacing: 2

    RowLayout {
        width: root.width
        spacing: 8

        Kit.Tooltip {
            visible: root.cleanup
            message: root.row.checkTooltip
            position: "top"

            Kit.Checkbox {
                objectName: "resources.select." + root.row.id
                value: root.row.checked
                interactive: root.row.checkEnabled
                onChanged: root.model.toggleRow(root.row.id)
            }
        }
        Kit.Button {
            objectName: "resources.expand." + root.row.id
            visible: !root.cleanup
            variant: Kit.ButtonStyle.Ghost
            size: Kit.ButtonStyle.Xs
            shape: Kit.ButtonStyle.Square
            child: Component { Kit.Icon { name: root.row.expanded ? "lucide:chevron-down" : "lucide:chevron-right"; size: 14 } }
            onPressed: root.model.toggleExpanded(root.row.id)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Kit.WrappedText {
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.row.label
                steps: ["labelMedium", "onSurface"]
            }
            Kit.WrappedText {
                objectName: "resources.row.kind." + root.row.id
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.row.subtitle
                steps: ["labelSmall"]
                color: root.row.running ? root.tone.highlight : root.tone.muted
            }
        }
        Kit.WrappedText {
            objectName: "resources.row.size." + root.row.id
            visible: root.cleanup
            text: root.row.size
            steps: ["labelSmall", "onSurface"]
        }
        ResourceSparkline {
            objectName: "resources.row.sparkline." + root.row.id
            visible: !root.cleanup && root.row.showSparkline
            Layout.preferredWidth: 64
            Layout.preferredHeight: 24
            values: root.row.history
        }
        Kit.WrappedText {
            visible: !root.cleanup
            Layout.preferredWidth: 56
            horizontalAlignment: Text.AlignRight
            text: root.row.cpu
            steps: ["labelSmall", "mono", "onSurface"]
        }
        Kit.WrappedText {
            visible: !root.cleanup
            Layout.preferredWidth: 72
            horizontalAlignment: Text.AlignRight
            text: root.row.memory
            steps: ["labelSmall", "mono", "onSurface"]
        }
        Kit.Tooltip {
            visible: root.row.canOpen
            message: "작업 공간 열기"
            position: "top"
            Kit.Button {
                objectName: "resources.open_row." + root.row.id
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                shape: Kit.ButtonStyle.Square
                interactive: root.row.openEnabled
                Accessible.name: "작업 공간 열기"
                child: Component { Kit.Icon { name: "lucide:folder-open"; size: 14 } }
                onPressed: root.model.open(root.row.id)
            }
        }
        Kit.Tooltip {
            visible: !root.cleanup && root.row.canStop
            message: "실행 중지"
            position: "top"
            Kit.Button {
                objectName: "resources.stop." + root.row.id
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                shape: Kit.ButtonStyle.Square
                interactive: root.row.stopEnabled
                Accessible.name: "실행 중지"
                child: Component { Kit.Icon { name: "lucide:square"; size: 14 } }
                onPressed: root.model.stop(root.row.id)
            }
        }
    }

    Column {
        visible: root.cleanup
        x: 32
        width: root.width - 32
        spacing: 2

        Kit.WrappedText {
            width: parent.width
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.row.path
            steps: ["labelSmall", "mono", "onSurfaceVariant"]
        }
        Kit.WrappedText {
            objectName: "resources.row.status." + root.row.id
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.row.status
            steps: ["labelSmall"]
            color: root.row.eligible ? root.tone.success : root.tone.muted
        }
        Kit.Button {
            objectName: "resources.force." + root.row.id
            visible: root.row.showForce
            text: "강제 정리…"
            variant: Kit.ButtonStyle.Destructive
            size: Kit.ButtonStyle.Xs
            interactive: root.row.forceEnabled
            onPressed: root.model.force(root.row.id)
        }
        Kit.WrappedText {
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.row.sizeError
            steps: ["labelSmall"]
            color: root.tone.error
        }
    }

    Column {
        visible: !root.cleanup && root.row.expanded
        x: 32
        width: root.width - 32
        spacing: 2

        Kit.WrappedText {
            width: parent.width
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.row.path
            steps: ["labelSmall", "mono", "onSurfaceVariant"]
        }
        Kit.WrappedText {
            visible: text.length > 0
            text: root.row.waiting
            steps: ["labelSmall", "onSurfaceVariant"]
        }
        ResourceProcessRows {
            width: parent.width
            processes: root.row.processes
        }
    }
}
