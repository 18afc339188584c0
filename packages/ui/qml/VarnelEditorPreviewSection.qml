import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// "편집기 · 미리보기": when edited code reaches the live preview, and the preview's display switches.
// The two display switches are optional: `keepLastGoodHandler` / `showAgentFilesHandler` are
// functions taking the new value, and a row without one stays disabled with a tooltip saying why.
// Restart-server and defer-composing are not offered by this build: always off and disabled.
VarnelSettingsSection {
    id: root

    signal reflectChanged(bool onSave)

    property bool reflectOnSave: true
    property bool keepLastGood: false
    property var keepLastGoodHandler: null
    property bool showAgentFiles: false
    property var showAgentFilesHandler: null
    property string note: "채팅이나 에이전트가 고친 뒤에도 같은 방식으로 반영돼요."
    property string error

    heading: "편집기 · 미리보기"
    description: "코드를 고친 뒤 미리보기에 반영하는 방식을 정해요."

    VarnelSettingsCard {
        objectName: "varnel.settings.preview.reflect"
        spacing: 12

        VarnelSettingsText {
            width: parent.width
            text: "앱 화면 반영"
            textStyle: root.look.value.cardTitle
        }

        // The two segments never wrap: a narrow card scrolls them sideways.
        Flickable {
            objectName: "varnel.ui.settings.preview.reflect.strip"
            width: parent.width
            height: filter.implicitHeight
            contentWidth: filter.implicitWidth
            contentHeight: filter.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Kit.Filter {
                id: filter
                objectName: "varnel.ui.settings.preview.reflect.filter"
                width: implicitWidth
                options: [{ value: true, label: "저장할 때", showLabel: true },
                          { value: false, label: "직접 누를 때", showLabel: true }]
                value: root.reflectOnSave
                filterEnabled: root.enabled
                onChanged: (value) => root.reflectChanged(value === true)
                // Segment, track and label looks are the section's, handed over from C++.
                Component.onCompleted: root.look.styleFilter(filter)
            }
        }

        VarnelSettingsText {
            objectName: "varnel.settings.preview.reflect.hint"
            width: parent.width
            text: root.note
            textStyle: root.look.value.note
        }
    }

    VarnelSettingsCard {
        objectName: "varnel.ui.settings.preview.switches"
        spacing: 16

        Repeater {
            model: [
                { id: "restart-server", title: "서버 코드는 자동 재시작", description: "재시작 동안 미리보기에 ‘재시작 중’ 표시",
                  value: false, handler: null },
                { id: "keep-last-good", title: "오류가 나면 마지막 정상 화면 유지",
                  description: "미리보기를 오류로 바꾸지 않고 파일과 줄을 알려 줘요", value: root.keepLastGood,
                  handler: root.keepLastGoodHandler },
                { id: "show-agent-files", title: "에이전트가 고치는 파일 표시", description: "저장은 막지 않아요",
                  value: root.showAgentFiles, handler: root.showAgentFilesHandler },
                { id: "defer-composing", title: "한글 입력 중에는 반영 미루기", description: "조합이 끝난 뒤 반영",
                  value: false, handler: null }
            ]

            Kit.Tooltip {
                id: row
                required property var modelData
                readonly property bool offered: typeof modelData.handler === "function"
                objectName: "varnel.ui.settings.preview.tooltip." + modelData.id
                width: parent.width
                position: "top"
                message: row.offered ? "" : "이 실행에서는 사용할 수 없어요"

                Kit.SwitchField {
                    id: field
                    objectName: "varnel.settings.preview." + row.modelData.id
                    width: row.width
                    title: row.modelData.title
                    description: row.modelData.description
                    value: row.modelData.value
                    fieldEnabled: root.enabled && row.offered
                    onChanged: (value) => { if (row.offered) row.modelData.handler(value); }
                    // The kit draws a disabled row's texts in its own disabled look.
                    Component.onCompleted: root.look.styleSwitchField(field.fieldStyle)
                }
            }
        }
    }

    VarnelSettingsText {
        objectName: "varnel.settings.preview.error"
        visible: root.error !== ""
        width: parent.width
        text: root.error
        textStyle: root.look.value.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.error
    }
}
