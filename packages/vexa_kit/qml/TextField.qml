import QtQuick
import varnel.vexa_kit

// The kit's text input: a framed box round Qt Quick's editable text (a TextInput for one line, a
// TextEdit when `maxLines` allows more), with a placeholder while empty, optional prefix and suffix,
// a label above and an error text below. Its look is its TextFieldStyle; its behaviour (controller
// and focus node, value, length limit, Enter, states) is its TextFieldController, `logic`.
Item {
    id: field

    signal changed(string text)
    signal submitted(string text)
    signal tap()
    signal tapOutside(point point)

    property alias controller: logic.controller
    property alias focusNode: logic.focusNode
    property alias value: logic.value
    property alias initialValue: logic.initialValue
    property bool readOnly: false
    property alias autofocus: logic.autofocus
    property alias obscureText: logic.obscureText
    property alias maxLength: logic.maxLength
    property int maxLines: 1
    property int minLines: 1
    property alias selectAllOnFocus: logic.selectAllOnFocus
    // Undefined: the editable text decides.
    property var showCursor: undefined
    property alias keyboardType: logic.keyboardType
    property alias textInputAction: logic.textInputAction
    property string label
    property Component placeholder: null
    property string hintText
    property string errorText
    property Component prefix: null
    property Component suffix: null
    property alias size: style.size
    property alias variant: style.variant
    readonly property alias fieldStyle: style
    readonly property alias logic: logic
    readonly property var look: style.value
    readonly property Item input: inputLoader.item ? inputLoader.item.editor : null
    readonly property string text: logic.effectiveController ? logic.effectiveController.text : ""

    implicitWidth: box.implicitWidth
    implicitHeight: column.implicitHeight

    TextFieldController {
        id: logic
        objectName: "varnel.vexa_kit.textField.logic"
        enabled: field.enabled
        input: field.input
        onEdited: (text) => field.changed(text)
        onSubmitted: (text) => field.submitted(text)
        onTappedOutside: (point) => field.tapOutside(point)
    }

    TextFieldStyle {
        id: style
        objectName: "varnel.vexa_kit.textField.style"
        enabled: field.enabled
        hasError: field.errorText.length > 0
        singleLine: field.maxLines === 1
        focused: logic.focused
        hovered: logic.hovered
        pressed: logic.pressed
    }

    FontMetrics {
        id: metrics
        font: field.look.value.font
    }

    Column {
        id: column
        width: field.width

        Item {
            visible: field.label.length > 0
            width: column.width
            height: formLabel.implicitHeight + field.look.labelPadding.top + field.look.labelPadding.bottom

            FormLabel {
                id: formLabel
                objectName: "varnel.vexa_kit.textField.label"
                x: field.look.labelPadding.left
                y: field.look.labelPadding.top
                width: Math.min(implicitWidth, parent.width - x - field.look.labelPadding.right)
                height: implicitHeight
                text: field.label
                size: field.size
                enabled: field.enabled
                record: field.look.labelRecord
            }
        }

        FocusOutline {
            objectName: "varnel.vexa_kit.textField.focusOutline"
            width: column.width
            height: box.height
            shown: logic.showsFocusRing
            styleLook: field.look.focusOutline

            SurfaceBlur {
                objectName: "varnel.vexa_kit.textField.glass"
                width: column.width
                height: box.height
                active: field.look.glass
                blur: field.look.blur
                sheen: field.look.sheen
                borderRadius: field.look.corners

                Rectangle {
                    id: box
                    objectName: "varnel.vexa_kit.textField.box"
                    readonly property real contentHeight: Math.max(inputArea.height, prefixLoader.height,
                                                                   suffixLoader.height)
                    // Without a width of its own the field fits its text and affixes.
                    implicitWidth: field.look.padding.left + field.look.padding.right
                                   + (field.prefix !== null ? prefixLoader.width + field.look.gap : 0)
                                   + (field.suffix !== null ? suffixLoader.width + field.look.gap : 0)
                                   + field.look.centredInset + (field.input ? field.input.implicitWidth : 0)
                    width: column.width
                    height: Math.min(field.look.maxBoxHeight, Math.max(field.look.minBoxHeight,
                            box.contentHeight + field.look.padding.top + field.look.padding.bottom))
                    radius: field.look.radius
                    color: field.look.fill
                    border.width: field.look.borderWidth
                    border.color: field.look.borderColor

                    Row {
                        id: row
                        x: field.look.padding.left
                        width: box.width - field.look.padding.left - field.look.padding.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: field.look.gap

                        DefaultTextStyle {
                            width: prefixLoader.width
                            height: prefixLoader.height
                            anchors.verticalCenter: parent.verticalCenter
                            font: field.look.affix.font
                            color: field.look.affix.color
                            visible: field.prefix !== null

                            IconThemeScope {
                                anchors.fill: parent
                                size: field.look.prefixIconSize
                                color: field.look.prefixIconColor

                                Loader {
                                    id: prefixLoader
                                    objectName: "varnel.vexa_kit.textField.prefix"
                                    sourceComponent: field.prefix
                                }
                            }
                        }

                        Item {
                            id: inputArea
                            objectName: "varnel.vexa_kit.textField.inputArea"
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.width - (field.prefix !== null ? prefixLoader.width + row.spacing : 0)
                                   - (field.suffix !== null ? suffixLoader.width + row.spacing : 0)
                            height: inputLoader.height
                            clip: true

                            DefaultTextStyle {
                                anchors.fill: parent
                                font: field.look.placeholder.font
                                color: field.look.placeholder.color
                                lineHeight: field.look.placeholder.lineHeight
                                visible: logic.empty
                                enabled: logic.empty

                                Loader {
                                    objectName: "varnel.vexa_kit.textField.placeholder"
                                    width: parent.width
                                    sourceComponent: field.placeholder !== null ? field.placeholder : hint
                                }
                            }

                            Loader {
                                id: inputLoader
                                objectName: "varnel.vexa_kit.textField.editor"
                                x: field.look.centredInset
                                width: inputArea.width - field.look.centredInset
                                sourceComponent: field.maxLines === 1 ? singleLine : multiLine
                            }
                        }

                        DefaultTextStyle {
                            width: suffixLoader.width
                            height: suffixLoader.height
                            anchors.verticalCenter: parent.verticalCenter
                            font: field.look.affix.font
                            color: field.look.affix.color
                            visible: field.suffix !== null

                            IconThemeScope {
                                anchors.fill: parent
                                size: field.look.suffixIconSize
                                color: field.look.suffixIconColor

                                Loader {
                                    id: suffixLoader
                                    objectName: "varnel.vexa_kit.textField.suffix"
                                    sourceComponent: field.suffix
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "varnel.vexa_kit.textField.front"
                        anchors.fill: parent
                        visible: field.look.hasFront
                        radius: field.look.radius
                        color: field.look.frontFill
                        border.width: field.look.frontWidth
                        border.color: field.look.frontColor
                    }

                    MouseArea {
                        objectName: "varnel.vexa_kit.textField.hover"
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                        cursorShape: field.enabled ? Qt.IBeamCursor : Qt.ForbiddenCursor
                        onContainsMouseChanged: logic.hovered = containsMouse
                    }

                    PointHandler {
                        onActiveChanged: active ? logic.pointerDown() : logic.pointerUp()
                    }

                    TapHandler {
                        onTapped: field.tap()
                    }
                }
            }
        }

        DefaultTextStyle {
            objectName: "varnel.vexa_kit.textField.message"
            visible: field.errorText.length > 0
            width: column.width
            height: errorText.implicitHeight + field.look.messagePadding.top + field.look.messagePadding.bottom
            font: field.look.error.font
            color: field.look.error.color
            lineHeight: field.look.error.lineHeight

            WrappedText {
                id: errorText
                objectName: "varnel.vexa_kit.textField.error"
                x: field.look.messagePadding.left
                y: field.look.messagePadding.top
                width: parent.width - x - field.look.messagePadding.right
                text: field.errorText
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: hint

        WrappedText {
            objectName: "varnel.vexa_kit.textField.hint"
            text: field.hintText
            horizontalAlignment: field.look.textAlign
            wrapMode: field.maxLines !== 1 ? Text.Wrap : Text.NoWrap
            maximumLineCount: field.maxLines
            elide: Text.ElideNone
            clip: true
        }
    }

    Component {
        id: cursor

        TextCursor {
            objectName: "varnel.vexa_kit.textField.caret"
            width: field.look.cursorWidth
            radius: field.look.cursorRadius
            color: field.look.cursorColor
            blinkMs: field.look.cursorBlinkMs
            shown: field.showCursor !== false && field.input !== null && field.input.activeFocus
                   && !field.readOnly && field.enabled
        }
    }

    Component {
        id: singleLine

        TextInput {
            readonly property Item editor: this
            objectName: "varnel.vexa_kit.textField.input"
            font: field.look.value.font
            color: field.look.value.color
            selectionColor: field.look.selectionColor
            selectedTextColor: field.look.value.color
            horizontalAlignment: field.look.textAlign
            readOnly: field.readOnly || !field.enabled
            selectByMouse: field.enabled
            activeFocusOnTab: true
            echoMode: logic.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: logic.inputMethodHints
            cursorDelegate: cursor
            clip: true
            Keys.onReturnPressed: (event) => event.accepted = logic.handleEnter()
            Keys.onEnterPressed: (event) => event.accepted = logic.handleEnter()

            // The editable text takes its presses for itself; the field still counts them.
            PointHandler {
                onActiveChanged: active ? logic.pointerDown() : logic.pointerUp()
            }
        }
    }

    Component {
        id: multiLine

        Flickable {
            readonly property Item editor: edit
            readonly property real lineHeight: metrics.height
            width: inputLoader.width
            height: Math.min(Math.max(edit.contentHeight, field.minLines * lineHeight), field.maxLines * lineHeight)
            contentWidth: width
            contentHeight: edit.contentHeight
            clip: true
            interactive: false
            boundsBehavior: Flickable.StopAtBounds

            function follow(rect) {
                if (rect.y < contentY)
                    contentY = rect.y
                else if (rect.y + rect.height > contentY + height)
                    contentY = rect.y + rect.height - height
            }

            TextEdit {
                id: edit
                objectName: "varnel.vexa_kit.textField.input"
                width: parent.width
                font: field.look.value.font
                color: field.look.value.color
                selectionColor: field.look.selectionColor
                selectedTextColor: field.look.value.color
                horizontalAlignment: field.look.textAlign
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                readOnly: field.readOnly || !field.enabled
                selectByMouse: field.enabled
                activeFocusOnTab: true
                inputMethodHints: logic.inputMethodHints
                cursorDelegate: cursor
                onCursorRectangleChanged: parent.parent.follow(cursorRectangle)
                Keys.onReturnPressed: (event) => event.accepted = logic.handleEnter()
                Keys.onEnterPressed: (event) => event.accepted = logic.handleEnter()

                PointHandler {
                    onActiveChanged: active ? logic.pointerDown() : logic.pointerUp()
                }
            }

            WheelHandler {
                onWheel: (event) => parent.contentY = Math.max(0, Math.min(parent.contentHeight - parent.height,
                                                                            parent.contentY - event.angleDelta.y / 8))
            }
        }
    }
}
