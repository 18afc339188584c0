import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The publishing dialog's main body: the public address, the documents to include with their
// checkboxes, the warning that anyone may read the bundle, the error, and the buttons.
Column {
    id: root

    required property KnowledgePublicationToolsModel model
    required property var look

    spacing: 16

    Column {
        width: root.width
        spacing: 8

        RenewalText {
            text: "공개 주소"
            weight: Font.DemiBold
        }
        Kit.TextField {
            objectName: "knowledge.publish.url"
            width: root.width
            readOnly: true
            controller: root.model.addressController
            hintText: "게시하면 공개 주소가 생성돼요"
            prefix: Component { RenewalAsset { name: "knowledge/publish-globe"; size: 16 } }
        }
    }

    Column {
        width: root.width
        spacing: 8

        RenewalText {
            text: "포함할 문서"
            weight: Font.DemiBold
        }
        Rectangle {
            objectName: "knowledge.publish.documents"
            width: root.width
            height: rows.height + 24
            radius: 12
            color: RenewalLook.tile
            border.color: RenewalLook.border

            Column {
                id: rows
                x: 12
                y: 12
                width: root.width - 24
                spacing: 10

                Repeater {
                    model: root.model.documents

                    Row {
                        id: row
                        required property var modelData
                        spacing: 10

                        Item {
                            width: box.implicitWidth
                            height: box.implicitHeight
                            anchors.verticalCenter: parent.verticalCenter

                            Kit.Checkbox {
                                id: box
                                objectName: "knowledge.publish.select." + row.modelData.id
                                value: row.modelData.selected
                                interactive: !root.model.busy
                                Accessible.name: row.modelData.title
                                onChanged: (requested) => root.model.select(row.modelData.id, requested)
                            }
                            RenewalAsset {
                                anchors.centerIn: parent
                                visible: row.modelData.selected
                                name: "knowledge/publish-check"
                                size: 8
                                enabled: false
                            }
                        }
                        RenewalText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, Math.max(0, rows.width - box.implicitWidth - (internal.visible ? internal.implicitWidth : 0) - 20))
                            text: row.modelData.title
                        }
                        RenewalTag {
                            id: internal
                            objectName: "knowledge.publish.internal." + row.modelData.id
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.internal
                            text: "내부 전용 권장"
                            color: root.look.internal
                        }
                    }
                }
            }
        }
    }

    VarnelAlert {
        objectName: "knowledge.publish.warning"
        width: root.width
        tone: VarnelAlertStyle.Warning
        title: "인터넷에서 누구나 볼 수 있어요"
        message: "키·토큰·연락처의 알려진 패턴을 가려요. 검토본에 남은 개인정보도 확인해 주세요."
    }

    RenewalText {
        objectName: "knowledge.publish.error"
        width: root.width
        visible: root.model.error.length > 0
        maxLines: null
        color: root.look.error
        text: root.model.error
    }

    Flow {
        objectName: "knowledge.publish.actions"
        width: root.width
        layoutDirection: Qt.RightToLeft
        spacing: 8

        Kit.Button {
            objectName: "knowledge.publish.confirm"
            text: root.model.confirmLabel
            variant: Kit.ButtonStyle.Primary
            interactive: root.model.confirmEnabled
            onPressed: root.model.confirm()
        }
        Kit.Button {
            objectName: "knowledge.publish.cancel"
            text: "취소"
            variant: Kit.ButtonStyle.Secondary
            interactive: !root.model.busy
            onPressed: root.model.close()
        }
        Kit.Button {
            objectName: "knowledge.publish.revoke"
            visible: root.model.canRevoke
            text: "비공개로 전환"
            variant: Kit.ButtonStyle.Ghost
            onPressed: root.model.askRevoke()
        }
    }
}
