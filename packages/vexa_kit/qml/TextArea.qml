import QtQuick
import varnel.vexa_kit

// The kit's fixed-height multi-line input: exactly `lines` lines of text high, scrolling inside,
// with a placeholder while empty. Enter always breaks the line. It shares the text field's
// behaviour (`logic`) and takes its look from its TextAreaStyle.
Item {
    id: area

    signal changed(string text)

    property string placeholder
    property alias maxLength: logic.maxLength
    property int lines: 3
    property alias controller: logic.controller
    property alias initialValue: logic.initialValue
    readonly property alias logic: logic
    readonly property var look: style.value
    readonly property Item input: edit
    readonly property string text: logic.effectiveController ? logic.effectiveController.text : ""

    implicitWidth: box.implicitWidth
    implicitHeight: box.height

    TextFieldController {
        id: logic
        objectName: "varnel.vexa_kit.textArea.logic"
        input: edit
        keyboardType: TextFieldController.Multiline
        onEdited: (text) => area.changed(text)
    }

    TextAreaStyle {
        id: style
        objectName: "varnel.vexa_kit.textArea.style"
        focused: logic.focused
        hovered: logic.hovered
    }

    FontMetrics {
        id: metrics
        font: area.look.value.font
    }

    FocusOutline {
        objectName: "varnel.vexa_kit.textArea.focusOutline"
        width: area.width
        height: box.height
        shown: logic.showsFocusRing
        styleLook: area.look.focusOutline

        SurfaceBlur {
            objectName: "varnel.vexa_kit.textArea.glass"
            width: area.width
            height: box.height
            active: area.look.glass
            blur: area.look.blur
            sheen: area.look.sheen
            borderRadius: area.look.corners

            Rectangle {
                id: box
                objectName: "varnel.vexa_kit.textArea.box"
                implicitWidth: area.look.padding.left + area.look.padding.right
                width: area.width
                height: scroller.height + area.look.padding.top + area.look.padding.bottom
                radius: area.look.radius
                color: area.look.fill
                border.width: area.look.borderWidth
                border.color: area.look.borderColor

                DefaultTextStyle {
                    x: scroller.x
                    y: scroller.y
                    width: scroller.width
                    height: scroller.height
                    clip: true
                    font: area.look.placeholder.font
                    color: area.look.placeholder.color
                    visible: logic.empty

                    WrappedText {
                        objectName: "varnel.vexa_kit.textArea.placeholder"
                        width: parent.width
                        text: area.placeholder
                        wrapMode: Text.Wrap
                    }
                }

                Flickable {
                    id: scroller
                    objectName: "varnel.vexa_kit.textArea.scroller"
                    x: area.look.padding.left
                    y: area.look.padding.top
                    width: box.width - area.look.padding.left - area.look.padding.right
                    height: area.lines * metrics.height
                    contentWidth: width
                    contentHeight: edit.contentHeight
                    clip: true
                    interactive: false
                    boundsBehavior: Flickable.StopAtBounds

                    TextEdit {
                        id: edit
                        objectName: "varnel.vexa_kit.textArea.input"
                        width: scroller.width
                        font: area.look.value.font
                        color: area.look.value.color
                        selectionColor: area.look.selectionColor
                        selectedTextColor: area.look.value.color
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        selectByMouse: true
                        activeFocusOnTab: true
                        inputMethodHints: logic.inputMethodHints
                        cursorDelegate: TextCursor {
                            width: area.look.cursorWidth
                            radius: area.look.cursorRadius
                            color: area.look.cursorColor
                            blinkMs: area.look.cursorBlinkMs
                            shown: edit.activeFocus
                        }
                        // The editable text takes its presses for itself; the area still counts them.
                        PointHandler {
                            onActiveChanged: active ? logic.pointerDown() : logic.pointerUp()
                        }
                        onCursorRectangleChanged: {
                            if (cursorRectangle.y < scroller.contentY)
                                scroller.contentY = cursorRectangle.y
                            else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                                scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                        }
                    }

                    WheelHandler {
                        onWheel: (event) => scroller.contentY = Math.max(0, Math.min(
                                scroller.contentHeight - scroller.height, scroller.contentY - event.angleDelta.y / 8))
                    }
                }

                MouseArea {
                    objectName: "varnel.vexa_kit.textArea.hover"
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    cursorShape: Qt.IBeamCursor
                    onContainsMouseChanged: logic.hovered = containsMouse
                }

                PointHandler {
                    onActiveChanged: active ? logic.pointerDown() : logic.pointerUp()
                }
            }
        }
    }
}
