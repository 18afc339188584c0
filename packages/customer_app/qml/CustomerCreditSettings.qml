import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The extra AI credit panel of the billing page; its rules live in CustomerCreditSettingsModel, which
// lives as long as the panel.
CustomerPanel {
    id: panel
    objectName: "customer.credits"

    required property QtObject controller
    readonly property CustomerCreditSettingsModel model: CustomerCreditSettingsModel {
        controller: panel.controller
        view: panel
    }

    leftPadding: 24
    rightPadding: 24
    topPadding: 24
    bottomPadding: 24
    color: CustomerPalette.card
    radius: 16
    outlined: true

    Column {
        id: column
        width: panel.width - panel.leftPadding - panel.rightPadding
        spacing: 10

        CustomerText {
            objectName: "customer.credits.title"
            width: parent.width
            size: 20
            weight: Font.Bold
            text: "추가 AI 크레딧"
        }
        CustomerText {
            objectName: "customer.credits.explanation"
            width: parent.width
            color: CustomerPalette.dim
            text: panel.model.explanation
        }

        CustomerText {
            objectName: "customer.credits.waiting"
            visible: panel.model.phase === "waiting"
            width: parent.width
            color: CustomerPalette.label
            text: "크레딧 상태를 확인하고 있어요."
        }
        CustomerText {
            objectName: "customer.credits.failed"
            visible: panel.model.phase === "failed"
            width: parent.width
            color: CustomerPalette.label
            text: "크레딧 연결 상태를 확인해 주세요."
        }
        CustomerButton {
            objectName: "customer.credits.retry"
            visible: panel.model.phase === "failed"
            label: "다시 확인"
            onPressed: panel.model.refresh()
        }

        Column {
            objectName: "customer.credits.status"
            visible: panel.model.phase === "status"
            width: parent.width
            spacing: 6

            CustomerText {
                objectName: "customer.credits.balance"
                width: parent.width
                size: 16
                weight: Font.Bold
                text: panel.model.balanceLine
            }
            CustomerText {
                objectName: "customer.credits.recharge"
                visible: (panel.model.rechargeLine ?? null) !== null
                width: parent.width
                text: panel.model.rechargeLine ?? ""
            }
            CustomerText {
                objectName: "customer.credits.noOffer"
                visible: (panel.model.noOfferLine ?? null) !== null
                width: parent.width
                color: CustomerPalette.dim
                text: panel.model.noOfferLine ?? ""
            }
            Repeater {
                model: panel.model.offerLines
                CustomerText {
                    required property string modelData
                    required property int index
                    objectName: "customer.credits.offer." + index
                    width: column.width
                    text: modelData
                }
            }
            CustomerText {
                objectName: "customer.credits.perRun"
                visible: (panel.model.perRunLine ?? null) !== null
                width: parent.width
                text: panel.model.perRunLine ?? ""
            }
            CustomerText {
                objectName: "customer.credits.validity"
                width: parent.width
                color: CustomerPalette.dim
                text: panel.model.validityLine
            }
            CustomerText {
                objectName: "customer.credits.warning"
                visible: panel.model.warning
                width: parent.width
                color: CustomerPalette.warning
                text: "충전 한도 또는 결제 상태 확인이 필요해요."
            }

            Flow {
                objectName: "customer.credits.buttons"
                width: parent.width
                spacing: 8
                topPadding: 6

                Repeater {
                    model: panel.model.buttons
                    CustomerButton {
                        required property var modelData
                        objectName: "customer.credits." + modelData.key
                        label: modelData.label
                        active: modelData.enabled
                        onPressed: panel.model.press(modelData.key)
                    }
                }
            }

            Column {
                objectName: "customer.credits.consentBlock"
                visible: panel.model.consentShown
                width: parent.width
                spacing: 10
                topPadding: 8

                Kit.Checkbox {
                    objectName: "customer.credits.consent"
                    width: parent.width
                    value: panel.model.consent
                    label: panel.model.consentText
                    interactive: !panel.model.busy
                    onChanged: requested => panel.model.consent = requested === true
                }
                CustomerButton {
                    objectName: "customer.credits.turnOn"
                    primary: true
                    label: "동의하고 자동 충전 켜기"
                    active: panel.model.turnOnEnabled
                    onPressed: panel.model.turnOn()
                }
            }
        }

        CustomerText {
            objectName: "customer.credits.notice"
            visible: (panel.model.notice ?? null) !== null
            width: parent.width
            color: CustomerPalette.dim
            text: panel.model.notice ?? ""
        }
    }
}
