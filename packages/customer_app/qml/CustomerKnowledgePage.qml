import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// One app's knowledge documents: the header, the load notice, the documents panel and the side
// column (beside it from 900 wide), over the page's own toast layer. See CustomerKnowledgePageModel.
Item {
    id: page
    objectName: "knowledge." + page.projectId

    required property string projectId
    required property string projectName
    // The account's CustomerController, for its service.
    required property var controller
    readonly property alias model: pageModel
    readonly property bool wide: page.width >= 900

    CustomerKnowledgePageModel {
        id: pageModel
        projectId: page.projectId
        controller: page.controller
        onToast: (tone, title, message) => {
            toastTone = tone === "success" ? VarnelAlertStyle.Success : VarnelAlertStyle.Danger
            toastTitle = title
            toastMessage = message
            scroll.showToast()
        }
        property int toastTone
        property string toastTitle
        property string toastMessage
    }

    Component {
        id: toastCard
        VarnelToast {
            property Kit.ToastHandle handle
            objectName: "knowledge.toast"
            onClose: handle.close()
            // Taken once: every toast keeps the texts it was shown with.
            Component.onCompleted: {
                tone = pageModel.toastTone
                title = pageModel.toastTitle
                message = pageModel.toastMessage
            }
        }
    }

    Kit.ToastLayer {
        id: toasts
        anchors.fill: parent
        maxStacked: 3
        toastMaxWidth: 420

        Flickable {
            id: scroll
            anchors.fill: parent
            // Attached inside the layer, so the page's own layer shows it.
            function showToast() { Kit.ToastLayer.showToast(toastCard) }
            contentWidth: width
            contentHeight: body.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: body
                x: 24
                y: 24
                width: scroll.width - 48
                spacing: 16
                Component.onCompleted: pageModel.view = page

                Item {
                    width: body.width
                    height: Math.max(heading.implicitHeight, buttons.implicitHeight)

                    Column {
                        id: heading
                        spacing: 4
                        CustomerText { size: 15; weight: 500; lineHeight: 1.4; color: CustomerPalette.label; text: page.projectName }
                        CustomerText { size: 20; weight: Font.Bold; lineHeight: 1.4; text: "지식" }
                    }

                    Row {
                        id: buttons
                        anchors.right: parent.right
                        spacing: 8
                        CustomerButton {
                            objectName: "knowledge.reorganise"
                            label: "다시 정리"
                            active: pageModel.loaded
                            onPressed: pageModel.startReorganise()
                        }
                        CustomerButton {
                            objectName: "knowledge.publish"
                            primary: true
                            label: "게시"
                            active: pageModel.loaded
                            onPressed: pageModel.startPublish()
                        }
                    }
                }

                VarnelAlert {
                    objectName: "knowledge.load-error"
                    visible: pageModel.errorText.length > 0
                    width: body.width
                    tone: VarnelAlertStyle.Danger
                    title: "문서를 불러오지 못했어요"
                    message: pageModel.errorText
                    action: Component {
                        CustomerButton {
                            objectName: "knowledge.retry"
                            label: "다시 시도"
                            active: !pageModel.loading
                            onPressed: pageModel.startLoad()
                        }
                    }
                }

                Grid {
                    id: columns
                    width: body.width
                    columns: page.wide ? 2 : 1
                    spacing: 16

                    CustomerKnowledgeDocuments {
                        objectName: "knowledge.documents"
                        width: page.wide ? columns.width - 380 - 16 : columns.width
                        minimumHeight: page.wide ? Math.max(0, page.height - 177) : 0
                        model: pageModel
                    }

                    CustomerKnowledgeSide {
                        objectName: "knowledge.side"
                        width: page.wide ? 380 : columns.width
                        model: pageModel
                    }
                }
            }
        }
    }
}
