import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// The project page's header: the icon (back to the list), the name with its status tag and the
// repository line on the left; 미리보기, 코드 열기 and 배포 on the right. One row from 850 wide.
Item {
    id: root

    required property RenewalProjectDetailModel model
    readonly property bool oneRow: root.model.headerInOneRow(root.width)

    implicitHeight: root.oneRow ? Math.max(identity.height, actions.height) : identity.height + 16 + actions.height

    Row {
        id: identity
        spacing: 14

        Kit.Tooltip {
            message: "앱 목록"
            position: "bottom"
            width: 48
            height: 48

            Item {
                objectName: "renewal.project.back"
                width: 48
                height: 48
                Accessible.role: Accessible.Button
                Accessible.name: "앱 목록"

                RenewalProjectIcon {
                    anchors.centerIn: parent
                    root: root.model.path
                    radius: 6
                    fallback: Component {
                        Kit.Avatar {
                            name: root.model.initial
                            size: Kit.AvatarStyle.Sm
                        }
                    }
                }
                TapHandler {
                    onTapped: root.model.back()
                }
            }
        }

        Column {
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter

            Row {
                spacing: 10

                RenewalText {
                    objectName: "renewal.project.detail.name"
                    text: root.model.name
                    size: 24
                    weight: Font.Bold
                }
                RenewalTag {
                    objectName: "renewal.project.detail.status"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.model.statusText
                    color: root.model.statusColor
                }
            }
            Text {
                objectName: "renewal.project.detail.repository"
                text: root.model.repositoryLine
                textFormat: Text.PlainText
                font.family: root.model.monoFamily
                font.pixelSize: 12
                color: RenewalLook.muted
            }
        }
    }

    Row {
        id: actions
        x: root.oneRow ? root.width - actions.width : 0
        y: root.oneRow ? (root.height - actions.height) / 2 : identity.height + 16
        spacing: 16

        Repeater {
            model: [
                { key: ".preview", label: "미리보기", primary: false },
                { key: ".open", label: "코드 열기", primary: false },
                { key: ".deploy", label: "배포", primary: true }
            ]

            delegate: Loader {
                id: action
                required property var modelData
                sourceComponent: RenewalButton {
                    objectName: "renewal.project.detail" + action.modelData.key
                    label: action.modelData.label
                    primary: action.modelData.primary
                    onPressed: {
                        if (action.modelData.key === ".preview")
                            root.model.preview()
                        else if (action.modelData.key === ".open")
                            root.model.openCode()
                        else
                            root.model.deploy()
                    }
                }
                onLoaded: action.item.pressable = Qt.binding(() => !root.model.missing)
            }
        }
    }
}
