import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// One notice in the middle of the app view: a spinner while the service is at work, the title and
// message, and the buttons its owner gives. Said aloud whenever it changes.
Flickable {
    id: root
    objectName: "customer.remote.status"

    // A record of "title", "message", "canRestart" and "working".
    property var notice: ({})
    // Functions, or null: no button.
    property var restartAction: null
    property var retryAction: null
    property var backAction: null
    property bool busy: false

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 48)
    clip: true

    CustomerLiveRegion {
        text: root.notice.message ? root.notice.title + "\n" + root.notice.message : (root.notice.title || "")
    }

    Column {
        id: column
        width: Math.min(root.width - 48, 440)
        anchors.centerIn: parent
        spacing: 12

        Kit.Loading {
            objectName: "customer.remote.spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.notice.working === true
            variant: Kit.LoadingStyle.Spinner
            tone: Kit.LoadingStyle.Primary
        }

        CustomerText {
            objectName: "customer.remote.status.title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.notice.title || ""
            size: 17
            weight: 600
        }

        CustomerText {
            objectName: "customer.remote.status.message"
            width: parent.width
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.notice.message || ""
            size: 13
            color: CustomerPalette.label
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            CustomerButton {
                objectName: "customer.remote.restart"
                visible: root.notice.canRestart === true && typeof root.restartAction === "function"
                label: "다시 켜기"
                primary: true
                active: !root.busy
                onPressed: root.restartAction()
            }

            CustomerButton {
                objectName: "customer.remote.retry"
                visible: typeof root.retryAction === "function"
                label: "다시 시도"
                active: !root.busy
                onPressed: root.retryAction()
            }

            CustomerButton {
                objectName: "customer.remote.status.back"
                visible: typeof root.backAction === "function"
                label: "내 앱으로"
                quiet: true
                onPressed: root.backAction()
            }
        }
    }
}
