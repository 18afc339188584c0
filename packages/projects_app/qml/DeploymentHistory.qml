import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.projects_app

// The deployment records, newest first. Page mode (`projectMode` off) has the environment filter, a
// header row, an app column and "자세히" on successful rows, and scrolls inside the height it is
// given; project mode has "새 배포" and takes its content's height. A row opens its record.
Item {
    id: root

    property var rows: []
    property bool projectMode: false
    property string filter: "all"
    property bool busy: false
    readonly property bool oneLine: DeploymentDisplay.historyOneLine(root.width)
    readonly property bool stacked: DeploymentDisplay.historyStacked(root.width, Kit.TextScale.factor)
    readonly property real headerHeight: header.height + 12 + (headerRow.visible ? headerRow.height : 0)

    signal filterPicked(string filter)
    signal newDeployment()
    signal open(string path, var id)

    objectName: "deployment.history"
    implicitHeight: root.projectMode ? root.headerHeight + list.implicitHeight : 300

    Item {
        id: header
        width: root.width
        height: root.stacked ? title.implicitHeight + 10 + control.height : Math.max(title.implicitHeight, control.height)

        DeploymentText {
            id: title
            text: "배포 기록"
            size: 16
            weight: root.projectMode ? Font.Bold : Font.DemiBold
            anchors.verticalCenter: root.stacked ? undefined : parent.verticalCenter
        }
        Item {
            id: control
            x: root.stacked ? 0 : header.width - control.width
            y: root.stacked ? title.implicitHeight + 10 : (header.height - control.height) / 2
            width: root.projectMode ? newButton.width : filterRow.implicitWidth
            height: root.projectMode ? newButton.height : filterRow.implicitHeight

            Kit.Filter {
                id: filterRow
                objectName: "deployment.history.filter"
                visible: !root.projectMode
                options: [{ value: "all", label: "전체" }, { value: "production", label: "운영" }, { value: "staging", label: "스테이징" }]
                value: root.filter
                onChanged: (value) => root.filterPicked(value)
            }
            VarnelButton {
                id: newButton
                objectName: "deployment.project.new"
                visible: root.projectMode
                label: "새 배포"
                primary: true
                height: 32
                onPressed: root.newDeployment()
                Component.onCompleted: newButton.pressable = Qt.binding(() => !root.busy)
            }
        }
    }

    DeploymentHistoryRow {
        id: headerRow
        y: header.height + 12
        visible: !root.projectMode
        width: root.width
        headerRow: true
        oneLine: root.oneLine
        entry: ({ version: "버전", app: "앱", environment: "환경", status: "상태", who: "누가 · 언제" })
    }

    Flickable {
        id: scroller
        y: root.headerHeight
        width: root.width
        height: root.projectMode ? list.implicitHeight : Math.max(0, root.height - root.headerHeight)
        contentHeight: list.implicitHeight
        interactive: !root.projectMode
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            width: scroller.width

            DeploymentText {
                objectName: "deployment.history.empty"
                visible: root.rows.length === 0
                width: list.width
                topPadding: 12
                bottomPadding: 12
                text: "확인된 배포 기록이 없어요."
                size: 13
                tone: "muted"
            }
            Repeater {
                model: root.rows
                DeploymentHistoryRow {
                    required property var modelData
                    width: list.width
                    entry: modelData
                    projectMode: root.projectMode
                    oneLine: root.oneLine
                    onOpen: root.open(modelData.path, modelData.id)
                }
            }
        }
    }
}
