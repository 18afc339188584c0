import QtQuick
import varnel.customer_app

// The guest tour's left column: the tour notice, the other three examples, and at the bottom,
// outside the scrolling part, the look of the chat input, dimmed and off until the guest signs up.
Rectangle {
    id: root
    objectName: "browse.conversation"

    required property CustomerBrowseEditorState tour
    signal signUp()

    color: CustomerPalette.windowBackground

    Flickable {
        id: scroller
        width: root.width
        height: Math.max(0, input.y - 8)
        contentWidth: width
        contentHeight: lines.height + 40
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Column {
            id: lines
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: 12

            CustomerBrowseNotice {
                width: parent.width
                onSignUp: root.signUp()
            }

            CustomerText {
                topPadding: 8
                text: "다른 예시"
                size: 13
                weight: 600
                color: CustomerPalette.label
            }

            Column {
                objectName: "browse.examples"
                width: parent.width
                spacing: 8

                Repeater {
                    model: root.tour.otherExamples

                    CustomerButton {
                        required property var modelData
                        objectName: "browse.example." + modelData.index
                        width: lines.width
                        label: modelData.label
                        onPressed: root.tour.chooseExample(modelData.index)
                    }
                }
            }
        }
    }

    Item {
        id: input
        objectName: "browse.input"
        x: 20
        y: root.height - height - 20
        width: root.width - 40
        height: 52
        opacity: 0.45
        enabled: false
        Accessible.role: Accessible.EditableText
        Accessible.name: "가입 후 사용할 수 있는 수정 입력"
        Accessible.ignored: false

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: CustomerPalette.card
            border.width: 1
            border.color: CustomerPalette.rule

            CustomerText {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, send.x - 24)
                text: "가입하면 말로 고칠 수 있어요"
                size: 14
                lineHeight: 1.2
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                color: CustomerPalette.dim
            }

            CustomerButton {
                id: send
                x: parent.width - width - 8
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                primary: true
                label: "보내기"
                active: false
            }
        }
    }
}
