import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.customer_app

// The editors' top bar, keyed "editor.appbar" in both forms: the application's editor bar for a
// named app, else a 48-high bar of the status, the mode filter, the history toggle and "공유", which
// folds below 500 wide or with large text. Actions that are null are left out.
Item {
    id: root
    objectName: "editor.appbar"

    property string status
    property bool canEdit: false
    property bool previewOnly: false
    property int revisionCount: 0
    property bool codeOpen: false
    // Undefined or "" for the plain bar.
    property string appName
    property string projectId
    // [{id, name}]
    property var projects: []
    // Functions, or null.
    property var previewOnlyAction: null
    property var toggleHistoryAction: null
    property var shareAction: null
    property var openCodeAction: null
    property var switchProjectAction: null

    readonly property bool named: root.appName.length > 0
    readonly property bool compact: CustomerEditorRules.toolbarCompact(root.width, Kit.TextScale.factor)
    readonly property string mode: root.codeOpen ? "code" : root.previewOnly ? "preview" : "chat"

    implicitHeight: 48

    function choose(value) {
        if (value === "code") {
            if (typeof root.openCodeAction === "function")
                root.openCodeAction()
        } else if (typeof root.previewOnlyAction === "function") {
            root.previewOnlyAction(value === "preview")
        }
    }

    // One form at a time, so that the two never both carry the bar's keys.
    Loader {
        anchors.fill: parent
        active: root.named
        sourceComponent: Component {
            VarnelCustomerEditorBar {
                objectName: "editor.appbar.bar"
                appName: root.appName
                currentAppId: root.projectId
                apps: root.projects
                mode: root.codeOpen ? VarnelCustomerEditorBarStyle.Code
                    : root.previewOnly ? VarnelCustomerEditorBarStyle.Preview : VarnelCustomerEditorBarStyle.Chat
                statusLabel: root.status
                readOnly: root.codeOpen
                codeAvailable: typeof root.openCodeAction === "function"
                historyCount: root.revisionCount
                selectAppHandler: root.switchProjectAction
                openCodeHandler: root.openCodeAction
                toggleHistoryHandler: root.toggleHistoryAction
                publishHandler: root.shareAction
                onModeChosen: (mode) => root.choose(mode === VarnelCustomerEditorBarStyle.Code ? "code"
                                                  : mode === VarnelCustomerEditorBarStyle.Preview ? "preview" : "chat")
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: !root.named
        sourceComponent: Component {
            Item {
                objectName: "editor.appbar.plain"

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: CustomerPalette.rule
                }

                RowLayout {
                    id: bar
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: 8

                    Rectangle {
                        id: statusBadge
                        objectName: "editor.status"
                        visible: !root.compact
                        Layout.preferredWidth: statusText.implicitWidth + 20
                        Layout.preferredHeight: 24
                        radius: 12
                        color: root.canEdit ? CustomerPalette.accentFill : CustomerPalette.rule

                        CustomerText {
                            id: statusText
                            anchors.centerIn: parent
                            text: root.status
                            lineHeight: 1
                            size: 12
                            weight: 600
                            wrapMode: Text.NoWrap
                            color: root.canEdit ? CustomerPalette.accentText : CustomerPalette.label
                        }
                    }

                    Rectangle {
                        id: readOnlyBadge
                        objectName: "editor.read-only"
                        visible: root.codeOpen && !root.compact && root.width >= 600
                        Layout.preferredWidth: readOnlyText.implicitWidth + 16
                        Layout.preferredHeight: 20
                        radius: 10
                        color: CustomerPalette.rule

                        CustomerText {
                            id: readOnlyText
                            anchors.centerIn: parent
                            text: "읽기 전용"
                            lineHeight: 1
                            size: 11
                            wrapMode: Text.NoWrap
                            color: CustomerPalette.label
                        }
                    }

                    Item {
                        visible: !root.compact
                        Layout.fillWidth: true
                    }

                    Flickable {
                        id: filterBox
                        objectName: "editor.appbar.filter"
                        Layout.fillWidth: root.compact
                        Layout.preferredWidth: filter.implicitWidth
                        Layout.preferredHeight: filter.implicitHeight
                        contentWidth: filter.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: root.compact && contentWidth > width
                        clip: root.compact

                        Kit.Filter {
                            id: filter
                            options: [{ value: "chat", label: "대화" }]
                                     .concat(typeof root.openCodeAction === "function" ? [{ value: "code", label: "코드" }] : [])
                                     .concat([{ value: "preview", label: "미리보기" }])
                            value: root.mode
                            onChanged: (value) => root.choose(value)
                        }
                    }

                    Item {
                        visible: !root.compact
                        Layout.fillWidth: true
                    }

                    Row {
                        id: tail
                        spacing: 8

                        Kit.Tooltip {
                            visible: typeof root.toggleHistoryAction === "function"
                            width: visible ? historyButton.width : 0
                            height: historyButton.height
                            position: "top"
                            message: root.compact ? CustomerEditorRules.historyLabel(root.revisionCount) : ""

                            CustomerButton {
                                id: historyButton
                                objectName: "editor.history.toggle"
                                height: 32
                                quiet: true
                                label: root.compact ? "" : CustomerEditorRules.historyLabel(root.revisionCount)
                                leading: root.compact ? historyIcon : null
                                Accessible.name: CustomerEditorRules.historyLabel(root.revisionCount)
                                onPressed: root.toggleHistoryAction()
                            }
                        }

                        Kit.Tooltip {
                            visible: typeof root.shareAction === "function"
                            width: visible ? shareButton.width : 0
                            height: shareButton.height
                            position: "top"
                            message: "공유"

                            CustomerButton {
                                id: shareButton
                                objectName: "editor.export"
                                height: 32
                                primary: true
                                label: "공유"
                                leading: Component { Kit.Icon { name: "lucide:link"; size: 14 } }
                                onPressed: root.shareAction()
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: historyIcon
        Kit.Icon {
            name: "lucide:history"
            size: 14
        }
    }
}
