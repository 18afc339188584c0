import QtQuick
import varnel.vexa_kit

// A settings row: `title` with `description` under it on the left, a large toggle on the right. The
// whole row is one clickable area that reports the negated value through `changed`; the toggle only
// shows the value and takes no input of its own. Disabled (`fieldEnabled` false), the row takes no
// input and the texts fall back to the kit's defaults.
Item {
    id: field

    signal changed(bool value)

    property string title
    property string description
    property bool value: false
    property bool fieldEnabled: true
    readonly property alias fieldStyle: style
    readonly property alias toggle: toggleView
    // Decided once the field is complete: whether `changed` has a handler.
    property bool handled: false
    readonly property var look: style.value

    Component.onCompleted: field.handled = style.handles(field, "changed(bool)")

    implicitWidth: clickable.implicitWidth
    implicitHeight: clickable.implicitHeight

    SwitchFieldStyle {
        id: style
        objectName: "varnel.vexa_kit.switchField.style"
        fieldEnabled: field.fieldEnabled
    }

    Clickable {
        id: clickable
        objectName: "varnel.vexa_kit.switchField.clickable"
        width: field.width
        height: Math.max(field.look.minHeight, row.implicitHeight)
        implicitWidth: row.implicitWidth
        implicitHeight: Math.max(field.look.minHeight, row.implicitHeight)
        enabled: field.fieldEnabled
        showFocusOutline: true
        isButton: true
        enableFeedback: true
        offsetOnHover: false
        pressStyle: field.look.pressStyle
        onPressed: {
            if (field.handled)
                field.changed(!field.value)
        }

        Item {
            id: row
            objectName: "varnel.vexa_kit.switchField.row"
            width: clickable.width
            height: clickable.height
            implicitWidth: texts.implicitWidth + field.look.toggleGap + blocker.width
            implicitHeight: Math.max(texts.implicitHeight, blocker.height)

            Column {
                id: texts
                objectName: "varnel.vexa_kit.switchField.texts"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, row.width - field.look.toggleGap - blocker.width)
                spacing: field.look.textGap

                DefaultTextStyle {
                    width: texts.width
                    height: titleText.implicitHeight
                    implicitWidth: titleText.implicitWidth
                    font: field.look.titleStyle.font
                    color: field.look.titleStyle.color
                    lineHeight: field.look.titleStyle.lineHeight
                    WrappedText {
                        id: titleText
                        objectName: "varnel.vexa_kit.switchField.title"
                        width: parent.width
                        text: field.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }

                DefaultTextStyle {
                    width: texts.width
                    height: descriptionText.implicitHeight
                    implicitWidth: descriptionText.implicitWidth
                    font: field.look.descriptionStyle.font
                    color: field.look.descriptionStyle.color
                    lineHeight: field.look.descriptionStyle.lineHeight
                    WrappedText {
                        id: descriptionText
                        objectName: "varnel.vexa_kit.switchField.description"
                        width: parent.width
                        text: field.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                    }
                }
            }

            // Takes no pointer input: every press on the row, the toggle's place included, is the row's.
            Item {
                id: blocker
                objectName: "varnel.vexa_kit.switchField.toggleHolder"
                enabled: false
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: toggleView.implicitWidth
                height: toggleView.implicitHeight

                Toggle {
                    id: toggleView
                    objectName: "varnel.vexa_kit.switchField.toggle"
                    value: field.value
                    size: ToggleStyle.Lg
                    interactive: field.fieldEnabled
                    hasCallback: field.fieldEnabled && field.handled
                    Component.onCompleted: style.toggle = toggleView.toggleStyle
                }
            }
        }
    }
}
