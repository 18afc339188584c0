import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit

// The kit's pick-one field: a read-only text field showing the chosen option's label (or the
// placeholder) with a chevron, opening a panel of the enabled options below it. The panel marks the
// chosen option with a check and follows a keyboard highlight; the keys work on the closed field
// too, type-ahead included. A choice made inside stays until the owner passes a different `value`.
//
//   Select {
//       options: [{ value: "ko", label: "한국어" }, { value: "en", label: "English", enabled: false }]
//       value: owner.language
//       placeholder: "언어 선택"
//       onChanged: (value) => owner.language = value
//   }
//
// The caller's CoreSelectStyle goes in from C++: `look.setStyle(style)`.
Item {
    id: select

    // `{value, label, enabled}` objects; `enabled` is true when left out.
    property var options: []
    property var value: undefined
    property string placeholder
    property string label
    property int size: SelectStyle.Md
    // Replaces the chevron at the field's end.
    property Component icon: null
    signal changed(var value)

    readonly property alias look: selectLook
    readonly property alias logic: selectState
    readonly property alias popover: popover
    readonly property alias field: field
    readonly property var rc: selectLook.value

    implicitWidth: popover.implicitWidth
    implicitHeight: popover.implicitHeight

    SelectStyle {
        id: selectLook
        objectName: "varnel.vexa_kit.select.look"
        enabled: select.enabled
        size: select.size
        onValueChanged: selectLook.styleTrigger(field.fieldStyle)
    }

    SelectState {
        id: selectState
        objectName: "varnel.vexa_kit.select.state"
        options: select.options
        value: select.value
        enabled: select.enabled
        rightToLeft: select.LayoutMirroring.enabled
        keySource: field.input
        onChanged: (value) => select.changed(value)
        onFocusTriggerRequested: {
            if (field.input)
                field.input.forceActiveFocus()
        }
    }

    Popover {
        id: popover
        objectName: "varnel.vexa_kit.select.popover"
        width: select.width
        height: implicitHeight
        placement: "bottomStart"
        trigger: PopoverHost.Manual
        controller: selectState.controller
        collisions: ["flip", "shift"]
        // The trigger keeps the focus while the panel is open, as its keys drive the panel: a modal
        // panel would take it. An outside tap still closes the panel (below).
        modal: false
        widthConstraint: "anchorFixedSize"
        content: Component {
            SelectPanel {
                objectName: "varnel.vexa_kit.select.panel"
                rc: select.rc
                logic: selectState
                size: select.size
                width: select.width - select.rc.panelSideInsets
            }
        }
        Component.onCompleted: selectLook.stylePopover(popover.host)

        TapRegion {
            objectName: "varnel.vexa_kit.select.tapRegion"
            width: popover.width
            height: field.implicitHeight
            implicitWidth: scope.implicitWidth
            implicitHeight: scope.implicitHeight
            groupId: popover.host.regionGroup
            onTapOutside: selectState.controller.close()

            // Shields the field from an enclosing form field: the select is the control, not its trigger.
            FormFieldHandleScope {
                id: scope
                objectName: "varnel.vexa_kit.select.scope"
                anchors.fill: parent
                implicitWidth: field.implicitWidth
                implicitHeight: field.implicitHeight

                TextField {
                    id: field
                    objectName: "varnel.vexa_kit.select.trigger"
                    width: parent.width
                    value: selectState.shownLabel
                    placeholder: select.placeholder.length > 0 ? placeholderText : null
                    label: select.label
                    readOnly: true
                    showCursor: false
                    size: [TextFieldStyle.Sm, TextFieldStyle.Md, TextFieldStyle.Lg][select.size]
                    suffix: select.icon !== null ? select.icon : chevron
                    onTap: selectState.toggle()
                    Component.onCompleted: selectLook.styleTrigger(field.fieldStyle)
                }
            }

            // The field's text input takes a press for itself (to place a cursor or select), so its
            // own tap never comes: the press is the select's, which focuses the field and toggles.
            MouseArea {
                objectName: "varnel.vexa_kit.select.press"
                anchors.fill: parent
                onClicked: {
                    if (field.input)
                        field.input.forceActiveFocus()
                    selectState.toggle()
                }
            }
        }
    }

    Component {
        id: placeholderText

        WrappedText {
            text: select.placeholder
            elide: Text.ElideRight
        }
    }

    Component {
        id: chevron

        Icon {
            objectName: "varnel.vexa_kit.select.chevron"
            name: "lucide:chevron-down"
            size: select.rc.chevronSize
            color: select.rc.hasChevronColor ? select.rc.chevronColor : undefined
        }
    }
}
