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

        // The kit's empty state (normal, neutral) is not in the kit yet: its centred title and
        // description stand here until it is.
        Item {
            objectName: "varnel.inspector.empty"
            width: parent.width
            height: Math.max(0, root.height - 32 - 4)
            Accessible.role: Accessible.StaticText
            Accessible.name: emptyTitle.text

            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width, 320)
                spacing: 4

                Kit.WrappedText {
                    id: emptyTitle
                    objectName: "varnel.ui.inspector.emptyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    steps: ["titleSmall", "onSurface"]
                    text: "선택된 작업이 없습니다"
                }

                Kit.WrappedText {
                    objectName: "varnel.ui.inspector.emptyDescription"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: "위임 목록에서 작업을 고르면 여기에 표시됩니다"
                }
            }
        }
    }
}
