import QtQuick
import varnel.customer_app

// The remote-app area's view over its CustomerRemoteWorkspace: the app view, or the list in its
// compact form (the section alone) or its full form (by what is known of the list).
Item {
    id: area

    required property var workspace
    readonly property var model: area.workspace.model
    readonly property var loadingNotice: ({ title: "불러오는 중이에요", message: "", working: true })
    readonly property var unavailableNotice: ({
        title: "지금은 풀스택 앱을 쓸 수 없어요",
        message: "잠시 후 다시 확인해 주세요. 만든 앱은 그대로 남아 있어요."
    })

    implicitHeight: shown.item ? shown.item.implicitHeight : 0

    Loader {
        id: shown
        width: area.width
        height: area.workspace.viewInForce === "app" || !area.workspace.compact ? area.height : (item ? item.implicitHeight : 0)
        sourceComponent: area.workspace.viewInForce === "app"
            ? (area.workspace.areaUsable ? appView : unusableView)
            : (area.workspace.compact ? compactList : fullList)
    }

    Component {
        id: appView

        CustomerRemoteAppView {
            model: area.model
            workspace: area.workspace
            initialName: area.workspace.initialName
        }
    }

    Component {
        id: unusableView

        Item {
            CustomerNotice {
                objectName: "customer.remote.unusable"
                x: 24
                y: 24
                width: parent.width - 48
                title: area.unavailableNotice.title
                message: area.unavailableNotice.message
            }
        }
    }

    Component {
        id: compactList

        Item {
            implicitHeight: area.workspace.listState === "section" ? section.height : 0
            visible: area.workspace.listState === "section"

            CustomerRemoteSection {
                id: section
                width: parent.width
                model: area.model
                workspace: area.workspace
                divided: true
            }
        }
    }

    Component {
        id: fullList

        Item {
            CustomerRemoteStatus {
                objectName: "customer.remote.loading"
                anchors.fill: parent
                visible: area.workspace.listState === "loading"
                notice: area.loadingNotice
            }

            CustomerRemoteStatus {
                objectName: "customer.remote.load_failed"
                anchors.fill: parent
                visible: area.workspace.listState === "failed"
                notice: ({ title: "앱 목록을 불러오지 못했어요", message: "인터넷 연결을 확인하고 다시 시도해 주세요." })
                retryAction: () => area.model.load()
            }

            CustomerRemoteStatus {
                objectName: "customer.remote.unavailable"
                anchors.fill: parent
                visible: area.workspace.listState === "unavailable"
                notice: area.unavailableNotice
            }

            Flickable {
                objectName: "customer.remote.list"
                anchors.fill: parent
                visible: area.workspace.listState === "section"
                contentWidth: width
                contentHeight: listSection.implicitHeight + 48
                clip: true

                CustomerRemoteSection {
                    id: listSection
                    x: 24
                    y: 24
                    width: parent.width - 48
                    model: area.model
                    workspace: area.workspace
                    divided: false
                }
            }
        }
    }
}
