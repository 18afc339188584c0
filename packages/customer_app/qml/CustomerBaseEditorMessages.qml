import QtQuick
import varnel.customer_app

// What the chat says in each phase: the opening steps; the invitation with the four examples; the
// customer's description with the customising steps and "멈추기"; the result with what to try next.
Column {
    id: root
    objectName: "customer.base.messages"

    required property CustomerBaseEditorState editor
    readonly property string phase: root.editor.shownPhase
    readonly property bool described: root.editor.description !== null && root.editor.description !== undefined

    spacing: 12

    CustomerBaseEditorSay {
        visible: root.phase === "opening"
        width: root.width
        text: "기본 앱을 여는 중이에요. 10초쯤 걸려요."
    }

    CustomerBaseEditorSay {
        visible: root.phase === "ready"
        width: root.width
        text: "기본 앱이 열렸어요. 오른쪽에서 예약 · 메뉴 · 소개 화면을 직접 눌러 보세요."
    }

    CustomerBaseEditorSay {
        visible: root.phase === "ready"
        width: root.width
        text: "어떤 가게인가요? 한 줄로 알려 주시면 이름 · 메뉴 · 색을 맞춰 바꿔 드려요."
    }

    CustomerText {
        visible: root.phase === "ready"
        text: "이렇게 말해 보세요"
        size: 13
        color: CustomerPalette.dim
    }

    Flow {
        objectName: "customer.base.examples"
        visible: root.phase === "ready"
        width: root.width
        spacing: 8

        Repeater {
            model: root.editor.examples

            CustomerButton {
                required property var modelData
                required property int index
                objectName: "customer.base.example." + index
                height: 32
                label: modelData.label
                active: root.editor.suggestionsEnabled
                onPressed: root.editor.suggest(modelData.sentence)
            }
        }
    }

    CustomerBaseEditorBubble {
        visible: (root.phase === "converting" || root.phase === "converted") && root.described
        width: root.width
        words: root.described ? root.editor.description : ""
    }

    CustomerBaseEditorSay {
        objectName: "customer.base.converting-line"
        visible: root.phase === "converting"
        width: root.width
        text: root.editor.convertingLine
    }

    CustomerBaseEditorSteps {
        visible: root.phase === "opening" || root.phase === "converting"
        width: root.width
        steps: root.editor.steps
    }

    CustomerButton {
        objectName: "customer.base.stop"
        visible: root.phase === "converting"
        height: 32
        quiet: true
        label: "멈추기"
        onPressed: root.editor.stop()
    }

    CustomerBaseEditorConverted {
        visible: root.phase === "converted"
        width: root.width
        editor: root.editor
    }
}
