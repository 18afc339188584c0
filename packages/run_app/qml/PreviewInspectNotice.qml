import QtQuick
import varnel.vexa_kit as Kit

// The strip above the preview while inspecting: what to do next, and a button that turns inspection
// off, or after the app restarted, a warning with a button that turns it on again. Off and unavailable
// show nothing here; the preview tab shows the unavailable alert itself.
// `mode` is one of "off", "arming", "on", "unavailable", "reset".
Item {
    id: root

    property string mode: "off"
    property bool hasDraft: false
    property int requestCount: 0
    property int sentCount: 0
    signal turnOff()
    signal reenable()

    readonly property bool reset: root.mode === "reset"
    readonly property bool shown: root.reset || root.mode === "on" || root.mode === "arming"
    readonly property string message: root.reset ? "앱이 다시 시작돼 요소 선택이 꺼졌어요"
        : root.hasDraft ? "요소를 골랐어요 · 요청을 적고 추가하세요"
        : root.requestCount > 0 ? "요청 " + root.requestCount + "개 · 더 고르거나 채팅으로 보내세요"
        : root.sentCount > 0 ? "요청 " + root.sentCount + "개를 채팅에 담았어요 · 채팅에서 확인하고 보내세요"
        : "요소를 눌러 AI에게 보낼 수정 요청을 남겨 보세요"

    implicitWidth: root.shown ? alert.implicitWidth : 0
    implicitHeight: root.shown ? alert.implicitHeight : 0

    Kit.Alert {
        id: alert
        objectName: "varnel.preview.inspect.notice"
        visible: root.shown
        width: root.width
        variant: root.reset ? Kit.AlertStyle.Warning : Kit.AlertStyle.Neutral
        title: root.message
        icon: Component {
            Kit.Icon {
                name: root.reset ? "lucide:triangle-alert" : "lucide:info"
            }
        }
        action: Component {
            Kit.Button {
                objectName: "varnel.preview.inspect.notice.action"
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Xs
                text: root.reset ? "다시 켜기" : "끄기"
                onPressed: root.reset ? root.reenable() : root.turnOff()
            }
        }
    }
}
