import QtQuick
import varnel.vexa_kit

// The kit's content surface: its children under the card's default text style on an outlined
// container in the variant's fill and border, padded, changing over 200 ms and never clipping; as
// wide as its content, or as wide as it is given when its style says expand. Shadows its style
// lists are drawn behind the container.
Item {
    id: root

    default property alias content: body.data
    property alias variant: cardLook.variant
    property alias role: surface.role
    readonly property alias look: cardLook

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight
    width: cardLook.value.expand && root.parent ? root.parent.width : root.implicitWidth

    CardStyle {
        id: cardLook
        objectName: "varnel.vexa_kit.card.style"
        // Bound rather than handed over on completion, so the container's first look is the card's.
        container: surface.look
    }

    InjectedCast {
        objectName: "varnel.vexa_kit.card.shadows"
        anchors.fill: parent
        shadows: cardLook.value.shadows
        borderRadius: cardLook.value.shadowCorners
        active: true

        OutlinedContainer {
            id: surface
            objectName: "varnel.vexa_kit.card.surface"
            anchors.fill: parent

            DefaultTextStyle {
                id: body
                objectName: "varnel.vexa_kit.card.body"
                // Expanded, the content may take the card's inner width; otherwise the card hugs it.
                width: cardLook.value.expand ? surface.width - surface.look.shown.paddingLeft - surface.look.shown.paddingRight
                                             : body.childrenRect.width
                height: body.childrenRect.height
                font: cardLook.value.textStyle.font
                color: cardLook.value.textStyle.color
                lineHeight: cardLook.value.textStyle.lineHeight
            }
        }
    }
}
