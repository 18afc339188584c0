import QtQuick
import varnel.customer_app

// One app's view: the refusal with the way back, the loading or unavailable status, the editor of the
// selected app (made anew for each app) or the create page. The controller polls only while it is up.
Item {
    id: root

    required property var model
    required property var workspace
    property string initialName

    readonly property string state_: root.model.pageState

    Component.onCompleted: root.model.show()
    Component.onDestruction: root.model.hide()
    onModelChanged: root.model.show()

    CustomerRemoteStatus {
        objectName: "customer.remote.refused"
        anchors.fill: parent
        visible: root.state_ === "refused"
        notice: root.model.refusedNotice || ({})
        backAction: () => root.workspace.back()
    }

    CustomerRemoteStatus {
        objectName: "customer.remote.page.loading"
        anchors.fill: parent
        visible: root.state_ === "loading"
        notice: ({ title: "불러오는 중이에요", message: "", working: true })
    }

    CustomerRemoteStatus {
        objectName: "customer.remote.unavailable"
        anchors.fill: parent
        visible: root.state_ === "unavailable"
        notice: ({ title: "지금은 풀스택 앱을 쓸 수 없어요", message: "잠시 후 다시 확인해 주세요. 만든 앱은 그대로 남아 있어요." })
    }

    // Keyed by the selected app: another app gets a fresh editor.
    Repeater {
        model: root.state_ === "editor" ? [root.model.selectedId] : []

        CustomerRemoteEditor {
            required property string modelData
            width: root.width
            height: root.height
            appId: modelData
            model: root.model
            workspace: root.workspace
        }
    }

    // Kept for the view's life, so what the person typed outlives any rebuild.
    CustomerRemoteCreate {
        anchors.fill: parent
        visible: root.state_ === "create"
        model: root.model
        workspace: root.workspace
        initialName: root.initialName
    }
}
