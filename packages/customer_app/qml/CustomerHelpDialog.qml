import QtQuick
import varnel.customer_app

// "Varnel 도움말": three lines on how the customer mode works, the way to the feedback board and a
// close button. Closes with "feedback" when the customer asked for the board.
CustomerDialog {
    id: dialog
    objectName: "customer.help"

    maximumWidth: 520
    fill: true
    shadow: true
    width: 520
    height: dialog.implicitHeight

    CustomerText {
        objectName: "customer.help.title"
        width: parent.width
        size: 22
        weight: Font.Bold
        text: "Varnel 도움말"
    }
    CustomerText {
        objectName: "customer.help.text"
        width: parent.width
        color: CustomerPalette.label
        text: "1. 홈에서 기본 가게 앱으로 바로 시작해요.\n2. 어떤 가게인지 한 줄로 알려 주면 이름 · 메뉴 · 색을 맞춰 바꿔 드려요.\n3. 말로 고치고, 미리보기 링크로 공유할 수 있어요."
    }
    Flow {
        width: parent.width
        spacing: 8

        CustomerButton {
            objectName: "customer.help.feedback"
            label: "버그 · 개선 제안"
            onPressed: CustomerDialogRoute.close(dialog, "feedback")
        }
        CustomerButton {
            objectName: "customer.help.close"
            label: "닫기"
            onPressed: CustomerDialogRoute.close(dialog)
        }
    }
}
