import QtQuick
import varnel.vexa_kit

// One navigation destination: an `icon` (a Component) with an optional `label` below it (beside it
// in mode sidebar), an optional `badge` over the icon's top end corner (at the row end in mode
// sidebar), a dot under the selection mark, and a tooltip when the label is hidden. Activation (tap,
// Enter, Space) reports `pressed`; without `itemEnabled` the item is enabled exactly when that has a
// handler. A bar sets `bar`, `index`, `track`, `captionFolded` and `unboundedRow` on the items it
// builds.
Item {
    id: root

    signal pressed()
    signal hover(var isHovered)
    signal keyboardFocus(var isHighlighted)
    signal pressedChange(var isPressed)
    signal tapCancel()

    property Component icon: null
    property string label
    property Component badge: null
    property string tooltip
    property bool selected: false
    // Undefined: enabled exactly when `pressed` has a handler.
    property var itemEnabled: undefined
    property alias mode: style.mode
    property alias indicator: style.indicator
    property bool dotMark: false
    property int overflow: Text.ElideRight
    property alias bar: style.bar
    property alias index: style.index
    property alias track: style.track
    // Undefined: the caption never folds.
    property var captionFolded: undefined
    // The item lies in a sideways-scrolling row: a row-end badge follows the label instead of
    // taking the far end of a width that has no end.
    property bool unboundedRow: false
    readonly property alias itemStyle: style
    readonly property var look: style.value
    readonly property bool usesFold: root.captionFolded !== undefined && root.look.labelVisible

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    onHover: isHovered => style.hovered = isHovered
    onKeyboardFocus: isHighlighted => style.focused = isHighlighted
    onPressedChange: isPressed => style.pressed = isPressed

    NavigationItemStyle {
        id: style
        objectName: "varnel.vexa_kit.navigationItem.style"
        enabled: root.itemEnabled
        selected: root.selected
        label: root.label
        tooltip: root.tooltip
        dotMark: root.dotMark
        hasBadge: root.badge !== null
    }

    Loader {
        id: body
        anchors.fill: parent
        sourceComponent: root.look.tooltipText !== "" ? tooltipped : plain
    }

    Component {
        id: plain

        ItemBody {}
    }

    Component {
        id: tooltipped

        Tooltip {
            objectName: "varnel.vexa_kit.navigationItem.tooltip"
            message: root.look.tooltipText
            content: root.look.tooltipShowsLabel ? labelTip : null
            position: root.look.tooltipAbove ? "top" : "right"
            implicitWidth: tipped.implicitWidth
            implicitHeight: tipped.implicitHeight

            ItemBody {
                id: tipped
                width: parent.width
                height: parent.height
            }
        }
    }

    // The hidden label, shown in the bubble under the bubble's text style.
    Component {
        id: labelTip

        Text {
            objectName: "varnel.vexa_kit.navigationItem.tooltipLabel"
            text: root.label
            textFormat: Text.PlainText
            font: DefaultTextStyle.font
            color: DefaultTextStyle.color
            lineHeightMode: DefaultTextStyle.lineHeightMode
            lineHeight: DefaultTextStyle.lineHeight
        }
    }

    component IconBox: Item {
        implicitWidth: iconScope.width + root.look.iconPaddingLeft + root.look.iconPaddingRight
        implicitHeight: iconScope.height + root.look.iconPaddingTop + root.look.iconPaddingBottom

        IconThemeScope {
            id: iconScope
            objectName: "varnel.vexa_kit.navigationItem.icon"
            x: root.look.iconPaddingLeft
            y: root.look.iconPaddingTop
            width: Math.max(root.look.iconSize, iconLoader.width)
            height: Math.max(root.look.iconSize, iconLoader.height)
            size: root.look.iconSize
            color: root.look.iconColor

            Loader {
                id: iconLoader
                anchors.centerIn: parent
                sourceComponent: root.icon
            }

            // The badge sits over the icon's top end corner (the left one right to left), standing out past it.
            Loader {
                objectName: "varnel.vexa_kit.navigationItem.badge"
                active: root.badge !== null && !root.look.rowEndBadge
                x: Qt.application.layoutDirection === Qt.RightToLeft ? -root.look.badgeOutset
                                                                     : iconScope.width - width + root.look.badgeOutset
                y: -root.look.badgeOutset
                sourceComponent: root.badge
            }
        }
    }

    component Label: Text {
        objectName: "varnel.vexa_kit.navigationItem.label"
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: root.overflow
        horizontalAlignment: Text.AlignHCenter
        font: root.look.label.font
        color: root.look.label.color
        Accessible.ignored: true
    }

    component ItemBody: Item {
        implicitWidth: Math.max(root.look.touchTargetSize, box.implicitWidth)
        implicitHeight: Math.max(root.look.touchTargetSize, box.implicitHeight)

        FocusOutline {
            objectName: "varnel.vexa_kit.navigationItem.focusOutline"
            anchors.fill: parent
            shown: clickable.isFocusHighlighted
            styleLook: root.look.focusOutline

            Clickable {
                id: clickable
                objectName: "varnel.vexa_kit.navigationItem.clickable"
                width: parent.width
                height: parent.height
                reportsTo: root
                enabled: root.look.enabled
                showFocusOutline: false
                pressStyle: root.look.pressStyle
                Accessible.name: root.label
                Accessible.selected: root.look.ownSelection
                Component.onCompleted: style.hasPressHandler = Qt.binding(() => clickable.handlesPress)

                Rectangle {
                    id: box
                    objectName: "varnel.vexa_kit.navigationItem.box"
                    width: parent.width
                    height: parent.height
                    implicitWidth: Math.max(root.look.minWidth,
                                            content.implicitWidth + root.look.paddingLeft + root.look.paddingRight)
                    implicitHeight: Math.max(root.look.minHeight,
                                             content.implicitHeight + root.look.paddingTop + root.look.paddingBottom)
                    radius: Math.min(root.look.radius, width / 2, height / 2)
                    color: root.look.background
                    Behavior on color {
                        enabled: style.settled && root.look.stateDurationMs > 0
                        ColorAnimation { duration: root.look.stateDurationMs; easing: root.look.curve }
                    }

                    Item {
                        id: content
                        objectName: "varnel.vexa_kit.navigationItem.content"
                        x: root.look.sideLabel ? root.look.paddingLeft : (box.width - width) / 2
                        y: (box.height - height) / 2
                        width: root.look.sideLabel ? box.width - root.look.paddingLeft - root.look.paddingRight
                                                   : implicitWidth
                        height: implicitHeight
                        implicitWidth: root.look.sideLabel ? side.implicitWidth : stacked.implicitWidth
                        implicitHeight: root.look.sideLabel ? side.implicitHeight : stacked.implicitHeight
                        scale: root.look.magnification
                        Behavior on scale {
                            NumberAnimation { duration: root.look.magnifyDurationMs; easing.type: Easing.OutCubic }
                        }

                        Column {
                            id: stacked
                            visible: !root.look.sideLabel

                            Item {
                                objectName: "varnel.vexa_kit.navigationItem.mark"
                                visible: root.look.markShown
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: root.look.markSize
                                height: visible ? root.look.markSize + root.look.gap : 0

                                Rectangle {
                                    width: root.look.markSize
                                    height: root.look.markSize
                                    radius: width / 2
                                    color: root.look.markColor
                                    opacity: root.look.markOpacity
                                    Behavior on opacity {
                                        enabled: style.settled && root.look.stateDurationMs > 0
                                        NumberAnimation { duration: root.look.stateDurationMs; easing: root.look.curve }
                                    }
                                }
                            }

                            IconBox {
                                anchors.horizontalCenter: parent.horizontalCenter
                            }

                            // The caption folds up toward the icon while the bar is compact.
                            Item {
                                id: fold
                                objectName: "varnel.vexa_kit.navigationItem.fold"
                                visible: root.look.labelVisible
                                readonly property bool folded: root.usesFold && root.captionFolded === true
                                readonly property real gapAbove: root.look.gap
                                anchors.horizontalCenter: parent.horizontalCenter
                                clip: root.usesFold
                                implicitWidth: stackedLabel.implicitWidth
                                implicitHeight: fold.folded ? 0 : stackedLabel.implicitHeight + fold.gapAbove
                                width: implicitWidth
                                height: implicitHeight
                                Behavior on implicitHeight {
                                    enabled: root.usesFold && root.look.compactDurationMs > 0
                                    NumberAnimation { duration: root.look.compactDurationMs; easing: root.look.curve }
                                }

                                Label {
                                    id: stackedLabel
                                    y: fold.gapAbove
                                    opacity: fold.folded ? 0 : 1
                                    Behavior on opacity {
                                        enabled: root.usesFold && root.look.compactDurationMs > 0
                                        NumberAnimation { duration: root.look.compactDurationMs; easing: root.look.curve }
                                    }
                                }
                            }
                        }

                        // Placed by hand rather than by a Row, which would skip the folded caption
                        // (a zero width) and drop its height. The gaps before the label and before
                        // the row-end badge are their own padding, so the label's gap folds with it.
                        Item {
                            id: side
                            visible: root.look.sideLabel
                            width: parent.width
                            implicitWidth: sideIcon.width + (sideFold.visible ? (sideLabel.implicitWidth + root.look.gap) * sideFold.widthFactor : 0)
                                           + (badgeSlot.visible ? badgeSlot.width : 0)
                            implicitHeight: Math.max(sideIcon.implicitHeight, sideFold.visible ? sideFold.height : 0,
                                                     badgeSlot.visible ? badgeSlot.height : 0)

                            IconBox {
                                id: sideIcon
                                width: implicitWidth
                                height: implicitHeight
                                anchors.verticalCenter: parent.verticalCenter
                            }

                            // The caption folds sideways toward the icon while the bar is compact.
                            Item {
                                id: sideFold
                                objectName: "varnel.vexa_kit.navigationItem.sideFold"
                                visible: root.look.labelVisible
                                readonly property bool folded: root.usesFold && root.captionFolded === true
                                readonly property real room: Math.max(0, side.width - x - (badgeSlot.visible ? badgeSlot.width : 0))
                                // Filling the free width, or, in a row without an end, only as wide as the label.
                                readonly property real open: root.unboundedRow ? Math.min(room, sideLabel.implicitWidth + root.look.gap)
                                                                               : room
                                property real widthFactor: sideFold.folded ? 0 : 1
                                Behavior on widthFactor {
                                    enabled: root.usesFold && root.look.compactDurationMs > 0
                                    NumberAnimation { duration: root.look.compactDurationMs; easing: root.look.curve }
                                }
                                x: sideIcon.width
                                anchors.verticalCenter: parent.verticalCenter
                                clip: root.usesFold
                                width: visible ? sideFold.open * sideFold.widthFactor : 0
                                height: sideLabel.implicitHeight

                                Label {
                                    id: sideLabel
                                    x: root.look.gap
                                    width: Math.max(0, sideFold.open - root.look.gap)
                                    horizontalAlignment: Text.AlignLeft
                                    opacity: sideFold.folded ? 0 : 1
                                    Behavior on opacity {
                                        enabled: root.usesFold && root.look.compactDurationMs > 0
                                        NumberAnimation { duration: root.look.compactDurationMs; easing: root.look.curve }
                                    }
                                }
                            }

                            Item {
                                id: badgeSlot
                                visible: root.look.rowEndBadge
                                x: sideFold.x + sideFold.width
                                anchors.verticalCenter: parent.verticalCenter
                                width: rowEnd.width + root.look.gap
                                height: rowEnd.height

                                Loader {
                                    id: rowEnd
                                    objectName: "varnel.vexa_kit.navigationItem.rowEndBadge"
                                    x: root.look.gap
                                    active: root.look.rowEndBadge
                                    sourceComponent: root.badge
                                    onWidthChanged: if (root.bar && active) root.bar.reportRowEndBadgeWidth(root.index, width)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
