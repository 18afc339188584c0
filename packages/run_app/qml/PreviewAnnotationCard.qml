import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.run_app

// The request for the widget just picked: what it is and where it was made, the ancestors it can be
// retargeted to, and the request text with its intent. The button or Ctrl+Enter anywhere in the card
// adds it, never while the text is blank.
Rectangle {
    id: root
    objectName: "varnel.preview.inspect.card"

    // The pick as the controller gives it (selectionData) and the chips shown for it.
    required property var selection
    property var path: []
    signal changeTarget(string valueId)
    signal cancel()
    signal add(string request, string intent)
    // { sourcePath, line, column }
    signal openSource(var location)

    // "change" or "question"; a new pick gets a new card, so this starts over with it.
    property string intent: "change"
    readonly property string request: requestArea.text
    // The pick's texts; a card whose draft was just cleared reads empty ones until it goes.
    readonly property string widgetType: root.selection.widgetType || ""
    readonly property string pickedText: root.selection.text || ""
    readonly property string sizeText: root.selection.size || ""
    readonly property string substitutedFrom: root.selection.substitutedFrom || ""
    readonly property bool located: !!root.selection.hasLocation
    readonly property bool canAdd: root.request.trim().length > 0

    function submit() {
        if (root.canAdd)
            root.add(root.request, root.intent)
    }

    implicitHeight: column.implicitHeight + 2 * look.value.padding
    radius: look.value.radius
    color: look.value.cardFill
    border.width: look.value.borderWidth
    border.color: look.value.border

    PreviewAnnotationStyle {
        id: look
    }

    PreviewSubmitKeys {
        scope: root
        onSubmit: root.submit()
    }

    Column {
        id: column
        x: look.value.padding
        y: look.value.padding
        width: root.width - 2 * look.value.padding
        spacing: look.value.gap

        RowLayout {
            width: column.width
            spacing: look.value.gap

            Rectangle {
                objectName: "varnel.preview.inspect.card.kind"
                Layout.alignment: Qt.AlignTop
                Layout.maximumWidth: column.width / 2
                implicitWidth: kind.implicitWidth + 2 * look.value.chipPaddingX
                implicitHeight: kind.implicitHeight + 2 * look.value.chipPaddingY
                radius: look.value.chipRadius
                color: look.value.chipFill

                PreviewMonoText {
                    id: kind
                    x: look.value.chipPaddingX
                    y: look.value.chipPaddingY
                    width: parent.width - 2 * look.value.chipPaddingX
                    steps: ["labelSmall", "onSurface"]
                    text: root.widgetType
                }
            }

            Kit.WrappedText {
                objectName: "varnel.preview.inspect.card.text"
                Layout.fillWidth: true
                visible: root.pickedText.length > 0
                steps: ["bodySmall", "semiBold", "onSurface"]
                text: "\"" + root.pickedText + "\""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            Item {
                Layout.fillWidth: true
                visible: root.pickedText.length === 0
            }

            PreviewMonoText {
                objectName: "varnel.preview.inspect.card.size"
                Layout.alignment: Qt.AlignTop
                visible: root.sizeText.length > 0
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.sizeText
            }
        }

        Rectangle {
            objectName: "varnel.preview.inspect.card.substituted"
            visible: root.substitutedFrom.length > 0
            width: column.width
            height: visible ? substitutedRow.implicitHeight + 2 * look.value.gap : 0
            radius: look.value.chipRadius
            color: look.value.warningFill

            Row {
                id: substitutedRow
                x: look.value.gap
                y: look.value.gap
                spacing: look.value.gap

                Kit.Icon {
                    name: "lucide:triangle-alert"
                    size: look.value.iconSize
                    color: look.value.warningIcon
                }

                Kit.WrappedText {
                    objectName: "varnel.preview.inspect.card.substitutedText"
                    width: column.width - 3 * look.value.gap - look.value.iconSize
                    steps: ["bodySmall"]
                    color: look.value.onWarningFill
                    wrapMode: Text.Wrap
                    text: "내 코드가 아닌 위젯(" + root.substitutedFrom + ")을 눌렀어요. 가장 가까운 내 코드 위젯인 "
                          + root.widgetType + "에 요청을 보낼게요."
                }
            }
        }

        RowLayout {
            objectName: "varnel.preview.inspect.card.location"
            visible: root.located
            width: column.width
            spacing: look.value.gap

            Kit.Icon {
                name: "lucide:file-code"
                size: look.value.iconSize
                color: look.value.mutedIcon
            }

            PreviewMonoText {
                objectName: "varnel.preview.inspect.card.locationText"
                Layout.fillWidth: true
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.selection.location || ""
            }

            Kit.Button {
                objectName: "varnel.preview.inspect.card.open"
                size: Kit.ButtonStyle.Xs
                variant: Kit.ButtonStyle.Ghost
                text: "코드 열기"
                onPressed: root.openSource({ sourcePath: root.selection.sourcePath, line: root.selection.line,
                                             column: root.selection.column })
            }
        }

        PreviewPathChips {
            width: column.width
            path: root.path
            selectedValueId: root.selection.valueId || ""
            frameworkName: root.substitutedFrom
            onSelect: (valueId) => root.changeTarget(valueId)
        }

        Kit.TextArea {
            id: requestArea
            objectName: "varnel.preview.inspect.card.request"
            width: column.width
            maxLength: 2000
            lines: 3
            placeholder: root.intent === "question" ? "무엇이 궁금한가요?" : "무엇을 바꿀까요?"
        }

        Item {
            width: column.width
            height: Math.max(selector.height, actions.height)

            PreviewIntentSelector {
                id: selector
                anchors.verticalCenter: parent.verticalCenter
                intent: root.intent
                onChosen: (name) => root.intent = name
            }

            Row {
                id: actions
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: look.value.gap

                Kit.Button {
                    objectName: "varnel.preview.inspect.card.cancel"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Ghost
                    text: "취소"
                    onPressed: root.cancel()
                }

                Kit.Button {
                    objectName: "varnel.preview.inspect.card.add"
                    size: Kit.ButtonStyle.Sm
                    variant: Kit.ButtonStyle.Primary
                    text: "추가  Ctrl+Enter"
                    interactive: root.canAdd
                    onPressed: root.submit()
                }
            }
        }

        Row {
            spacing: look.value.gap

            Kit.Icon {
                name: "lucide:info"
                size: look.value.iconSize
                color: look.value.mutedIcon
            }

            Kit.WrappedText {
                objectName: "varnel.preview.inspect.card.note"
                width: column.width - look.value.iconSize - look.value.gap
                steps: ["labelSmall", "onSurfaceVariant"]
                wrapMode: Text.Wrap
                text: "경로의 이름을 눌러 대상을 바꿀 수 있어요 · 파일/줄과 함께 전달돼요"
            }
        }
    }
}
