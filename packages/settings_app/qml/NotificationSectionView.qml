import QtQuick
import varnel.vexa_kit as Kit
import varnel.settings_app

// "알림": the notification preferences in two cards, the operating system's permission and the
// service's status text. Everything shown is the section object's, which follows the service.
Flickable {
    id: view

    // The settings_app DesktopNotifications service.
    required property QtObject service
    readonly property var geometry: sectionLook.geometry(view.width)

    objectName: "varnel.settings.notifications"
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * view.geometry.verticalPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    NotificationSection {
        id: notificationSection
        service: view.service
    }

    NotificationSectionStyle {
        id: sectionLook
        objectName: "varnel.settings.notifications.style"
    }

    Column {
        id: column
        objectName: "varnel.settings.notifications.column"
        x: view.geometry.sidePadding
        y: view.geometry.verticalPadding
        width: view.geometry.contentWidth
        spacing: view.geometry.itemGap

        Kit.WrappedText {
            objectName: "varnel.settings.notifications.title"
            width: parent.width
            wrapMode: Text.Wrap
            steps: sectionLook.value.headingSteps
            text: "알림"
            Accessible.role: Accessible.Heading
            Accessible.name: "알림"
        }

        Kit.WrappedText {
            width: parent.width
            wrapMode: Text.Wrap
            steps: sectionLook.value.descriptionSteps
            text: "사람이 꼭 봐야 하는 일만 컴퓨터 알림으로 보내요. 나머지는 앱 안 대시보드 「내가 확인할 것」에 모여요."
        }

        Kit.WrappedText {
            objectName: "varnel.settings.notifications.loading"
            visible: notificationSection.loading
            width: parent.width
            steps: sectionLook.value.noteSteps
            text: "알림 설정을 불러오는 중…"
        }

        NotificationPreferenceCard {
            objectName: "varnel.settings.notifications.card.alerts"
            width: parent.width
            rows: notificationSection.alertRows
            verticalPadding: 8
            section: notificationSection
            style: sectionLook
        }

        NotificationPreferenceCard {
            objectName: "varnel.settings.notifications.card.quiet"
            width: parent.width
            rows: notificationSection.quietRows
            verticalPadding: 0
            section: notificationSection
            style: sectionLook
        }

        Column {
            objectName: "varnel.settings.notifications.permission"
            visible: notificationSection.permissionText !== ""
            width: parent.width
            spacing: 8

            Kit.WrappedText {
                objectName: "varnel.settings.notifications.permission.text"
                width: parent.width
                wrapMode: Text.Wrap
                steps: sectionLook.value.noteSteps
                text: notificationSection.permissionText
            }

            Kit.Button {
                objectName: "varnel.settings.notifications.permission.button"
                visible: notificationSection.permissionButton !== ""
                text: notificationSection.permissionButton
                variant: Kit.ButtonStyle.Secondary
                interactive: notificationSection.controlsEnabled
                onPressed: notificationSection.pressPermission()
            }
        }

        Column {
            visible: notificationSection.errorText !== ""
            width: parent.width
            spacing: 8

            Kit.WrappedText {
                objectName: "varnel.settings.notifications.error"
                width: parent.width
                wrapMode: Text.Wrap
                steps: sectionLook.value.errorSteps
                text: notificationSection.errorText
            }

            Kit.Button {
                objectName: "varnel.settings.notifications.reload"
                text: "다시 불러오기"
                variant: Kit.ButtonStyle.Secondary
                interactive: !notificationSection.busy
                onPressed: notificationSection.reload()
            }
        }
    }
}
