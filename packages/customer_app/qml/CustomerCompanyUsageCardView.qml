import QtQuick
import varnel.ui
import varnel.customer_app

// The company usage card in the sidebar: the month's budget use from its C++ card, tappable while
// no load runs.
Item {
    id: root

    required property QtObject usage

    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    VarnelAiUsageCard {
        id: card
        objectName: "customer.companyUsage"
        width: root.width
        percent: root.usage.percent
        ratio: root.usage.ratio
        caption: root.usage.caption
        pressHandler: root.usage.loading ? null : () => root.usage.load()
        Accessible.name: "앱 생성과 편집의 회사 월 AI 예산. 정산액과 진행 중 예약액을 포함합니다."
    }
}
