import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.shell_app

// The workbench's top bar: lays out the plan its model makes for this width and reports presses back
// to the model; it decides nothing itself.
Item {
    id: bar
    objectName: "varnel.top_bar"

    required property VarnelShellTopBarModel model
    // The project name pressed; the switcher's menu opens by itself and reports through the model.
    signal identityPressed()

    implicitHeight: bar.model.barHeight
    readonly property VarnelTopBarStyle look: VarnelTopBarStyle {}
    readonly property Binding widthToModel: Binding {
        target: bar.model
        property: "width"
        value: bar.width
    }

    Rectangle {
        anchors.fill: parent
        color: bar.look.value.background
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.look.value.lineWidth
        color: bar.look.value.lineColor
    }

    // The plan's children between its spaces (three groups at most: the planner puts two spaces);
    // the spaces share what the groups leave.
    readonly property var groups: {
        const split = [[]]
        for (const child of bar.model.children) {
            if (child.kind === "space" && split.length < 3)
                split.push([])
            else if (child.kind !== "space")
                split[split.length - 1].push(child)
        }
        return split
    }

    // The layout's own children never change: a Qt 6.4 layout keeps a child that leaves it until its
    // next polish and reaches it again if its size changes before then, so the plan's children are
    // made and dropped inside rows.
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.model.sidePadding
        anchors.rightMargin: bar.model.sidePadding
        anchors.bottomMargin: bar.look.value.lineWidth
        spacing: bar.model.gap

        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: bar.groups[0].length > 0
            spacing: bar.model.gap
            Repeater {
                model: bar.groups[0]
                delegate: slotOfPlan
            }
        }
        Item {
            Layout.fillWidth: true
            visible: bar.groups.length > 1
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: bar.groups.length > 1 && bar.groups[1].length > 0
            spacing: bar.model.gap
            Repeater {
                model: bar.groups[1] || []
                delegate: slotOfPlan
            }
        }
        Item {
            Layout.fillWidth: true
            visible: bar.groups.length > 2
        }
        Row {
            Layout.alignment: Qt.AlignVCenter
            visible: bar.groups.length > 2 && bar.groups[2].length > 0
            spacing: bar.model.gap
            Repeater {
                model: bar.groups[2] || []
                delegate: slotOfPlan
            }
        }
    }

    Component {
        id: slotOfPlan

        Loader {
            id: slot

            required property var modelData

            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            // Whole pixels, as a layout gives its children, so that the text stays sharp.
            width: slot.modelData.maxWidth > 0 ? Math.min(Math.ceil(slot.implicitWidth), slot.modelData.maxWidth)
                                               : Math.ceil(slot.implicitWidth)
            sourceComponent: {
                switch (slot.modelData.kind) {
                case "identity": return identity
                case "separator": return separator
                case "branch": return branch
                case "saveBadge": return badge
                case "viewSwitch": return viewSwitch
                default: return action
                }
            }

            Component {
                id: identity
                VarnelWorkspaceIdentity {
                    objectName: slot.modelData.key
                    plan: bar.model.identity
                    name: bar.model.workspaceName
                    maxWidth: slot.modelData.maxWidth
                    look: bar.look.value
                    currentPath: bar.model.currentPath
                    projects: bar.model.projects
                    onPressed: bar.identityPressed()
                    onProjectPicked: path => bar.model.projectPicked(path)
                    onAddRequested: bar.model.addProjectRequested()
                }
            }
            Component {
                id: separator
                Text {
                    textFormat: Text.PlainText
                    text: slot.modelData.label
                    font: bar.look.value.muted.font
                    color: bar.look.value.muted.color
                }
            }
            Component {
                id: branch
                Kit.Tooltip {
                    message: slot.modelData.tooltip
                    Kit.Button {
                        objectName: slot.modelData.key
                        width: Math.min(implicitWidth, slot.modelData.maxWidth)
                        variant: Kit.ButtonStyle.Ghost
                        size: Kit.ButtonStyle.Sm
                        Accessible.name: slot.modelData.accessibleName
                        leading: Component {
                            Kit.Icon { name: "lucide:git-branch" }
                        }
                        child: Component {
                            Text {
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                text: slot.modelData.label
                                font: bar.look.value.branch.font
                                color: bar.look.value.branch.color
                            }
                        }
                        onPressed: bar.model.press("branch")
                    }
                }
            }
            Component {
                id: badge
                Rectangle {
                    objectName: "varnel.top_bar.save_status"
                    readonly property var textStyle: slot.modelData.on ? bar.look.value.goodBadgeText : bar.look.value.badgeText
                    implicitWidth: badgeText.implicitWidth + badgeText.font.pixelSize
                    implicitHeight: badgeText.implicitHeight + badgeText.font.pixelSize / 2
                    radius: height / 2
                    color: slot.modelData.on ? bar.look.value.goodBadgeFill : bar.look.value.badgeFill
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: slot.modelData.label
                        font: parent.textStyle.font
                        color: parent.textStyle.color
                    }
                }
            }
            Component {
                id: viewSwitch
                Kit.Filter {
                    objectName: slot.modelData.key
                    Accessible.name: slot.modelData.label
                    options: bar.model.segments.map(segment => ({ value: segment.view, label: segment.label, showLabel: true }))
                    value: bar.model.currentView
                    onChanged: chosen => bar.model.selectView(chosen)
                }
            }
            Component {
                id: action
                Kit.Tooltip {
                    position: "top"
                    message: slot.modelData.iconOnly ? (slot.modelData.tooltip || slot.modelData.label) : slot.modelData.tooltip
                    Kit.Button {
                        id: actionButton
                        objectName: slot.modelData.key
                        readonly property string glyph: {
                            switch (slot.modelData.kind) {
                            case "split": return "lucide:panel-left"
                            case "rightPanel": return "lucide:panel-right"
                            case "run": return "lucide:zap"
                            default: return "lucide:package"
                            }
                        }
                        width: slot.modelData.iconOnly ? slot.modelData.squareSize : implicitWidth
                        height: slot.modelData.iconOnly ? slot.modelData.squareSize : implicitHeight
                        size: Kit.ButtonStyle.Sm
                        shape: slot.modelData.iconOnly ? Kit.ButtonStyle.Square : Kit.ButtonStyle.Rectangle
                        variant: slot.modelData.primary ? Kit.ButtonStyle.Primary
                                                        : slot.modelData.on ? Kit.ButtonStyle.Secondary : Kit.ButtonStyle.Ghost
                        text: slot.modelData.iconOnly ? "" : slot.modelData.label
                        Accessible.name: slot.modelData.accessibleName || slot.modelData.label || slot.modelData.tooltip
                        leading: Component {
                            Kit.Icon { name: actionButton.glyph }
                        }
                        onPressed: bar.model.press(slot.modelData.kind)
                    }
                }
            }
        }
    }
}
