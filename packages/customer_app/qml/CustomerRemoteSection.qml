import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The full-stack apps: the heading with the create button, the read-only notice, one row per app
// with its state line and buttons, or the empty card. Nothing until the list is known.
Column {
    id: root
    objectName: "customer.remote.section"

    required property var model
    required property var workspace
    property bool divided: false
    readonly property bool shown: root.model.available === true

    spacing: 16
    visible: root.shown
    height: root.shown ? implicitHeight : 0

    Kit.Divider {
        visible: root.divided
        width: root.width
    }

    Row {
        width: root.width
        spacing: 12

        Column {
            width: parent.width - (create.visible ? create.width + 12 : 0)
            spacing: 4

            CustomerText { width: parent.width; text: "풀스택 앱"; size: 17; weight: 700 }
            CustomerText {
                width: parent.width
                text: "회원 가입 · 데이터 저장까지 되는 앱이에요. 말로 만들고 고치며 바로 확인해요."
                size: 13
                color: CustomerPalette.label
            }
        }

        CustomerButton {
            id: create
            objectName: "customer.remote.create"
            visible: !root.model.refused
            label: "풀스택 앱 만들기"
            primary: true
            onPressed: root.workspace.createFromList()
        }
    }

    CustomerNotice {
        objectName: "customer.remote.readonly"
        visible: root.model.readOnly
        width: root.width
        title: "지금은 풀스택 앱을 쓸 수 없어요"
        message: "만든 앱은 그대로 남아 있어요. 지금은 앱을 보고 지울 수만 있어요."
    }

    Repeater {
        model: root.model.rows

        Rectangle {
            id: row
            required property var modelData
            objectName: "customer.remote.project." + row.modelData.id
            width: root.width
            height: rowContent.implicitHeight + 28
            radius: 14
            color: CustomerPalette.tint

            Row {
                id: rowContent
                x: 16
                y: 14
                width: row.width - 32
                spacing: 8

                Column {
                    width: rowContent.width - buttons.width - 8
                    spacing: 4
                    anchors.verticalCenter: parent.verticalCenter

                    CustomerText { width: parent.width; text: row.modelData.name; size: 15; weight: 600 }
                    CustomerText {
                        objectName: "customer.remote.project." + row.modelData.id + ".state"
                        width: parent.width
                        visible: row.modelData.stateLine.length > 0
                        text: row.modelData.stateLine
                        size: 13
                        color: CustomerPalette.label
                    }
                }

                Row {
                    id: buttons
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter

                    CustomerButton {
                        objectName: "customer.remote.stop." + row.modelData.id
                        visible: row.modelData.stop
                        label: "멈추기"
                        active: !root.model.busy
                        onPressed: root.workspace.stopTurn()
                    }

                    CustomerButton {
                        objectName: "customer.remote.delete." + row.modelData.id
                        label: "지우기"
                        active: !root.model.busy
                        onPressed: root.workspace.askDelete(row.modelData.id)
                    }

                    CustomerButton {
                        objectName: "customer.remote.open." + row.modelData.id
                        visible: row.modelData.open
                        label: "열기"
                        primary: true
                        onPressed: root.workspace.openApp(row.modelData.id)
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "customer.remote.empty"
        visible: root.model.rows.length === 0
        width: root.width
        height: emptyColumn.implicitHeight + 40
        radius: 14
        color: CustomerPalette.tint

        Column {
            id: emptyColumn
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 4

            CustomerText { width: parent.width; text: "아직 풀스택 앱이 없어요"; size: 15; weight: 600 }
            CustomerText {
                width: parent.width
                text: "이름만 정하면 기본 앱을 만들어 드려요. 그다음부터 말로 고치면 돼요."
                size: 13
                color: CustomerPalette.label
            }
        }
    }
}
