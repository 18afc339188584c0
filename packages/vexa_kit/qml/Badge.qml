import QtQuick
import varnel.vexa_kit

// A small status pill: a label, a count (one line, at least round) or a bare dot, coloured by its
// tone, with an optional status dot and icon before the label. With an `onPressed` handler it is a
// button: its fill follows hover and press, it takes keyboard focus with a ring and a touch target
// of 24; without one it never changes.
Item {
    id: root

    signal pressed()

    property string label: ""
    property alias form: look.form
    property alias size: look.size
    property alias tone: look.tone
    property bool showDot: false
    property Component icon: null
    readonly property alias look: look
    // Decided once the badge is complete: whether `pressed` has a handler.
    property bool pressable: false
    property bool badgeHovered: false
    property bool badgePressed: false
    // The first resolved fill is drawn at once; only later changes animate.
    property bool settled: false
    readonly property bool isDot: look.form === BadgeStyle.Dot

    implicitWidth: holder.item ? holder.item.implicitWidth : 0
    implicitHeight: holder.item ? holder.item.implicitHeight : 0

    Component.onCompleted: root.pressable = look.handles(root, "pressed")

    BadgeStyle {
        id: look
        objectName: "varnel.vexa_kit.badge.style"
    }

    Loader {
        id: holder
        anchors.fill: parent
        sourceComponent: root.pressable ? pressableBadge : boxComponent
    }

    Component {
        id: pressableBadge

        TouchTarget {
            objectName: "varnel.vexa_kit.badge.touchTarget"
            minimum: 24
            implicitWidth: clickable.implicitWidth
            implicitHeight: clickable.implicitHeight

            Clickable {
                id: clickable
                objectName: "varnel.vexa_kit.badge.clickable"
                anchors.fill: parent
                enableFeedback: false
                showFocusOutline: false
                onPressed: root.pressed()
                onPressedChange: isPressed => root.badgePressed = isPressed
                onHover: isHovered => root.badgeHovered = isHovered

                FocusOutline {
                    objectName: "varnel.vexa_kit.badge.focusOutline"
                    width: implicitWidth
                    height: implicitHeight
                    shown: clickable.isFocusHighlighted
                    borderRadius: Math.min(root.look.value.radius, width / 2, height / 2)

                    Loader {
                        sourceComponent: boxComponent
                    }
                }
            }
        }
    }

    Component {
        id: boxComponent

        InjectedCast {
            id: cast
            objectName: "varnel.vexa_kit.badge.cast"
            shadows: look.value.castShadows
            borderRadius: look.value.borderRadius
            active: true
            implicitWidth: Math.min(look.value.maxWidth, Math.max(look.value.minWidth,
                    (root.isDot ? 0 : row.implicitWidth) + look.value.paddingLeft + look.value.paddingRight))
            implicitHeight: Math.min(look.value.maxHeight, Math.max(look.value.minHeight,
                    (root.isDot ? 0 : row.implicitHeight) + look.value.paddingTop + look.value.paddingBottom))
            width: implicitWidth
            height: implicitHeight

            SurfaceBlur {
                objectName: "varnel.vexa_kit.badge.glass"
                anchors.fill: parent
                active: look.value.glass
                blur: look.value.blur
                sheen: look.value.sheen
                borderRadius: look.value.borderRadius

                Rectangle {
                    id: badgeBox
                    objectName: "varnel.vexa_kit.badge.box"
                    anchors.fill: parent
                    radius: Math.min(look.value.radius, width / 2, height / 2)
                    color: root.pressable && root.badgePressed ? look.value.pressedBackground
                         : root.pressable && root.badgeHovered ? look.value.hoveredBackground
                         : look.value.restingBackground
                    border.color: look.value.borderColor
                    border.width: look.value.borderWidth

                    // The theme reaches the badge after it is made: the first colour from it is the
                    // badge's starting fill, not a change to animate towards.
                    Component.onCompleted: root.settled = look.resolved
                    onColorChanged: root.settled = look.resolved
                    Behavior on color {
                        enabled: root.pressable && root.settled
                        ColorAnimation { duration: look.value.durationMs; easing: look.value.curve }
                    }

                    Row {
                        id: row
                        objectName: "varnel.vexa_kit.badge.content"
                        visible: !root.isDot
                        x: look.value.paddingLeft
                           + Math.max(0, (parent.width - look.value.paddingLeft - look.value.paddingRight - width) / 2)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: look.value.gap

                        Rectangle {
                            objectName: "varnel.vexa_kit.badge.dot"
                            visible: root.showDot
                            anchors.verticalCenter: parent.verticalCenter
                            width: look.value.dotDiameter
                            height: look.value.dotDiameter
                            radius: width / 2
                            color: look.value.dotColor
                        }

                        IconThemeScope {
                            visible: !!root.icon
                            anchors.verticalCenter: parent.verticalCenter
                            size: look.value.iconSize
                            color: look.value.iconColor
                            width: iconLoader.implicitWidth
                            height: iconLoader.implicitHeight

                            Loader {
                                id: iconLoader
                                sourceComponent: root.icon
                            }
                        }

                        DefaultTextStyle {
                            visible: root.label.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            font: look.value.textStyle.font
                            color: look.value.textStyle.color
                            lineHeight: look.value.textStyle.lineHeight
                            width: text.implicitWidth
                            height: text.implicitHeight

                            WrappedText {
                                id: text
                                objectName: "varnel.vexa_kit.badge.label"
                                text: root.label
                                maximumLineCount: look.form === BadgeStyle.Count ? 1 : undefined
                                elide: look.form === BadgeStyle.Count ? Text.ElideRight : Text.ElideNone
                            }
                        }
                    }
                }
            }
        }
    }
}
