import QtQuick
import varnel.customer_app

// The text side of the start page's card: what the base app is, what it holds, and the start button.
Column {
    id: about

    required property CustomerBaseStartModel model

    spacing: 16

    CustomerText {
        width: about.width
        text: "기본 가게 앱"
        size: 24
        weight: 700
    }

    CustomerText {
        width: about.width
        text: "예약, 메뉴, 소개, 문의 화면이 갖춰진 앱이에요. 시작하면 바로 열리고, 말로 내 가게에 맞게 바꿔요."
        size: 15
        color: CustomerPalette.label
    }

    Column {
        width: about.width
        spacing: 8

        Repeater {
            model: [
                { label: "예약", description: "날짜와 시간 고르기" },
                { label: "메뉴", description: "가격표" },
                { label: "소개", description: "위치와 영업시간" },
                { label: "문의", description: "전화 · 카카오톡" }
            ]

            Row {
                id: row
                required property var modelData
                objectName: "customer.base.contents." + row.modelData.label
                spacing: 8

                CustomerText {
                    width: 40
                    text: row.modelData.label
                    weight: 600
                }

                CustomerText {
                    text: row.modelData.description
                    color: CustomerPalette.label
                }
            }
        }
    }

    Flow {
        width: about.width
        spacing: 12

        CustomerButton {
            objectName: "customer.base.start-button"
            label: "이 앱으로 시작"
            primary: true
            active: about.model.canStart
            leading: Component { CustomerBaseStartIcon {} }
            onPressed: about.model.start()
        }

        CustomerText {
            height: 40
            verticalAlignment: Text.AlignVCenter
            text: "샘플 데이터로 채워져 있어요"
            size: 13
            color: CustomerPalette.label
        }
    }
}
