import QtQuick
import varnel.vexa_kit as Kit

// The toolbar's inspect button. It works with an attached inspector, and while inspection is
// unavailable only when the app simply had no isolate yet, so the user can try again once it is up.
// `mode` is one of "off", "arming", "on", "unavailable", "reset"; `cause` names the unavailable cause.
Kit.Tooltip {
    id: root
    objectName: "varnel.preview.inspect.toggle.tooltip"

    property string mode: "off"
    property string cause: ""
    property bool attached: false
    signal pressed()

    readonly property bool active: root.mode === "on" || root.mode === "arming"
    readonly property bool enabled_: root.attached && (root.mode !== "unavailable" || root.cause === "noIsolate")

    width: button.width
    height: button.height
    position: "top"
    message: !root.enabled_ ? "디버그 연결이 필요해요" : root.active ? "요소 선택 끄기" : "요소를 눌러 AI에게 수정 요청"

    Kit.Button {
        id: button
        objectName: "varnel.preview.inspect.toggle"
        size: Kit.ButtonStyle.Sm
        shape: Kit.ButtonStyle.Square
        variant: root.active ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
        interactive: root.enabled_
        Accessible.role: Accessible.Button
        Accessible.name: "요소 선택"
        Accessible.checkable: true
        Accessible.checked: root.active
        Accessible.ignored: false
        child: Component {
            Kit.Icon {
                name: "lucide:mouse-pointer-click"
            }
        }
        onPressed: {
            if (root.enabled_)
                root.pressed()
        }
    }
}
