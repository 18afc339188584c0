import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.run_app

// The requests collected under the preview until they go to the chat, are copied or are thrown
// away. While any of them may point at a moved widget, nothing is sent or copied: the list offers a
// re-check first.
Rectangle {
    id: root
    objectName: "varnel.preview.inspect.list"

    // The controller's annotations (annotationData), numbered 1..n.
    property var annotations: []
    // The number under the pointer, or undefined.
    property var hoveredNumber: undefined
    signal hover(var number)
    signal remove(int number)
    signal clear()
    signal send()
    signal copy()
    signal recheck()

    readonly property bool staleAny: root.annotations.some((annotation) => annotation.stale)

    // The row under the pointer, reported once the pointer's events have settled, so crossing from a
    // row onto its remove button, or from one row to the next, reports only where it ends up.
    property var pointerNumber: undefined
    property var reportedNumber: undefined
    function pointerAt(number, inside) {
        if (inside)
            root.pointerNumber = number
        else if (root.pointerNumber === number)
            root.pointerNumber = undefined
        Qt.callLater(root.reportPointer)
    }
    function reportPointer() {
        if (root.pointerNumber === root.reportedNumber)
            return
        root.reportedNumber = root.pointerNumber
        root.hover(root.pointerNumber)
    }

    implicitHeight: column.implicitHeight + 2 * look.value.padding
    radius: look.value.radius
    color: look.value.cardFill
    border.width: look.value.borderWidth
    border.color: look.value.border

    PreviewAnnotationStyle {
        id: look
    }

    component Chip: Rectangle {
        id: chip
        property string label
        property bool mono: false
        property color fill: look.value.chipFill
        property color ink: look.value.mutedIcon
        implicitWidth: (chip.mono ? monoLabel.implicitWidth : boldLabel.implicitWidth) + 2 * look.value.chipPaddingX
        implicitHeight: (chip.mono ? monoLabel.implicitHeight : boldLabel.implicitHeight) + 2 * look.value.chipPaddingY
        width: implicitWidth
        height: implicitHeight
        radius: look.value.chipRadius
        color: chip.fill

        PreviewMonoText {
            id: monoLabel
            visible: chip.mono
            x: look.value.chipPaddingX
            y: look.value.chipPaddingY
            steps: ["labelSmall", "onSurface"]
            text: chip.label
        }

        Kit.WrappedText {
            id: boldLabel
            visible: !chip.mono
            x: look.value.chipPaddingX
            y: look.value.chipPaddingY
            steps: ["labelSmall", "semiBold"]
            color: chip.ink
            text: chip.label
        }
    }

    component AnnotationRow: Rectangle {
        id: row
        required property var annotation
        property bool hovered: false
        readonly property var selection: row.annotation.selection

        objectName: "varnel.preview.inspect.row." + row.annotation.number
        implicitHeight: content.implicitHeight + 2 * look.value.rowPadding
        color: row.hovered ? look.value.hoverFill : look.value.cardFill

        // The remove button takes the pointer's hover for itself, so the row counts it in.
        readonly property bool pointerIn: rowHover.hovered || trash.hovered
        onPointerInChanged: root.pointerAt(row.annotation.number, row.pointerIn)

        HoverHandler {
            id: rowHover
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: look.value.borderWidth
            color: look.value.border
        }

        RowLayout {
            id: content
            x: 0
            y: look.value.rowPadding
            width: row.width
            spacing: look.value.rowGap

            Rectangle {
                objectName: "varnel.preview.inspect.row.disc"
                Layout.alignment: Qt.AlignTop
                implicitWidth: look.value.discSize
                implicitHeight: look.value.discSize
                radius: look.value.discSize / 2
                color: look.value.disc

                Kit.WrappedText {
                    anchors.centerIn: parent
                    steps: ["labelSmall", "semiBold"]
                    color: look.value.onDisc
                    text: row.annotation.number
                }
            }

            Column {
                Layout.fillWidth: true
                spacing: look.value.rowColumnGap

                Flow {
                    width: parent.width
                    spacing: look.value.rowWrapGap

                    Chip {
                        mono: true
                        label: row.selection.widgetType
                    }

                    Kit.WrappedText {
                        visible: row.selection.text.length > 0
                        width: Math.min(implicitWidth, parent.width)
                        elide: Text.ElideRight
                        steps: ["bodySmall", "semiBold", "onSurface"]
                        text: "\"" + row.selection.text + "\""
                    }
                }

                Kit.WrappedText {
                    objectName: "varnel.preview.inspect.row.request"
                    width: parent.width
                    wrapMode: Text.Wrap
                    steps: ["bodySmall", "onSurface"]
                    text: row.annotation.request
                }

                Flow {
                    width: parent.width
                    spacing: look.value.rowWrapGap

                    PreviewMonoText {
                        objectName: "varnel.preview.inspect.row.file"
                        visible: row.selection.hasLocation
                        steps: ["labelSmall", "onSurfaceVariant"]
                        text: row.selection.fileLine
                    }

                    Chip {
                        label: row.annotation.intentLabel
                        fill: look.value.intentFill
                        ink: look.value.onIntentFill
                    }

                    Chip {
                        objectName: "varnel.preview.inspect.row.stale"
                        visible: row.annotation.stale
                        label: "위치 확인 필요"
                        fill: look.value.warningFill
                        ink: look.value.onWarningFill
                    }
                }
            }

            Kit.Tooltip {
                Layout.alignment: Qt.AlignTop
                implicitWidth: trash.width
                implicitHeight: trash.height
                position: "top"
                message: "이 요청 지우기"

                Kit.Button {
                    id: trash
                    objectName: "varnel.preview.inspect.row.remove." + row.annotation.number
                    size: Kit.ButtonStyle.Xs
                    shape: Kit.ButtonStyle.Square
                    variant: Kit.ButtonStyle.Ghost
                    Accessible.name: "이 요청 지우기"
                    child: Component {
                        Kit.Icon {
                            name: "lucide:trash-2"
                        }
                    }
                    onPressed: root.remove(row.annotation.number)
                }
            }
        }
    }

    Column {
        id: column
        x: look.value.padding
        y: look.value.padding
        width: root.width - 2 * look.value.padding
        spacing: 0

        RowLayout {
            width: column.width
            spacing: look.value.gap

            Kit.WrappedText {
                objectName: "varnel.preview.inspect.list.title"
                steps: ["bodyMedium", "semiBold", "onSurface"]
                text: "화면 요청 " + root.annotations.length + "개"
            }

            Kit.WrappedText {
                objectName: "varnel.preview.inspect.list.subtitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.staleAny ? "화면이 바뀌었을 수 있어요" : "보내기 전에 확인하세요"
            }

            Kit.Button {
                objectName: "varnel.preview.inspect.list.clear"
                size: Kit.ButtonStyle.Xs
                variant: Kit.ButtonStyle.Ghost
                text: "모두 지우기"
                onPressed: root.clear()
            }
        }

        Column {
            id: rows
            width: column.width

            Repeater {
                model: root.annotations

                AnnotationRow {
                    required property var modelData
                    width: rows.width
                    annotation: modelData
                    hovered: root.hoveredNumber === modelData.number
                }
            }
        }

        Item {
            width: 1
            height: look.value.gap
        }

        Flow {
            objectName: "varnel.preview.inspect.list.actions"
            width: column.width
            spacing: look.value.gap

            Kit.Button {
                objectName: "varnel.preview.inspect.list.recheck"
                visible: root.staleAny
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Primary
                text: "다시 확인"
                onPressed: root.recheck()
            }

            Kit.Button {
                objectName: "varnel.preview.inspect.list.send"
                size: Kit.ButtonStyle.Sm
                variant: root.staleAny ? Kit.ButtonStyle.Outline : Kit.ButtonStyle.Primary
                interactive: !root.staleAny
                text: "채팅에 담기"
                onPressed: {
                    if (!root.staleAny)
                        root.send()
                }
            }

            Kit.Button {
                objectName: "varnel.preview.inspect.list.copy"
                visible: !root.staleAny
                size: Kit.ButtonStyle.Sm
                variant: Kit.ButtonStyle.Outline
                text: "전체 복사"
                leading: Component {
                    Kit.Icon {
                        name: "lucide:copy"
                    }
                }
                onPressed: root.copy()
            }
        }

        Item {
            width: 1
            height: look.value.gap
        }

        Row {
            spacing: look.value.gap

            Kit.Icon {
                name: "lucide:info"
                size: look.value.iconSize
                color: look.value.mutedIcon
            }

            Kit.WrappedText {
                objectName: "varnel.preview.inspect.list.info"
                width: column.width - look.value.iconSize - look.value.gap
                wrapMode: Text.Wrap
                steps: ["labelSmall", "onSurfaceVariant"]
                text: root.staleAny ? "다시 확인하면 지금 화면에서 같은 위젯을 찾아 위치를 갱신해요"
                                    : "채팅에 담으면 AI가 받는 내용을 보내기 전에 확인할 수 있어요"
            }
        }
    }
}
