import QtQuick
import varnel.ui
import varnel.customer_app

// The company usage page: the report's overview under the last message, or, without a report,
// the message centred with "다시 확인".
Item {
    id: root

    required property QtObject usage

    Column {
        objectName: "customer.usage.empty"
        visible: !root.usage.hasReport
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 480)
        spacing: 16

        CustomerText {
            objectName: "customer.usage.empty.text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: CustomerPalette.dim
            text: root.usage.centred
        }

        CustomerButton {
            objectName: "customer.usage.retry"
            visible: root.usage.canRetry
            anchors.horizontalCenter: parent.horizontalCenter
            height: 40
            label: "다시 확인"
            onPressed: root.usage.load()
        }
    }

    CustomerText {
        id: messageLine
        objectName: "customer.usage.message"
        visible: root.usage.hasReport && root.usage.hasMessage
        x: 36
        y: 16
        width: root.width - 72
        color: CustomerPalette.dim
        text: root.usage.message
    }

    VarnelUsageOverview {
        objectName: "customer.usage.overview"
        visible: root.usage.hasReport
        y: messageLine.visible ? messageLine.y + messageLine.height : 0
        width: root.width
        height: root.height - y
        periodLabel: root.usage.periodLabel
        usagePercent: root.usage.usagePercent
        usageCaption: root.usage.usageCaption
        requests: root.usage.requests
        requestCaption: root.usage.requestCaption
        days: root.usage.days
        actors: root.usage.actors
        deployments: root.usage.deployments
        productionDeployments: root.usage.productionDeployments
        stagingDeployments: root.usage.stagingDeployments
        previewLinks: root.usage.previewLinks
        otherRequests: root.usage.otherRequests
        exporting: root.usage.exporting
        exportHandler: () => root.usage.exportCsv()
    }
}
