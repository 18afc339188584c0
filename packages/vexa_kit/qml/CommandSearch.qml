import QtQuick
import varnel.vexa_kit

// A button dressed as a search field: a rounded bar with the leading icon, the placeholder on one
// line and the shortcut hint at the end. It holds no text; a click, Enter or Space emits `pressed`
// and the owner opens the palette. Hover, keyboard focus and press lay a wash over the bar, and
// keyboard focus also shows the kit's ring round the bar's corners.
Item {
    id: search

    signal pressed()

    property string placeholder: ""
    property Component icon: null
    property Component shortcut: null
    property alias size: searchLook.size
    property FocusNode focusNode: null
    readonly property alias look: searchLook
    readonly property var values: searchLook.value

    implicitWidth: content.implicitWidth + search.values.paddingStart + search.values.paddingEnd
    implicitHeight: search.values.height

    Accessible.role: Accessible.Button
    Accessible.name: search.placeholder

    CommandSearchStyle {
        id: searchLook
        objectName: "varnel.vexa_kit.commandSearch.style"
        hovered: clickable.isHovered
        focused: clickable.isFocusHighlighted
        pressed: clickable.isPressed
    }

    FocusOutline {
        objectName: "varnel.vexa_kit.commandSearch.focusOutline"
        anchors.fill: parent
        shown: searchLook.focused
        styleLook: search.values.focusOutline

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.commandSearch.clickable"
            anchors.fill: parent
            showFocusOutline: false
            isButton: true
            enableFeedback: true
            offsetOnHover: false
            focusNode: search.focusNode
            pressStyle: search.values.pressStyle
            onPressed: search.pressed()

            Rectangle {
                id: bar
                objectName: "varnel.vexa_kit.commandSearch.bar"
                width: clickable.width
                height: search.values.height
                radius: search.values.borderRadius
                clip: true
                color: search.values.backgroundColor
                Behavior on color {
                    enabled: searchLook.settled
                    ColorAnimation { duration: search.values.durationMs; easing: search.values.curve }
                }

                Rectangle {
                    objectName: "varnel.vexa_kit.commandSearch.wash"
                    anchors.fill: parent
                    radius: search.values.borderRadius
                    color: search.values.wash
                    Behavior on color {
                        enabled: searchLook.settled
                        ColorAnimation { duration: search.values.durationMs; easing: search.values.curve }
                    }
                }

                Row {
                    id: content
                    objectName: "varnel.vexa_kit.commandSearch.row"
                    x: search.values.paddingStart
                    width: bar.width - search.values.paddingStart - search.values.paddingEnd
                    height: bar.height
                    spacing: search.values.gap

                    IconThemeScope {
                        id: iconBox
                        objectName: "varnel.vexa_kit.commandSearch.icon"
                        anchors.verticalCenter: parent.verticalCenter
                        width: iconLoader.implicitWidth
                        height: iconLoader.implicitHeight
                        size: search.values.iconSize
                        color: search.values.iconColor

                        Loader {
                            id: iconLoader
                            sourceComponent: search.icon
                        }
                    }

                    DefaultTextStyle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, content.width - iconBox.width - hint.width - 2 * content.spacing)
                        height: placeholderText.implicitHeight
                        font: search.values.placeholderStyle.font
                        color: search.values.placeholderStyle.color
                        lineHeight: search.values.placeholderStyle.lineHeight

                        WrappedText {
                            id: placeholderText
                            objectName: "varnel.vexa_kit.commandSearch.placeholder"
                            width: parent.width
                            text: search.placeholder
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }

                    Loader {
                        id: hint
                        objectName: "varnel.vexa_kit.commandSearch.shortcut"
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: search.shortcut
                    }
                }
            }
        }
    }
}
