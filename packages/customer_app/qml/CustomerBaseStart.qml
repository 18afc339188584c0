import QtQuick
import varnel.customer_app

// The page a new app starts from: the base app running in a phone, what it contains, the one start
// button and the three steps that follow. Stateless: `model` (a CustomerBaseStartModel its owner
// fills with the controller, the start action and the preview builder) decides every text.
Flickable {
    id: page

    required property CustomerBaseStartModel model
    readonly property real sideMargin: page.width >= 1000 ? 64 : 24
    readonly property real topMargin: page.width >= 700 ? 64 : 32

    objectName: "customer.base.start"
    contentWidth: page.width
    contentHeight: column.implicitHeight + page.topMargin + page.sideMargin
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        objectName: "customer.base.start.column"
        x: (page.width - column.width) / 2
        y: page.topMargin
        width: Math.min(928, page.width - 2 * page.sideMargin)
        spacing: 24

        Column {
            width: column.width
            spacing: 8

            CustomerText {
                objectName: "customer.base.heading"
                width: parent.width
                text: page.model.heading
                size: page.width >= 600 ? 32 : 26
                weight: 700
                lineHeight: 1.3
            }

            CustomerText {
                objectName: "customer.base.subline"
                width: parent.width
                text: page.model.subline
                size: 15
                color: CustomerPalette.label
            }
        }

        CustomerNotice {
            objectName: "customer.base.notice"
            visible: page.model.errorText !== null && page.model.errorText !== undefined
            width: column.width
            warning: true
            title: "기본 앱을 열지 못했어요"
            message: visible ? page.model.errorText : ""
        }

        CustomerBaseStartCard {
            width: column.width
            model: page.model
        }

        CustomerBaseStartSteps {
            width: column.width
            wide: page.width >= 700
        }
    }
}
