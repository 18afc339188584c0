import QtQuick
import varnel.ui
import varnel.customer_app

// The customer accounts tab: the customers with their shared apps, and what an administrator sees
// of them.
Column {
    id: root

    required property QtObject model

    spacing: 16

    Flickable {
        width: root.width
        height: list.implicitHeight
        contentWidth: list.width
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        clip: true

        Column {
            id: list
            width: Math.max(root.width, 900)

            CustomerText {
                objectName: "ide.members.customers.empty"
                visible: root.model.customerRows.length === 0
                color: CustomerPalette.dim
                text: "연결된 고객 계정이 없어요."
            }

            Repeater {
                model: root.model.customerRows
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "ide.members.customerRow." + modelData.userId
                    width: list.width
                    height: 56
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 16
                        CustomerText { width: 320; elide: Text.ElideRight; maximumLineCount: 1; text: row.modelData.name }
                        CustomerText { color: CustomerPalette.dim; text: row.modelData.apps }
                    }
                    VarnelButton {
                        objectName: "ide.members.customer." + row.modelData.userId
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: 32
                        label: "공유 앱 보기"
                        onPressed: root.model.showApps(row.modelData.userId)
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: CustomerPalette.line
                    }
                }
            }
        }
    }

    VarnelAlert {
        objectName: "ide.members.customers.note"
        width: root.width
        tone: VarnelAlertStyle.Info
        title: "고객 계정은 작업 공간에 공유한 앱만 확인할 수 있어요"
        message: "요금제와 결제 정보는 고객 본인이 관리해요. 고객의 개인 앱은 표시하지 않아요."
    }
}
