import QtQuick
import varnel.vexa_kit as Kit

// The page of `home`: a greeting or the count of things waiting, four key figures, the sessions
// waiting for the user and the most recent apps, or an invitation to add the first app.
Item {
    id: page
    objectName: "renewal.dashboard"

    required property var shell
    readonly property bool empty: shell.projectCount === 0

    Column {
        id: column
        x: 36
        y: page.shell.noticeHeight > 0 ? 24 : 30
        width: page.width - 72
        spacing: 24

        RenewalPageHeader {
            width: column.width
            shell: page.shell
            title: "대시보드"
            subtitle: page.empty ? page.shell.greetingName + "님, 반가워요" : "오늘 확인할 일이 " + page.shell.attentionCount + "건 있어요"

            Kit.Button {
                objectName: "renewal.dashboard.addFolder"
                visible: !page.empty
                text: "폴더 추가"
                variant: Kit.ButtonStyle.Secondary
                onPressed: page.shell.addProject()
            }
            Kit.Button {
                objectName: "renewal.dashboard.newApp"
                visible: !page.empty
                text: "새 앱"
                variant: Kit.ButtonStyle.Primary
                onPressed: page.shell.newApp()
            }
        }

        Row {
            id: kpis
            objectName: "renewal.dashboard.kpis"
            width: column.width
            spacing: 16

            Repeater {
                model: [
                    {label: "실행 중 세션", value: page.shell.runningCount, unit: "개",
                     caption: page.shell.sessionCount > 0 ? "현재 로컬 세션" : "아직 없어요"},
                    {label: "확인 대기", value: page.shell.attentionCount, unit: "건", caption: "작업 보드에서 확인"},
                    {label: "등록된 앱", value: page.shell.projectCount, unit: "개", caption: "이 기기의 프로젝트"},
                    {label: "AI 사용량", value: "—", unit: "", caption: "사용량에서 확인"}
                ]

                Kit.Stat {
                    required property var modelData
                    required property int index
                    objectName: "renewal.kpi." + index
                    width: (kpis.width - 48) / 4
                    label: modelData.label
                    value: modelData.value
                    unit: modelData.unit
                    caption: modelData.caption
                }
            }
        }
    }

    Item {
        id: bodyArea
        x: 36
        y: column.y + column.height + 24
        width: page.width - 72
        height: page.height - y - 30

        RenewalEmptyApps {
            anchors.fill: parent
            visible: page.empty
            shell: page.shell
            emptyKey: "renewal.dashboard.empty"
            description: "내 컴퓨터의 폴더를 추가하거나, 말로 설명해서 새 앱을 만들어요"
        }

        Row {
            visible: !page.empty
            anchors.fill: parent
            spacing: 16

            RenewalListPanel {
                objectName: "renewal.dashboard.attention"
                width: (bodyArea.width - 16) * 3 / 5
                height: bodyArea.height
                shell: page.shell
                title: "내가 확인할 것"
                actionText: "작업 보드"
                onAction: page.shell.go("board")

                Text {
                    visible: page.shell.attentionSessions.length === 0
                    width: parent.width
                    topPadding: 24
                    bottomPadding: 24
                    text: "확인할 작업이 없습니다"
                    color: page.shell.look.muted
                    font.pixelSize: 14
                }
                Repeater {
                    model: page.shell.attentionSessions
                    RenewalSessionRowView {
                        required property var modelData
                        width: parent ? parent.width : 0
                        shell: page.shell
                        session: modelData
                    }
                }
            }
            RenewalListPanel {
                objectName: "renewal.dashboard.recent"
                width: (bodyArea.width - 16) * 2 / 5
                height: bodyArea.height
                shell: page.shell
                title: "최근 앱"
                actionText: "전체"
                onAction: page.shell.go("apps")

                Repeater {
                    model: page.shell.recentProjects
                    Kit.Button {
                        required property var modelData
                        objectName: "renewal.dashboard.recent." + modelData.path
                        text: modelData.name
                        variant: Kit.ButtonStyle.Ghost
                        onPressed: page.shell.selectProject(modelData.path)
                    }
                }
            }
        }
    }
}
