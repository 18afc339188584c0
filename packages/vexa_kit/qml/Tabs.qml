import QtQuick
import varnel.vexa_kit

// A horizontal strip of text tabs with a line under the whole strip and an indicator under the
// selected tab. Pressing a tab (tap, Enter or Space) reports its index through `changed`; the owner
// keeps `selectedIndex` (one that matches no tab selects none). `items` are TabEntry objects.
Item {
    id: tabs

    signal changed(int index)

    property alias items: style.entries
    property int selectedIndex: -1
    property alias variant: style.variant
    property alias size: style.size
    readonly property alias tabsStyle: style
    readonly property var look: style.value

    implicitWidth: row.implicitWidth + tabs.look.trackPaddingLeft + tabs.look.trackPaddingRight
    implicitHeight: row.implicitHeight + tabs.look.trackPaddingTop + tabs.look.trackPaddingBottom
    Accessible.role: Accessible.PageTabList

    TabsStyle {
        id: style
        objectName: "varnel.vexa_kit.tabs.style"
    }

    InjectedCast {
        objectName: "varnel.vexa_kit.tabs.cast"
        width: tabs.width
        height: tabs.height
        shadows: tabs.look.stripShadows
        active: true

        Rectangle {
            objectName: "varnel.vexa_kit.tabs.track"
            anchors.fill: parent
            color: tabs.look.trackColor
            radius: tabs.look.trackRadius

            // Along the whole width given to the strip, not only under the tabs.
            Rectangle {
                objectName: "varnel.vexa_kit.tabs.line"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: tabs.look.trackBorderWidth
                color: tabs.look.trackBorderColor
            }

            Row {
                id: row
                objectName: "varnel.vexa_kit.tabs.row"
                x: tabs.look.trackPaddingLeft
                y: tabs.look.trackPaddingTop + Math.max(0, (tabs.height - tabs.implicitHeight) / 2)
                spacing: tabs.look.gap

                Repeater {
                    model: style.labels

                    TabButton {}
                }
            }
        }
    }

    component TabButton: FocusOutline {
        id: tab

        required property int index
        required property string modelData
        readonly property bool selected: tab.index === tabs.selectedIndex
        readonly property var labelStyle: tabs.look.label(tab.selected)
        readonly property alias isHovered: clickable.isHovered
        readonly property alias isPressed: clickable.isPressed

        objectName: "varnel.vexa_kit.tabs.tab." + tab.index
        implicitWidth: label.implicitWidth + tabs.look.tabPaddingLeft + tabs.look.tabPaddingRight
        implicitHeight: Math.max(tabs.look.tabMinHeight,
                                 label.implicitHeight + tabs.look.tabPaddingTop + tabs.look.tabPaddingBottom)
        width: tab.implicitWidth
        height: tab.implicitHeight
        shown: clickable.isFocusHighlighted
        styleLook: tabs.look.focusOutline

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.tabs.clickable"
            anchors.fill: parent
            showFocusOutline: false
            Accessible.name: tab.modelData
            Accessible.selected: tab.selected
            onPressed: tabs.changed(tab.index)

            Item {
                width: tab.width
                height: tab.height

                // The pill raises its selected tab on the track.
                Rectangle {
                    objectName: "varnel.vexa_kit.tabs.raised"
                    visible: !tabs.look.indicatorLine
                    anchors.fill: parent
                    radius: tabs.look.tabRadius
                    color: tabs.look.indicator(tab.selected)
                    Behavior on color {
                        enabled: style.settled
                        ColorAnimation { duration: tabs.look.durationMs; easing: tabs.look.curve }
                    }
                }

                Rectangle {
                    objectName: "varnel.vexa_kit.tabs.layer"
                    anchors.fill: parent
                    radius: tabs.look.tabRadius
                    color: tabs.look.background(tab.isHovered, tab.isPressed)
                    Behavior on color {
                        enabled: style.settled
                        ColorAnimation { duration: tabs.look.durationMs; easing: tabs.look.curve }
                    }
                }

                DefaultTextStyle {
                    x: tabs.look.tabPaddingLeft
                    y: tabs.look.tabPaddingTop
                    width: tab.width - tabs.look.tabPaddingLeft - tabs.look.tabPaddingRight
                    height: tab.height - tabs.look.tabPaddingTop - tabs.look.tabPaddingBottom
                    font: tab.labelStyle.font
                    color: tab.labelStyle.color
                    lineHeight: tab.labelStyle.lineHeight

                    WrappedText {
                        id: label
                        objectName: "varnel.vexa_kit.tabs.label"
                        anchors.centerIn: parent
                        text: tab.modelData
                    }
                }

                // Drawn over the label, inside the bottom edge.
                Rectangle {
                    objectName: "varnel.vexa_kit.tabs.indicator"
                    visible: tabs.look.indicatorLine
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: tabs.look.indicatorThickness
                    color: tabs.look.indicator(tab.selected)
                    Behavior on color {
                        enabled: style.settled
                        ColorAnimation { duration: tabs.look.durationMs; easing: tabs.look.curve }
                    }
                }
            }
        }
    }
}
