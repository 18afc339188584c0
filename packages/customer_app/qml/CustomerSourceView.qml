import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The read-only source view of one revision of an app: the notice with "이 부분 고쳐 줘" above the
// files' tree and the open file on a read-only code surface. `service` is a CustomerServerService
// (customerSourceService in C++) or the CustomerController whose client it is. `ask`, a function, is
// given the composer line for the selected lines ("<path>의 <first>–<last>번째 줄을 고쳐 주세요.\n");
// `asked(path, first, last)` tells the same as numbers. The editors key the view by
// "<project id>:<revision id>", so another revision gets a fresh one.
Item {
    id: root

    signal asked(string path, int first, int last)

    property var service
    property string projectId
    property string revisionId
    property var ask: null
    readonly property alias state: viewState

    CustomerSourceViewState {
        id: viewState
        objectName: "source.state"
        service: root.service
        projectId: root.projectId
        revisionId: root.revisionId
        surfaceSlot: pane.surfaceSlot
        onAsked: (path, first, last) => root.asked(path, first, last)
        onLineRequested: (line) => { if (typeof root.ask === "function") root.ask(line) }
    }

    VarnelAlert {
        id: header
        objectName: "source.header"
        x: 20
        y: 12
        width: root.width - 40
        tone: VarnelAlertStyle.Info
        title: "코드는 보기만 할 수 있어요"
        message: "바꾸고 싶은 줄을 고른 뒤 ‘이 부분 고쳐 줘’를 누르면 고치기 대화로 옮겨 가요."
        action: Component {
            VarnelButton {
                objectName: "source.ask"
                height: 32
                label: "이 부분 고쳐 줘"
                onPressed: viewState.ask()
                Component.onCompleted: pressable = Qt.binding(() => viewState.hasSelection)
            }
        }
    }

    Item {
        id: body
        objectName: "source.body"
        y: header.y + header.height + 12
        width: root.width
        height: Math.max(0, root.height - body.y)

        Column {
            objectName: "source.failure"
            visible: viewState.body === "failed"
            anchors.centerIn: parent
            spacing: 12

            CustomerText {
                anchors.horizontalCenter: parent.horizontalCenter
                color: CustomerPalette.label
                text: "코드를 불러오지 못했어요."
            }

            CustomerButton {
                objectName: "source.retry"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 40
                label: "다시 시도"
                onPressed: viewState.load()
            }
        }

        Kit.Loading {
            objectName: "source.loading"
            visible: viewState.body === "loading"
            anchors.centerIn: parent
        }

        CustomerText {
            objectName: "source.empty"
            visible: viewState.body === "empty"
            anchors.centerIn: parent
            color: CustomerPalette.label
            text: "표시할 소스 파일이 없어요."
        }

        CustomerSourceViewFiles {
            id: filePanel
            visible: viewState.body === "files"
            width: Math.min(body.width * 0.4, 260)
            height: body.height
            viewState: viewState
        }

        CustomerSourceViewPane {
            id: pane
            visible: viewState.body === "files" && viewState.currentPath !== undefined
            x: filePanel.width
            width: body.width - filePanel.width
            height: body.height
            viewState: viewState
        }
    }
}
