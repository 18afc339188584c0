import QtQuick
import varnel.customer_app

// The knowledge page while no app is current: where to pick one.
Item {
    id: page
    objectName: "customer.page.knowledge.none"

    CustomerNotice {
        objectName: "customer.knowledge.none"
        x: 16
        y: 16
        width: page.width - 32
        title: "앱을 먼저 선택해 주세요"
        message: "내 앱에서 문서를 정리할 앱을 열어 주세요."
    }
}
