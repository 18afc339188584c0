import QtQuick
import varnel.vexa_kit

// One option of a RadioGroup: a round indicator (a thick ring when selected) with a halo on hover and
// press, or, in the card look, a bordered card holding indicator and label whose fill, border and
// padding change when selected. A press or keyboard focus selects its value through the group; the
// arrows move focus to the next or previous radio, wrapping. The keyboard ring shows only on the
// selected radio. Outside a group a radio resolves its own look (`variant`, `size`), does nothing when
// pressed, is always a Tab stop and ignores the arrows.
Item {
    id: radio

    property var value
    property string label
    // A view shown instead of the label text.
    property Component labelView: null
    // Used only outside a group.
    property alias variant: ownLook.variant
    property alias size: ownLook.size
    readonly property alias focusNode: node
    readonly property RadioGroupStyle look: link.inGroup && link.groupLook ? link.groupLook : ownLook
    readonly property var rg: radio.look.value
    readonly property bool card: link.inGroup ? link.card : ownLook.variant === RadioGroupStyle.Card
    readonly property bool selected: link.selected
    readonly property bool isEnabled: link.enabled
    readonly property bool hovered: clickable.isHovered
    readonly property bool isPressed: clickable.isPressed
    readonly property bool focused: clickable.isFocusHighlighted
    readonly property bool ringShown: radio.focused && radio.selected
    readonly property color layerColor: !radio.isEnabled ? radio.rg.restLayerColor
                                        : radio.isPressed ? radio.rg.pressedLayerColor
                                        : radio.hovered ? radio.rg.hoverLayerColor : radio.rg.restLayerColor
    readonly property bool hasLabel: radio.labelView !== null || radio.label.length > 0

    implicitWidth: target.implicitWidth
    implicitHeight: target.implicitHeight
    activeFocusOnTab: false

    RadioGroupStyle {
        id: ownLook
        objectName: "varnel.vexa_kit.radio.style"
    }

    FocusNode {
        id: node
    }

    RadioGroupLink {
        id: link
        objectName: "varnel.vexa_kit.radio.link"
        radioValue: radio.value
        radioEnabled: radio.enabled
        focusNode: node
    }

    Keys.onPressed: event => {
        if (event.modifiers & ~Qt.KeypadModifier)
            return;
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Right)
            event.accepted = link.moveFocus(1);
        else if (event.key === Qt.Key_Up || event.key === Qt.Key_Left)
            event.accepted = link.moveFocus(-1);
    }

    TouchTarget {
        id: target
        objectName: "varnel.vexa_kit.radio.touchTarget"
        anchors.fill: parent
        minimum: 24
        implicitWidth: clickable.implicitWidth
        implicitHeight: clickable.implicitHeight

        Clickable {
            id: clickable
            objectName: "varnel.vexa_kit.radio.clickable"
            anchors.fill: parent
            focusNode: node
            enabled: radio.isEnabled
            showFocusOutline: false
            isButton: false
            enableFeedback: true
            offsetOnHover: false
            onPressed: link.select()
            onKeyboardFocus: isHighlighted => link.keyboardFocusChanged(isHighlighted)

            Accessible.role: Accessible.RadioButton
            Accessible.name: radio.label
            Accessible.checkable: true
            Accessible.checked: radio.selected

            Item {
                implicitWidth: radio.card ? cardOutline.implicitWidth : row.implicitWidth
                implicitHeight: radio.card ? cardOutline.implicitHeight : row.implicitHeight
                width: implicitWidth
                height: implicitHeight

                FocusOutline {
                    id: cardOutline
                    objectName: "varnel.vexa_kit.radio.cardOutline"
                    visible: radio.card
                    width: implicitWidth
                    height: implicitHeight
                    shape: FocusOutlineStyle.Rectangle
                    borderRadius: radio.rg.cardRadius
                    shown: radio.ringShown

                    OutlinedContainer {
                        id: cardBox
                        objectName: "varnel.vexa_kit.radio.card"
                        RadioDress {
                            look: radio.look
                            container: cardBox.look
                            card: true
                            selected: radio.selected
                            radioEnabled: radio.isEnabled
                        }

                        Item {
                            id: cardBody
                            // The border is drawn over the card's edge: the content stands inside it.
                            readonly property real border: cardBox.look.shown.borderWidth
                            property real padLeft: radio.selected ? radio.rg.selectedCardPaddingLeft
                                                                  : radio.rg.cardPaddingLeft
                            property real padTop: radio.selected ? radio.rg.selectedCardPaddingTop
                                                                 : radio.rg.cardPaddingTop
                            property real padRight: radio.selected ? radio.rg.selectedCardPaddingRight
                                                                   : radio.rg.cardPaddingRight
                            property real padBottom: radio.selected ? radio.rg.selectedCardPaddingBottom
                                                                    : radio.rg.cardPaddingBottom
                            implicitWidth: (radio.card ? row.implicitWidth : 0) + cardBody.padLeft + cardBody.padRight
                                           + 2 * cardBody.border
                            implicitHeight: (radio.card ? row.implicitHeight : 0) + cardBody.padTop + cardBody.padBottom
                                            + 2 * cardBody.border
                            width: implicitWidth
                            height: implicitHeight
                            Behavior on padLeft { enabled: radio.look.settled; NumberAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve } }
                            Behavior on padTop { enabled: radio.look.settled; NumberAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve } }
                            Behavior on padRight { enabled: radio.look.settled; NumberAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve } }
                            Behavior on padBottom { enabled: radio.look.settled; NumberAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve } }

                            Rectangle {
                                objectName: "varnel.vexa_kit.radio.cardLayer"
                                anchors.fill: parent
                                color: radio.layerColor
                                Behavior on color {
                                    enabled: radio.look.settled
                                    ColorAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve }
                                }
                            }

                            Item {
                                id: cardSlot
                                x: cardBody.border + cardBody.padLeft
                                y: cardBody.border + cardBody.padTop
                            }
                        }
                    }
                }

                Item {
                    id: plainSlot
                    visible: !radio.card
                }

                Row {
                    id: row
                    objectName: "varnel.vexa_kit.radio.row"
                    parent: radio.card ? cardSlot : plainSlot
                    spacing: radio.hasLabel ? radio.rg.gap : 0

                    // The indicator with, in the default look, its halo and the ring around both.
                    FocusOutline {
                        id: indicatorOutline
                        objectName: "varnel.vexa_kit.radio.indicatorOutline"
                        anchors.verticalCenter: parent.verticalCenter
                        width: radio.rg.indicatorSize
                        height: radio.rg.indicatorSize
                        shape: FocusOutlineStyle.Circle
                        shown: !radio.card && radio.ringShown

                        Rectangle {
                            objectName: "varnel.vexa_kit.radio.halo"
                            visible: !radio.card
                            x: -radio.rg.stateLayerOutset
                            y: -radio.rg.stateLayerOutset
                            width: radio.rg.indicatorSize + 2 * radio.rg.stateLayerOutset
                            height: width
                            radius: width / 2
                            color: radio.layerColor
                            Behavior on color {
                                enabled: radio.look.settled
                                ColorAnimation { duration: radio.rg.durationMs; easing: radio.rg.curve }
                            }
                        }

                        OutlinedContainer {
                            id: indicator
                            objectName: "varnel.vexa_kit.radio.indicator"
                            RadioDress {
                                look: radio.look
                                container: indicator.look
                                selected: radio.selected
                                radioEnabled: radio.isEnabled
                            }

                            Rectangle {
                                objectName: "varnel.vexa_kit.radio.dot"
                                property real diameter: radio.selected ? radio.rg.dotSize : 0
                                x: (radio.rg.indicatorSize - width) / 2
                                y: (radio.rg.indicatorSize - height) / 2
                                width: diameter
                                height: diameter
                                radius: diameter / 2
                                color: radio.isEnabled ? radio.rg.dotColor : radio.rg.disabledDotColor
                                Behavior on diameter {
                                    enabled: radio.look.settled
                                    NumberAnimation { duration: radio.rg.dotDurationMs; easing: radio.rg.curve }
                                }
                            }
                        }
                    }

                    Loader {
                        objectName: "varnel.vexa_kit.radio.labelView"
                        anchors.verticalCenter: parent.verticalCenter
                        active: radio.labelView !== null
                        visible: active
                        sourceComponent: radio.labelView
                    }

                    DefaultTextStyle {
                        readonly property var shownStyle: radio.isEnabled ? radio.rg.labelStyle : radio.rg.disabledLabelStyle
                        anchors.verticalCenter: parent.verticalCenter
                        visible: radio.labelView === null && radio.label.length > 0
                        width: visible ? labelText.implicitWidth : 0
                        height: labelText.implicitHeight
                        font: shownStyle.font
                        color: shownStyle.color
                        lineHeight: shownStyle.lineHeight
                        WrappedText {
                            id: labelText
                            objectName: "varnel.vexa_kit.radio.label"
                            text: radio.label
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
