import QtQuick
import varnel.vexa_kit

// One message of a conversation on its start or end side: the content (children) on a rounded box
// in the variant's colours, at most `maxWidthFactor` of `availableWidth`, with an optional tail at
// its lower outside corner. Without a side of its own it takes the nearest ChatAlignmentScope's.
Item {
    id: root

    // A ChatBubbleStyle variant; undefined: primary on the end side, neutral on the start side.
    property var variant: undefined
    // A ChatAlignmentScope alignment; undefined: the scope's, else the start side.
    property var alignment: undefined
    property bool showTail: false
    // The width the bubble's parent offers it; Infinity leaves it unbounded.
    property real availableWidth: Infinity
    default property alias content: body.data
    readonly property alias look: bubbleLook
    readonly property real maxWidth: bubbleLook.maxWidthFor(root.availableWidth)
    readonly property real contentWidth: root.widestChild()

    function widestChild() {
        let widest = 0
        for (let i = 0; i < body.children.length; ++i)
            widest = Math.max(widest, body.children[i].implicitWidth)
        return widest
    }

    implicitWidth: Math.min(root.maxWidth, root.contentWidth + bubbleLook.value.paddingLeft + bubbleLook.value.paddingRight)
    implicitHeight: body.childrenRect.height + bubbleLook.value.paddingTop + bubbleLook.value.paddingBottom

    ChatBubbleStyle {
        id: bubbleLook
        objectName: "varnel.vexa_kit.chatBubble.style"
        variant: root.variant
        alignment: root.alignment
        showTail: root.showTail
    }

    SurfaceBlur {
        objectName: "varnel.vexa_kit.chatBubble.glass"
        anchors.fill: parent
        active: bubbleLook.value.glass
        blur: bubbleLook.value.blur
        sheen: bubbleLook.value.sheen
        borderRadius: bubbleLook.value.borderRadius

        Rectangle {
            objectName: "varnel.vexa_kit.chatBubble.box"
            anchors.fill: parent
            radius: Math.min(bubbleLook.value.radius, width / 2, height / 2)
            color: bubbleLook.value.backgroundColor

            DefaultTextStyle {
                anchors.fill: parent
                anchors.leftMargin: bubbleLook.value.paddingLeft
                anchors.topMargin: bubbleLook.value.paddingTop
                anchors.rightMargin: bubbleLook.value.paddingRight
                anchors.bottomMargin: bubbleLook.value.paddingBottom
                font: bubbleLook.value.textStyle.font
                color: bubbleLook.value.textStyle.color
                lineHeight: bubbleLook.value.textStyle.lineHeight

                Item {
                    id: body
                    objectName: "varnel.vexa_kit.chatBubble.content"
                    anchors.fill: parent
                    // Each child takes the bubble's inner width when its own is wider, so text wraps.
                    onChildrenChanged: {
                        for (let i = 0; i < body.children.length; ++i) {
                            const child = body.children[i]
                            child.width = Qt.binding(() => Math.min(child.implicitWidth, body.width))
                        }
                    }
                }
            }
        }
    }

    ChatTailPainter {
        objectName: "varnel.vexa_kit.chatBubble.tail"
        visible: bubbleLook.value.showTail
        width: bubbleLook.value.tailWidth
        height: bubbleLook.value.tailHeight
        y: root.height - height
        x: bubbleLook.value.isEnd ? root.width + bubbleLook.value.tailOutset - width : -bubbleLook.value.tailOutset
        color: bubbleLook.value.backgroundColor
        tipLength: bubbleLook.value.tailTipLength
        isEnd: bubbleLook.value.isEnd
    }
}
