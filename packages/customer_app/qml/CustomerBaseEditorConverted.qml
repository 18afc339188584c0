import QtQuick
import varnel.customer_app

// The customised app: the green result card, sharing and opening it on a phone, and three
// follow-up requests that go into the composer.
Column {
    id: root

    required property CustomerBaseEditorState editor

    spacing: 12

    Rectangle {
        objectName: "customer.base.converted-card"
        width: root.width
        height: card.implicitHeight + 32
        radius: 14
        color: Qt.alpha(CustomerPalette.success, 0.12)

        Row {
            id: card
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Rectangle {
                width: 28
                height: 28
                radius: 14
                color: CustomerPalette.success

                CustomerWorkspaceIcon {
                    anchors.centerIn: parent
                    name: "create-done"
                    size: 16
                }
            }

            Column {
                width: card.width - 40
                spacing: 4

                CustomerText {
                    objectName: "customer.base.converted-title"
                    width: parent.width
                    text: root.editor.convertedTitle
                    weight: 600
                    color: CustomerPalette.success
                }

                CustomerText {
                    width: parent.width
                    text: "이름 · 메뉴 · 색을 바꿨어요."
                    size: 13
                    color: CustomerPalette.label
                }
            }
        }
    }

    Flow {
        width: root.width
        spacing: 8

        CustomerButton {
            objectName: "customer.base.share"
            height: 36
            label: "미리보기 링크 보내기"
            leading: Component { CustomerWorkspaceIcon { name: "link"; size: 14 } }
            onPressed: root.editor.share()
        }

        CustomerButton {
            objectName: "customer.base.phone"
            height: 36
            label: "휴대폰으로 열기"
            leading: Component { CustomerWorkspaceIcon { name: "create-phone"; size: 14 } }
            onPressed: root.editor.openPhone(root)
        }
    }

    CustomerText {
        text: "다음으로 바꿔 볼 것"
        size: 13
        color: CustomerPalette.dim
    }

    Flow {
        width: root.width
        spacing: 8

        Repeater {
            model: root.editor.followUps

            CustomerButton {
                required property string modelData
                required property int index
                objectName: "customer.base.follow-up." + index
                height: 32
                label: modelData
                active: root.editor.suggestionsEnabled
                onPressed: root.editor.suggest(modelData + " 해 주세요.")
            }
        }
    }
}
