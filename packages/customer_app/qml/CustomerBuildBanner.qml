import QtQuick
import varnel.customer_app

// The notice of the running build above every page but the editor, announced as it changes; on a
// build of an existing app it offers the way to that app's progress.
Item {
    id: banner
    objectName: "customer.build-banner"

    required property var shell

    implicitHeight: notice.implicitHeight + 32

    CustomerNotice {
        id: notice
        objectName: "customer.build-banner.notice"
        x: 16
        y: 16
        width: banner.width - 32
        title: banner.shell.bannerTitle
        message: banner.shell.bannerMessage
        Accessible.role: Accessible.AlertMessage
        Accessible.name: banner.shell.bannerTitle
        Accessible.description: banner.shell.bannerMessage
        action: banner.shell.bannerHasProgress ? progressButton : null
    }

    Component {
        id: progressButton
        CustomerButton {
            objectName: "customer.build-banner.progress"
            label: "진행 상황 보기"
            onPressed: banner.shell.openBuildProgress()
        }
    }
}
