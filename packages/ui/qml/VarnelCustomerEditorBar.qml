import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui

// The customer chat editor's 48 px top bar: the app switcher, the status and read-only badges, the
// mode switch between two flexible spaces, and the code, history and publish actions. It keeps
// nothing but its switcher's menu; below 1100 wide (1300 with large text) it folds labels into icons.
Item {
    id: root

    property string appName
    property string currentAppId
    // One map per app: id, name, in display order.
    property var apps: []
    // A VarnelCustomerEditorBarStyle mode.
    property int mode: VarnelCustomerEditorBarStyle.Chat
    property string statusLabel
    property bool readOnly: false
    property bool codeAvailable: false
    property real historyCount: 0
    // Optional callbacks (functions); without one its control is left out, the switcher disabled.
    property var selectAppHandler: null
    property var openCodeHandler: null
    property var toggleHistoryHandler: null
    property var publishHandler: null

    signal modeChosen(int mode)

    readonly property var fold: barLook.layout(root.width, Kit.TextScale.factor)
    readonly property var segmentList: barLook.segments(root.codeAvailable)

    implicitHeight: 48

    VarnelCustomerEditorBarStyle {
        id: barLook
    }

    Rectangle {
        objectName: "varnel.customer.editor.rule"
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: barLook.value.rule
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.fold.padding
        anchors.rightMargin: root.fold.padding
        spacing: 8

        VarnelCustomerEditorAppSwitcher {
            id: switcher
            objectName: "varnel.customer.editor.switcher"
            Layout.preferredWidth: Math.min(switcher.implicitWidth, root.fold.switcherMaxWidth)
            appName: root.appName
            currentAppId: root.currentAppId
            apps: root.apps
            selectHandler: root.selectAppHandler
            compact: root.fold.compact
        }

        VarnelCustomerEditorBadge {
            objectName: "varnel.customer.editor.status"
            visible: !root.fold.compact
            text: root.statusLabel
        }

        VarnelCustomerEditorBadge {
            objectName: "varnel.customer.editor.read_only"
            visible: root.readOnly && !root.fold.compact
            text: "읽기 전용"
        }

        Item {
            Layout.fillWidth: true
        }

        Kit.Filter {
            id: modes
            objectName: "varnel.customer.editor.modes"
            options: root.segmentList.map(segment => ({ value: segment.value, label: segment.label,
                                                         showLabel: !root.fold.iconSegments,
                                                         icon: root.fold.iconSegments ? segmentIcon : undefined }))
            value: barLook.selectedValue(root.mode, root.codeAvailable)
            onChanged: (value) => root.modeChosen(value)
            Component.onCompleted: barLook.styleFilter(modes)
        }

        Item {
            Layout.fillWidth: true
        }

        VarnelCustomerEditorAction {
            visible: typeof root.openCodeHandler === "function" && !root.fold.compact
            key: "varnel.customer.editor.code"
            label: "코드 보기"
            icon: "lucide:code-xml"
            onPressed: root.openCodeHandler()
        }

        VarnelCustomerEditorAction {
            visible: typeof root.toggleHistoryHandler === "function"
            key: "editor.history.toggle"
            label: barLook.historyLabel(root.historyCount)
            icon: "lucide:history"
            compact: root.fold.compact
            onPressed: root.toggleHistoryHandler()
        }

        VarnelCustomerEditorAction {
            visible: typeof root.publishHandler === "function"
            key: "varnel.customer.editor.publish"
            label: "업데이트 내보내기"
            icon: "lucide:globe"
            primary: true
            compact: root.fold.compact
            onPressed: root.publishHandler()
        }
    }

    // A segment's icon under a tooltip with its label. The filter hands its options on without
    // extra fields, so the icon finds its segment from the option it is drawn in.
    Component {
        id: segmentIcon

        Item {
            id: box
            readonly property var option: {
                for (let item = box.parent; item; item = item.parent)
                    if (item.modelData !== undefined)
                        return item.modelData
                return null
            }
            readonly property var segment: box.option ? root.segmentList.find(s => s.value === box.option.value) : null
            implicitWidth: 16
            implicitHeight: 16

            Kit.Tooltip {
                anchors.fill: parent
                position: "top"
                message: box.segment ? box.segment.label : ""

                Kit.Icon {
                    objectName: box.segment ? "varnel.customer.editor.mode_icon." + box.segment.value : ""
                    anchors.centerIn: parent
                    name: box.segment ? box.segment.icon : ""
                    size: 16
                }
            }
        }
    }
}
