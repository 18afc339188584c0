import QtQuick
import varnel.vexa_kit as Kit
import varnel.run_app

// The picked widget's project ancestors as chips, the last four when there are more, then the
// framework widget that was actually clicked. Pressing a chip retargets the request to it.
Flow {
    id: root
    objectName: "varnel.preview.inspect.path"

    // [{ valueId, widgetType }], outermost first.
    property var path: []
    property string selectedValueId: ""
    // The clicked framework widget's type, "" when the pick was the project's own.
    property string frameworkName: ""
    signal select(string valueId)

    readonly property bool cut: root.path.length > 4
    readonly property var shown: root.cut ? root.path.slice(root.path.length - 4) : root.path

    spacing: look.value.pathGap

    PreviewAnnotationStyle {
        id: look
    }

    // Every piece is as high as a chip and centred in it, so the line's items sit on one middle.
    readonly property real lineHeight: sizer.height

    component Chevron: Item {
        width: look.value.chevronSize
        height: root.lineHeight
        Kit.Icon {
            anchors.centerIn: parent
            name: "lucide:chevron-right"
            size: look.value.chevronSize
            color: look.value.mutedIcon
        }
    }

    component PathChip: Kit.Button {
        id: chip
        property string label
        property bool selected: false
        property bool acts: true
        size: Kit.ButtonStyle.Xs
        variant: chip.selected ? Kit.ButtonStyle.Tonal : Kit.ButtonStyle.Ghost
        interactive: chip.acts
        Accessible.role: chip.acts ? Accessible.Button : Accessible.StaticText
        Accessible.name: chip.label
        Accessible.selected: chip.selected
        Accessible.ignored: false
        child: Component {
            PreviewMonoText {
                steps: ["labelSmall"]
                text: chip.label
            }
        }
    }

    PathChip {
        id: sizer
        visible: false
        label: "x"
        acts: false
    }

    Kit.WrappedText {
        objectName: "varnel.preview.inspect.path.label"
        height: root.lineHeight
        verticalAlignment: Text.AlignVCenter
        steps: ["labelSmall", "onSurfaceVariant"]
        text: "경로"
    }

    PreviewMonoText {
        objectName: "varnel.preview.inspect.path.more"
        visible: root.cut
        height: root.lineHeight
        verticalAlignment: Text.AlignVCenter
        steps: ["labelSmall", "onSurfaceVariant"]
        text: "…"
    }

    Chevron {
        visible: root.cut
    }

    Repeater {
        model: root.shown

        Row {
            id: entry
            required property var modelData
            required property int index
            spacing: look.value.pathGap

            Chevron {
                visible: entry.index > 0
            }

            PathChip {
                objectName: "varnel.preview.inspect.path." + entry.modelData.valueId
                label: entry.modelData.widgetType
                selected: entry.modelData.valueId === root.selectedValueId
                onPressed: root.select(entry.modelData.valueId)
            }
        }
    }

    Chevron {
        visible: root.frameworkName.length > 0
    }

    PathChip {
        objectName: "varnel.preview.inspect.path.framework"
        visible: root.frameworkName.length > 0
        label: root.frameworkName
        acts: false
    }
}
