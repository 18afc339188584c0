import QtQuick
import varnel.ui

// "샌드박스": the read-only list of hosts agents may reach, one card per group, and the button that
// opens the full policy.
VarnelSettingsSection {
    id: root

    signal showPolicy()

    // [{ id, label, hosts: [{ host, reason }] }] in display order.
    property var groups: []
    property int hostCount: 0

    heading: "샌드박스"
    description: "에이전트는 정책 프록시를 거쳐 허용된 호스트에만 접속해요. 아래는 주요 경로예요."

    Repeater {
        model: root.groups

        VarnelSettingsCard {
            required property var modelData
            objectName: "varnel.settings.sandbox.group." + modelData.id
            topPadding: 16
            bottomPadding: 10

            VarnelSettingsText {
                objectName: "varnel.ui.settings.sandbox.groupLabel"
                width: parent.width
                bottomPadding: 8
                text: modelData.label
                textStyle: root.look.value.cardTitle
            }

            Repeater {
                model: modelData.hosts || []

                VarnelSandboxHostRow {
                    required property var modelData
                    host: modelData.host
                    reason: modelData.reason
                }
            }
        }
    }

    Item {
        width: parent.width
        height: policyButton.height

        VarnelButton {
            id: policyButton
            objectName: "varnel.settings.sandbox.show_policy"
            height: 32
            quiet: true
            label: "전체 " + root.hostCount + "개 호스트 · 읽기 전용"
            onPressed: root.showPolicy()
        }
    }

    VarnelSettingsText {
        objectName: "varnel.settings.sandbox.blocked_notice"
        width: parent.width
        text: "목록 밖 요청의 차단 사유는 실행 결과에서 확인할 수 있어요."
        textStyle: root.look.value.note
    }
}
