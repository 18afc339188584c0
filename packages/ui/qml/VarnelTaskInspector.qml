import QtQuick
import varnel.vexa_kit as Kit

// The inspector column's view of the selected task: a header with its title over the empty state
// shown while no task is selected.
Item {
    id: root

    // The workbench passes "작업".
    property string title

    Column {
        anchors.fill: parent
        spacing: 4

        Item {
            objectName: "varnel.ui.inspector.header"
            width: parent.width
            height: 32

            Kit.WrappedText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                steps: ["labelMedium", "onSurface"]
                text: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Kit.EmptyState {
            objectName: "varnel.inspector.empty"
            width: parent.width
            height: Math.max(0, root.height - 32 - 4)
            variant: Kit.EmptyStateStyle.Normal
            tone: Kit.EmptyStateStyle.Neutral
            title: "선택된 작업이 없습니다"
            description: "위임 목록에서 작업을 고르면 여기에 표시됩니다"
        }
    }
}
