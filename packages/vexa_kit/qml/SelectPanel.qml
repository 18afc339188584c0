import QtQuick
import varnel.vexa_kit

// The select's panel: a row per enabled option, the chosen one checked and the highlighted one
// filled, or the "no results" text, in a vertical scroll view no taller than the resolved limit.
Item {
    id: panel

    required property var rc
    required property SelectState logic
    required property int size

    implicitWidth: column.implicitWidth
    implicitHeight: Math.min(column.implicitHeight, panel.rc.maxPanelHeight)

    Flickable {
        id: scroller
        objectName: "varnel.vexa_kit.select.scroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        // Opaque to hits: a press between rows stays in the panel.
        MouseArea {
            width: scroller.width
            height: Math.max(scroller.height, column.implicitHeight)
        }

        Column {
            id: column
            width: scroller.width
            spacing: panel.rc.optionSpacing

            Repeater {
                model: panel.logic.enabledLabels

                MenuRowScope {
                    id: option
                    required property string modelData
                    required property int index
                    readonly property bool chosen: option.index === panel.logic.chosenIndex
                    readonly property bool highlighted: option.index === panel.logic.highlighted

                    objectName: "varnel.vexa_kit.select.option." + option.index
                    role: "option"
                    width: column.width
                    implicitWidth: row.implicitWidth
                    implicitHeight: row.implicitHeight

                    MenuItem {
                        id: row
                        objectName: "varnel.vexa_kit.select.row"
                        width: parent.width
                        text: option.modelData
                        size: panel.size
                        tone: MenuItemStyle.Neutral
                        mark: option.chosen ? checkMark : null
                        selected: option.chosen
                        interactive: true
                        itemStyle: option.highlighted ? panel.rc.highlightedItemStyle : panel.rc.optionItemStyle
                        onPressed: panel.logic.choose(option.index)
                    }
                }
            }

            Item {
                objectName: "varnel.vexa_kit.select.empty"
                visible: panel.logic.enabledLabels.length === 0
                width: column.width
                implicitWidth: emptyText.implicitWidth + panel.rc.emptyPaddingLeft + panel.rc.emptyPaddingRight
                implicitHeight: visible ? emptyText.implicitHeight + panel.rc.emptyPaddingTop + panel.rc.emptyPaddingBottom : 0

                DefaultTextStyle {
                    x: panel.rc.emptyPaddingLeft
                    y: panel.rc.emptyPaddingTop
                    width: parent.width - panel.rc.emptyPaddingLeft - panel.rc.emptyPaddingRight
                    height: emptyText.implicitHeight
                    color: panel.rc.emptyTextStyle.color

                    WrappedText {
                        id: emptyText
                        objectName: "varnel.vexa_kit.select.emptyText"
                        width: parent.width
                        text: VexaLocalizations.selectEmpty
                    }
                }
            }
        }
    }

    Component {
        id: checkMark

        Icon {
            name: "lucide:check"
        }
    }
}
