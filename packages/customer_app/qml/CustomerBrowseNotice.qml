import QtQuick
import varnel.customer_app

// The notice at the top of the tour's left column: a dark blue card saying the guest browses an
// example app, with "가입하기"; one container for assistive technology.
Rectangle {
    id: root
    objectName: "browse.notice"

    signal signUp()

    implicitHeight: content.height + 32
    height: implicitHeight
    radius: 14
    border.width: 1
    border.color: CustomerBrowsePalette.noticeOutline
    gradient: Gradient {
        GradientStop { position: 0; color: CustomerBrowsePalette.noticeTop }
        GradientStop { position: 1; color: CustomerBrowsePalette.noticeBottom }
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: "예시 앱을 둘러보는 중이에요"

    Row {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Rectangle {
            width: 28
            height: 28
            radius: 14
            color: CustomerBrowsePalette.noticeMark

            CustomerText {
                anchors.centerIn: parent
                text: "i"
                size: 14
                weight: 700
                lineHeight: 1
            }
        }

        Column {
            width: content.width - 40
            spacing: 4

            CustomerText {
                width: parent.width
                text: "예시 앱을 둘러보는 중이에요"
                size: 15
                weight: 600
                color: CustomerBrowsePalette.noticeTitle
            }

            CustomerText {
                width: parent.width
                text: "오른쪽에서 직접 눌러 볼 수 있어요."
                size: 13
                color: CustomerPalette.label
            }

            Item {
                width: 1
                height: 6
            }

            CustomerButton {
                objectName: "browse.notice.signup"
                height: 36
                label: "가입하기"
                onPressed: root.signUp()
            }
        }
    }
}
