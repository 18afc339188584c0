import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.settings_app

// The network policy, read only: every default build host by build target and every coding tool's
// hosts with their access, each with its purpose and upload risk; "닫기", the barrier and the dismiss
// key all close it through `close`.
Item {
    id: root

    // A settings_app SandboxSection.
    required property QtObject section

    signal close()

    SandboxPolicyStyle {
        id: policyStyle
        objectName: "varnel.settings.sandbox.policy.style"
    }

    Kit.Dialog {
        id: dialog
        objectName: "varnel.settings.sandbox.policy.dialog"
        open: true
        title: root.section.policyTitle
        dialogStyle: policyStyle.dialogStyle(900)
        onDismiss: root.close()
        actions: [
            VarnelButton {
                objectName: "varnel.settings.sandbox.policy.close"
                height: 40
                label: "닫기"
                onPressed: root.close()
            }
        ]

        Flickable {
            id: scroll
            objectName: "varnel.settings.sandbox.policy.scroll"
            // The panel stops at its own maximum; the body asks for all of it.
            Layout.fillWidth: true
            Layout.preferredWidth: 900
            implicitHeight: Math.round((root.Window.height > 0 ? root.Window.height : 0) * 0.6)
            Layout.preferredHeight: implicitHeight
            contentHeight: contents.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: contents
                objectName: "varnel.settings.sandbox.policy.contents"
                width: scroll.width
                spacing: 24

                SandboxSubsection {
                    width: parent.width
                    title: "빌드 호스트"
                    description: "앱을 빌드할 때 접속하는 호스트입니다. 멀티에이전트는 이 호스트를 기본으로 열지 않고, 작업에서 「빌드 네트워크 허용」을 켤 때만 엽니다."
                }

                Repeater {
                    model: root.section.policyGroups

                    SandboxPolicyCard {
                        required property var modelData
                        width: contents.width
                        card: modelData
                        policyLook: policyStyle
                    }
                }

                SandboxSubsection {
                    width: parent.width
                    title: "멀티에이전트 · CLI 별 허용 호스트"
                    description: "멀티에이전트의 CLI 는 모델을 부르는 호스트만 기본으로 엽니다. 위의 빌드 호스트는 작업에서 「빌드 네트워크 허용」을, 로그인 호스트는 「로그인 호스트 허용」을 켤 때만 열립니다. 업로드가 가능한 호스트는 기본으로 막습니다."
                }

                Repeater {
                    model: root.section.agentCards

                    SandboxPolicyCard {
                        required property var modelData
                        width: contents.width
                        card: modelData
                        policyLook: policyStyle
                    }
                }

                Kit.Alert {
                    objectName: "varnel.settings.sandbox.policy.blocked_notice"
                    width: contents.width
                    variant: Kit.AlertStyle.Info
                    title: "막힌 호스트는 실행 결과에서 알려 드립니다"
                    description: "목록 밖의 호스트로 가는 요청은 프록시가 막습니다. 멀티에이전트 화면의 「정책 프록시가 막은 호스트」에 이유와 함께 표시합니다. 80 · 443 이 아닌 포트, IP 주소로 직접 가는 요청, 사설 · 루프백 주소로 풀리는 이름은 목록에 넣어도 막힙니다."
                }
            }
        }
    }
}
