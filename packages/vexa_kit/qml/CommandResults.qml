import QtQuick
import varnel.vexa_kit

// The palette's visible groups: a divider before every group but the first while nothing is
// searched, the group's heading, then its rows.
Column {
    id: root

    required property CommandPaletteController logic
    required property var values
    property var rowPressStyle
    // The style has reached the rows: only then do their highlights fade.
    property bool settled: false

    spacing: root.values.itemSpacing

    Repeater {
        model: root.logic.visibleGroups

        Column {
            id: group
            required property var modelData
            width: root.width
            spacing: root.values.itemSpacing

            Divider {
                objectName: "varnel.vexa_kit.command.groupDivider"
                visible: group.modelData.divider
                width: group.width
            }

            DefaultTextStyle {
                objectName: "varnel.vexa_kit.command.heading"
                width: group.width
                height: heading.implicitHeight + root.values.headingPadding.top + root.values.headingPadding.bottom
                font: root.values.headingStyle.font
                color: root.values.headingStyle.color
                lineHeight: root.values.headingStyle.lineHeight

                WrappedText {
                    id: heading
                    x: root.values.headingPadding.left
                    y: root.values.headingPadding.top
                    width: parent.width - root.values.headingPadding.left - root.values.headingPadding.right
                    text: group.modelData.title
                    textFormat: Text.PlainText
                    horizontalAlignment: root.values.mirrored ? Text.AlignRight : Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Repeater {
                model: group.modelData.items

                CommandRow {
                    width: group.width
                    logic: root.logic
                    values: root.values
                    pressStyle: root.rowPressStyle
                    settled: root.settled
                }
            }
        }
    }
}
