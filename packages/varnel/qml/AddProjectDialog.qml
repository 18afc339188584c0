import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.settings_app as Settings

// Adding a project: open a folder, clone a repository or create a folder, or hand over to building
// an app by chat. The model does the work and says when it has an outcome; the route then closes
// with true and the presenter reads the outcome from the model. 닫기, 취소, the title row's x, Escape
// and the route going close it without one; the model stops a running clone when it is closed.
Kit.Dialog {
    id: dialog
    objectName: "varnel.projects.add_dialog"

    // AddProjectDialogModel.
    property QtObject model
    // "folder", "clone" or "create": the tab shown.
    property string method: "folder"

    readonly property bool busy: dialog.model ? dialog.model.busy : false
    readonly property bool cloned: dialog.model ? dialog.model.clonedPath.length > 0 : false
    readonly property bool cloning: dialog.model ? dialog.model.cloning : false

    function close() {
        const route = Kit.DialogOverlayHandler.routeOf(dialog)
        if (route)
            route.close(undefined)
    }

    readonly property Connections finishing: Connections {
        target: dialog.model
        function onFinished() {
            const route = Kit.DialogOverlayHandler.routeOf(dialog)
            if (route)
                route.close(true)
        }
    }

    // The folder tab's pick button takes the keyboard once the tab has been drawn, each time it is
    // shown; the dialog's own first frame counts.
    readonly property Kit.FocusNode pickFocus: Kit.FocusNode {
        objectName: "varnel.projects.folder.pick"
    }
    readonly property Connections nextFrame: Connections {
        target: dialog.Window.window
        enabled: false
        function onFrameSwapped() {
            dialog.nextFrame.enabled = false
            if (dialog.method === "folder" && dialog.pickFocus.target)
                dialog.pickFocus.requestFocus()
        }
    }
    onMethodChanged: dialog.nextFrame.enabled = dialog.method === "folder"
    Component.onCompleted: dialog.nextFrame.enabled = dialog.method === "folder"

    open: true
    title: "앱 추가"
    trailing: dialog.method === "folder" ? null : dialog.closeButton

    // The folder tab has its own 닫기 at the bottom; the other tabs close from the title row.
    readonly property Kit.Button closeButton: Kit.Button {
        objectName: "varnel.projects.add_dialog.close"
        size: Kit.ButtonStyle.Sm
        variant: Kit.ButtonStyle.Ghost
        Accessible.name: "닫기"
        child: Component { Kit.Icon { name: "lucide:x"; size: 16 } }
        onPressed: dialog.close()
    }

    Flickable {
        id: scroll
        objectName: "varnel.projects.add_dialog.scroll"
        Layout.fillWidth: true
        Layout.preferredWidth: dialog.method === "folder" ? 600 : 560
        // At most three quarters of the window's height; the rest scrolls.
        Layout.preferredHeight: Math.min(content.implicitHeight,
                                         Math.round((dialog.Window.height > 0 ? dialog.Window.height : 0) * 0.75))
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            objectName: "varnel.projects.add_dialog.content"
            width: scroll.width
            spacing: 12

            Flow {
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: [
                        { key: "browse", method: "folder", label: "폴더 열기" },
                        { key: "clone", method: "clone", label: "URL 에서 복제" },
                        { key: "create", method: "create", label: "새로 만들기" }
                    ]
                    delegate: Kit.Button {
                        required property var modelData
                        objectName: "varnel.projects.add_dialog." + modelData.key
                        text: modelData.label
                        size: Kit.ButtonStyle.Sm
                        variant: dialog.method === modelData.method ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                        interactive: !dialog.busy
                        onPressed: if (!dialog.busy) dialog.method = modelData.method
                    }
                }
            }

            // Folder tab.
            ColumnLayout {
                objectName: "varnel.projects.add_dialog.folder"
                visible: dialog.method === "folder"
                Layout.fillWidth: true
                spacing: 8

                Kit.Button {
                    objectName: "varnel.projects.add_dialog.folder.pick"
                    Layout.fillWidth: true
                    text: "폴더 찾아보기"
                    variant: Kit.ButtonStyle.Primary
                    size: Kit.ButtonStyle.Lg
                    interactive: !dialog.busy
                    focusNode: dialog.pickFocus
                    onPressed: dialog.model.browse()
                }
                Kit.WrappedText {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: "로컬 프로젝트, Git 저장소, 또는 저장소가 여러 개 든 폴더"
                }
                Kit.WrappedText {
                    objectName: "varnel.projects.add_dialog.folder.parent"
                    Layout.fillWidth: true
                    wrapMode: Text.WrapAnywhere
                    steps: ["bodySmall", "mono"]
                    text: dialog.model ? dialog.model.defaultParent : ""
                }
                Kit.Alert {
                    objectName: "varnel.projects.add_dialog.folder.error"
                    visible: dialog.model && dialog.model.folderError.length > 0
                    Layout.fillWidth: true
                    variant: Kit.AlertStyle.Destructive
                    title: "폴더를 열지 못했어요"
                    description: dialog.model ? dialog.model.folderError : ""
                }
                Kit.WrappedText {
                    steps: ["labelSmall", "semiBold", "onSurfaceVariant"]
                    text: "최근 폴더"
                }
                Kit.WrappedText {
                    objectName: "varnel.projects.add_dialog.folder.no_recent"
                    visible: dialog.model && dialog.model.recentProjects.length === 0
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    steps: ["bodySmall", "onSurfaceVariant"]
                    text: "아직 연 폴더가 없어요. 폴더를 찾아서 열어 보세요."
                }
                Repeater {
                    model: dialog.model ? dialog.model.recentProjects : []
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Kit.WrappedText {
                                Layout.fillWidth: true
                                steps: ["bodyMedium", "semiBold"]
                                text: modelData.name
                            }
                            Kit.Tooltip {
                                objectName: "varnel.projects.add_dialog.folder.path." + modelData.path
                                Layout.fillWidth: true
                                message: modelData.path
                                position: "top"
                                Kit.WrappedText {
                                    width: parent ? parent.width : implicitWidth
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                    steps: ["bodySmall", "mono", "onSurfaceVariant"]
                                    text: modelData.shortPath
                                }
                            }
                        }
                        Kit.Button {
                            objectName: "varnel.projects.add_dialog.folder.open." + modelData.path
                            text: "열기"
                            size: Kit.ButtonStyle.Sm
                            variant: Kit.ButtonStyle.Outline
                            interactive: !dialog.busy
                            onPressed: dialog.model.openRecent(modelData.path)
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Item { Layout.fillWidth: true }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.folder.close"
                        text: "닫기"
                        variant: Kit.ButtonStyle.Ghost
                        onPressed: dialog.close()
                    }
                }
            }

            // Clone tab: the form, then the trust question once the clone is on disk.
            ColumnLayout {
                objectName: "varnel.projects.add_dialog.clone.form"
                visible: dialog.method === "clone" && !dialog.cloned
                Layout.fillWidth: true
                spacing: 8

                Kit.TextField {
                    objectName: "varnel.projects.add_dialog.clone.url"
                    Layout.fillWidth: true
                    label: "저장소 URL"
                    hintText: "https://github.com/owner/app.git"
                    value: dialog.model ? dialog.model.cloneAddress : ""
                    enabled: !dialog.cloning
                    errorText: dialog.model ? dialog.model.cloneUrlError : ""
                    // Read once, when the field is made: the tab the dialog opened on.
                    autofocus: dialog.method === "clone"
                    onChanged: text => dialog.model.editAddress(text)
                    onSubmitted: dialog.model.clone()
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Kit.TextField {
                        objectName: "varnel.projects.add_dialog.clone.destination"
                        Layout.fillWidth: true
                        label: "저장 위치"
                        hintText: "~/Projects/저장소-이름"
                        value: dialog.model ? dialog.model.cloneDestination : ""
                        enabled: !dialog.cloning
                        onChanged: text => dialog.model.editDestination(text)
                        onSubmitted: dialog.model.clone()
                    }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.clone.change_destination"
                        Layout.alignment: Qt.AlignBottom
                        text: "변경…"
                        variant: Kit.ButtonStyle.Outline
                        interactive: !dialog.busy
                        onPressed: dialog.model.changeCloneParent()
                    }
                }
                // What git is doing, while it runs.
                ColumnLayout {
                    objectName: "varnel.projects.add_dialog.clone.progress_box"
                    visible: dialog.cloning
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Kit.WrappedText {
                            objectName: "varnel.projects.add_dialog.clone.progress_label"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            steps: ["bodySmall", "semiBold"]
                            text: dialog.model ? dialog.model.progressLabel : ""
                        }
                        Kit.WrappedText {
                            objectName: "varnel.projects.add_dialog.clone.progress_counts"
                            visible: text.length > 0
                            steps: ["bodySmall", "mono", "onSurfaceVariant"]
                            text: dialog.model ? dialog.model.progressCounts : ""
                        }
                    }
                    Kit.Progress {
                        objectName: "varnel.projects.add_dialog.clone.progress"
                        Layout.fillWidth: true
                        label: "복제 진행"
                        value: dialog.model ? dialog.model.progressValue : undefined
                    }
                    Kit.WrappedText {
                        objectName: "varnel.projects.add_dialog.clone.progress_note"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        steps: ["bodySmall", "onSurfaceVariant"]
                        text: "대화상자를 닫으면 복제도 멈춰요"
                    }
                }
                Kit.Alert {
                    objectName: "varnel.projects.add_dialog.clone.problem"
                    visible: dialog.model && dialog.model.problemTab === "clone"
                    Layout.fillWidth: true
                    variant: Kit.AlertStyle.Destructive
                    title: dialog.model ? dialog.model.problemHeading : ""
                    description: dialog.model && dialog.model.problemDetail.length > 0 ? dialog.model.problemDetail
                                                                                       : "주소와 접근 권한을 확인해 주세요"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.clone.close"
                        visible: !dialog.cloning
                        text: "취소"
                        variant: Kit.ButtonStyle.Ghost
                        onPressed: dialog.close()
                    }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.clone.cancel"
                        visible: dialog.cloning
                        text: "복제 취소"
                        variant: Kit.ButtonStyle.Outline
                        onPressed: dialog.model.cancelClone()
                    }
                    Kit.Button {
                        readonly property bool retry: !dialog.cloning && dialog.model !== null
                                                      && dialog.model.problemTab === "clone"
                        objectName: "varnel.projects.add_dialog.clone.submit"
                        text: dialog.cloning ? "복제하는 중…" : (retry ? "다시 시도" : "복제하고 열기")
                        leading: retry ? retryIcon : null
                        variant: Kit.ButtonStyle.Primary
                        interactive: !dialog.busy
                        onPressed: if (!dialog.busy) dialog.model.clone()
                    }
                    Component {
                        id: retryIcon
                        Kit.Icon { name: "lucide:refresh-cw"; size: 16 }
                    }
                }
            }
            ColumnLayout {
                objectName: "varnel.projects.add_dialog.clone.done"
                visible: dialog.method === "clone" && dialog.cloned
                Layout.fillWidth: true
                spacing: 8

                AddProjectMethodHeader {
                    objectName: "varnel.projects.add_dialog.clone.done.header"
                    Layout.fillWidth: true
                    icon: "lucide:circle-check"
                    title: "복제를 마쳤어요"
                    description: "이 저장소를 신뢰할지 정하면 프로젝트로 열어요"
                }
                Settings.WorkspaceTrustCard {
                    Layout.fillWidth: true
                    path: dialog.model ? dialog.model.clonedPath : ""
                    remoteUrl: dialog.model ? dialog.model.clonedUrl : ""
                    trustLabel: "신뢰하고 계속"
                    onTrust: dialog.model.answerTrust(true)
                    onRestrict: dialog.model.answerTrust(false)
                    // The folder stays on disk, unregistered.
                    onCancel: dialog.close()
                }
            }

            // Create tab.
            ColumnLayout {
                objectName: "varnel.projects.add_dialog.create.form"
                visible: dialog.method === "create"
                Layout.fillWidth: true
                spacing: 8

                Kit.TextField {
                    objectName: "varnel.projects.add_dialog.create.name"
                    Layout.fillWidth: true
                    label: "이름"
                    hintText: "my_app"
                    value: dialog.model ? dialog.model.createName : ""
                    autofocus: dialog.method === "create"
                    onChanged: text => dialog.model.editName(text)
                    onSubmitted: dialog.model.create()
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Kit.TextField {
                        objectName: "varnel.projects.add_dialog.create.location"
                        Layout.fillWidth: true
                        label: "위치"
                        value: dialog.model ? dialog.model.createLocation : ""
                        onChanged: text => dialog.model.editLocation(text)
                        onSubmitted: dialog.model.create()
                    }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.create.change_location"
                        Layout.alignment: Qt.AlignBottom
                        text: "변경…"
                        variant: Kit.ButtonStyle.Outline
                        interactive: !dialog.busy
                        onPressed: dialog.model.changeCreateLocation()
                    }
                }
                Kit.Checkbox {
                    objectName: "varnel.projects.add_dialog.create.git_init"
                    label: "git 저장소로 초기화"
                    value: dialog.model ? dialog.model.initGit : true
                    hasHandler: !dialog.busy
                    onChanged: requested => dialog.model.setInitGit(requested === true)
                }
                Kit.Alert {
                    objectName: "varnel.projects.add_dialog.create.problem"
                    visible: dialog.model && dialog.model.problemTab === "create"
                    Layout.fillWidth: true
                    variant: Kit.AlertStyle.Destructive
                    title: dialog.model ? dialog.model.problemTitle : ""
                    description: dialog.model ? dialog.model.problemDetail : ""
                }
                Kit.Alert {
                    Layout.fillWidth: true
                    variant: Kit.AlertStyle.Info
                    title: "말로 만들고 싶다면"
                    description: "빈 폴더 대신 '새 앱 만들기'에서 원하는 화면까지 만들어 드려요"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.create.chat"
                        text: "말로 만들기"
                        variant: Kit.ButtonStyle.Outline
                        interactive: !dialog.busy
                        onPressed: dialog.model.buildWithChat()
                    }
                    Item { Layout.fillWidth: true }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.create.cancel"
                        text: "취소"
                        variant: Kit.ButtonStyle.Ghost
                        interactive: !dialog.busy
                        onPressed: dialog.close()
                    }
                    Kit.Button {
                        objectName: "varnel.projects.add_dialog.create.submit"
                        text: dialog.busy ? "만드는 중…" : "만들고 열기"
                        variant: Kit.ButtonStyle.Primary
                        interactive: !dialog.busy
                        onPressed: dialog.model.create()
                    }
                }
            }
        }
    }
}
