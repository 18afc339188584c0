import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The screen the customer mode shows while no account is signed in and the guest tour is off:
// sign-in by e-mail link, GitHub or Google, or the tour; then the wait for the mail or the browser.
// Everything it shows comes from CustomerLoginModel; the address field's text is the screen's.
Item {
    id: screen
    objectName: "login.screen"

    // The CustomerController.
    required property var controller
    readonly property alias model: loginModel

    CustomerLoginModel {
        id: loginModel
        controller: screen.controller
    }

    Component.onDestruction: loginModel.shown = false

    Flickable {
        id: scroll
        anchors.fill: parent
        anchors.bottomMargin: note.visible ? note.height + 24 : 0
        contentWidth: width
        contentHeight: Math.max(height, card.height + 48)
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        VarnelPanel {
            id: card
            objectName: "login.card"
            width: 440
            x: (scroll.width - width) / 2
            y: Math.max(24, (scroll.height - height) / 2)
            leftPadding: 26
            topPadding: 24
            rightPadding: 26
            bottomPadding: 22
            color: CustomerPalette.card
            radius: 20
            outlined: true

            Column {
                width: 440 - 52
                spacing: 16

                CustomerLogo {}

                Column {
                    width: parent.width
                    spacing: 6

                    CustomerText {
                        objectName: "login.title"
                        width: parent.width
                        size: loginModel.smallTitle ? 20 : 24
                        weight: Font.Bold
                        text: loginModel.title
                    }
                    CustomerText {
                        objectName: "login.subtitle"
                        width: parent.width
                        color: CustomerPalette.label
                        text: loginModel.subtitle
                    }
                }

                // ---- idle and checking ----
                Column {
                    width: parent.width
                    spacing: 12
                    visible: loginModel.content === CustomerLoginModel.Choices

                    Column {
                        width: parent.width
                        spacing: 6
                        CustomerField {
                            objectName: "login.email"
                            width: parent.width
                            label: "이메일"
                            hint: "name@example.com"
                            enabled: loginModel.formEnabled
                            error: loginModel.fieldError
                            initialValue: loginModel.email
                            onChanged: text => loginModel.email = text
                            onSubmitted: loginModel.loginWithEmail()
                        }
                        CustomerText {
                            objectName: "login.email.error"
                            visible: loginModel.fieldError
                            size: 13
                            color: CustomerPalette.errorSoft
                            text: "이메일을 확인하거나 링크를 다시 받아 주세요"
                        }
                    }

                    Loader {
                        width: parent.width
                        active: loginModel.errorShown
                        visible: active
                        sourceComponent: errorBox
                    }

                    CustomerButton {
                        objectName: "login.continue"
                        width: parent.width
                        primary: true
                        label: loginModel.continueText
                        active: loginModel.formEnabled
                        onPressed: loginModel.loginWithEmail()
                    }

                    Row {
                        objectName: "login.checking"
                        visible: loginModel.checking
                        spacing: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        CustomerLoginAsset { name: "spinner"; anchors.verticalCenter: parent.verticalCenter }
                        CustomerText { text: "서버에서 권한을 확인하고 있어요"; size: 13; color: CustomerPalette.label }
                    }

                    Row {
                        width: parent.width
                        spacing: 12
                        Rectangle { width: (parent.width - orText.width - 24) / 2; height: 1; color: CustomerPalette.line; anchors.verticalCenter: parent.verticalCenter }
                        CustomerText { id: orText; text: "또는"; size: 12; color: CustomerPalette.dim }
                        Rectangle { width: (parent.width - orText.width - 24) / 2; height: 1; color: CustomerPalette.line; anchors.verticalCenter: parent.verticalCenter }
                    }

                    CustomerButton {
                        objectName: "login.github"
                        width: parent.width
                        label: "GitHub로 계속"
                        leading: Component { CustomerLoginAsset { name: "github" } }
                        active: loginModel.formEnabled
                        onPressed: loginModel.loginWithGithub()
                    }
                    CustomerButton {
                        objectName: "login.google"
                        width: parent.width
                        label: "Google로 계속"
                        leading: Component { CustomerLoginAsset { name: "google" } }
                        active: loginModel.formEnabled
                        onPressed: loginModel.loginWithGoogle()
                    }
                    CustomerButton {
                        objectName: "login.browse"
                        anchors.horizontalCenter: parent.horizontalCenter
                        quiet: true
                        label: "로그인 없이 둘러보기"
                        active: loginModel.formEnabled
                        onPressed: loginModel.browse()
                    }
                }

                // ---- the mail is on its way ----
                Column {
                    width: parent.width
                    spacing: 12
                    visible: loginModel.content === CustomerLoginModel.EmailSent

                    Loader {
                        width: parent.width
                        active: loginModel.errorShown && loginModel.content === CustomerLoginModel.EmailSent
                        visible: active
                        sourceComponent: errorBox
                    }
                    VarnelPanel {
                        width: parent.width
                        padding: 14
                        color: CustomerPalette.tint
                        radius: 12
                        Row {
                            spacing: 8
                            CustomerLoginAsset { name: "spinner"; anchors.verticalCenter: parent.verticalCenter }
                            CustomerText { text: "링크를 누르면 이 창이 자동으로 넘어가요"; size: 13; color: CustomerPalette.label }
                        }
                    }
                    CustomerButton {
                        objectName: "login.openMail"
                        width: parent.width
                        primary: true
                        label: "메일 앱 열기"
                        leading: Component { CustomerLoginAsset { name: "external-dark" } }
                        onPressed: loginModel.openMail()
                    }
                    CustomerButton {
                        objectName: "login.resend"
                        width: parent.width
                        label: loginModel.resendText
                        active: loginModel.resendEnabled
                        onPressed: loginModel.resend()
                    }
                    CustomerButton {
                        objectName: "login.otherEmail"
                        anchors.horizontalCenter: parent.horizontalCenter
                        quiet: true
                        label: "다른 이메일로"
                        onPressed: loginModel.cancel()
                    }
                }

                // ---- the browser is open ----
                Column {
                    width: parent.width
                    spacing: 12
                    visible: loginModel.content === CustomerLoginModel.Browser

                    Loader {
                        width: parent.width
                        active: loginModel.errorShown && loginModel.content === CustomerLoginModel.Browser
                        visible: active
                        sourceComponent: errorBox
                    }
                    VarnelPanel {
                        width: parent.width
                        padding: 14
                        color: CustomerPalette.tint
                        radius: 12
                        Column {
                            width: 440 - 52 - 28
                            spacing: 10
                            Repeater {
                                model: [
                                    { icon: "done", label: "브라우저 열기", dim: false },
                                    { icon: "current", label: loginModel.waitingStep, dim: false },
                                    { icon: "todo", label: "계정 확인", dim: true }
                                ]
                                delegate: Item {
                                    required property var modelData
                                    width: 440 - 52 - 28
                                    height: 22
                                    CustomerLoginAsset { name: modelData.icon; anchors.verticalCenter: parent.verticalCenter }
                                    CustomerText {
                                        x: 24
                                        anchors.verticalCenter: parent.verticalCenter
                                        size: 13
                                        color: modelData.dim ? CustomerPalette.dim : CustomerPalette.text
                                        text: modelData.label
                                    }
                                    CustomerText {
                                        visible: modelData.dim
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        size: 12
                                        color: CustomerPalette.dim
                                        text: "대기"
                                    }
                                }
                            }
                        }
                    }
                    CustomerButton {
                        objectName: "login.reopen"
                        width: parent.width
                        label: "브라우저 다시 열기"
                        leading: Component { CustomerLoginAsset { name: "external" } }
                        active: loginModel.reopenEnabled
                        onPressed: loginModel.reopen()
                    }
                    CustomerButton {
                        objectName: "login.cancel"
                        quiet: true
                        label: "취소하고 돌아가기"
                        onPressed: loginModel.cancel()
                    }
                }
            }
        }
    }

    CustomerText {
        id: note
        objectName: "login.note"
        visible: loginModel.noteShown
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        size: 12
        color: CustomerPalette.dim
        text: "계속하면 이용약관과 개인정보 처리방침에 동의하게 돼요"
    }

    Component {
        id: errorBox

        // Announced when it appears, so a screen reader tells of a new error.
        Kit.VexaSemantics {
            objectName: "login.error"
            role: "status"
            label: "로그인하지 못했어요. " + loginModel.errorText
            width: parent ? parent.width : 0

            Row {
                width: parent.width
                spacing: 10
                Rectangle {
                    width: 24
                    height: 24
                    radius: 12
                    color: CustomerPalette.error
                    CustomerLoginAsset { name: "error"; anchors.centerIn: parent }
                }
                Column {
                    width: parent.width - 34
                    spacing: 2
                    CustomerText { size: 14; weight: Font.Bold; text: "로그인하지 못했어요" }
                    CustomerText {
                        objectName: "login.error.text"
                        width: parent.width
                        size: 13
                        color: CustomerPalette.label
                        text: loginModel.errorText
                    }
                }
            }
        }
    }
}
