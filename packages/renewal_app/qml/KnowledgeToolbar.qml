import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// The knowledge page's header: the project's identity, the tabs, the materials menu, the reorganise
// (or stop) button and the page's trailing view. One row from the model's threshold; below it the
// identity and the sideways-scrolling tabs, then the buttons at the end, wrapping.
Item {
    id: root

    required property KnowledgeToolbarModel model
    // The text scaler's factor times the kit theme's scaling.
    property real textScale: 1
    property Component trailing: null

    readonly property bool oneRow: root.model.oneRow(root.width, root.textScale)
    readonly property real firstRowHeight: root.oneRow ? Math.max(identity.height, strip.height, buttons.height)
                                                      : Math.max(identity.height, strip.height)

    objectName: "knowledge.toolbar"
    implicitHeight: root.oneRow ? root.firstRowHeight : root.firstRowHeight + 8 + buttons.height

    KnowledgeViewsStyle {
        id: viewsStyle
    }

    Row {
        id: identity
        objectName: "knowledge.identity"
        readonly property real limit: root.oneRow ? 280 : Math.min(0.38 * root.width, 280)
        y: (root.firstRowHeight - identity.height) / 2
        width: Math.min(identity.implicitWidth, identity.limit)
        spacing: 12

        Kit.Avatar {
            id: avatar
            objectName: "knowledge.project.avatar"
            name: root.model.avatarText
            size: Kit.AvatarStyle.Sm
            shape: Kit.AvatarStyle.Rounded
            anchors.verticalCenter: parent.verticalCenter
        }
        Kit.Tooltip {
            width: Math.max(0, Math.min(identityText.implicitWidth, identity.limit - avatar.width - identity.spacing))
            height: identityText.implicitHeight
            message: root.model.identity
            position: "top"
            anchors.verticalCenter: parent.verticalCenter

            RenewalText {
                id: identityText
                objectName: "knowledge.project.title"
                width: Math.min(identityText.implicitWidth, parent.width)
                text: root.model.identity
                size: 16
                weight: Font.Bold
            }
        }
    }

    Flickable {
        id: strip
        objectName: "knowledge.tabs.strip"
        x: identity.width + 12
        y: (root.firstRowHeight - strip.height) / 2
        width: root.oneRow ? tabs.width : Math.max(0, root.width - strip.x)
        height: tabs.height
        contentWidth: tabs.width
        interactive: !root.oneRow
        boundsBehavior: Flickable.StopAtBounds
        clip: !root.oneRow

        Kit.Filter {
            id: tabs
            objectName: "knowledge.tabs"
            width: implicitWidth
            options: root.model.tabs.map((label, index) => ({ "value": index, "label": label, "showLabel": true }))
            value: root.model.currentTab
            onChanged: (value) => root.model.chooseTab(value)
            Component.onCompleted: viewsStyle.styleTabs(tabs, root.model.tabItemSize(root.textScale))
        }
    }

    VarnelWrapRow {
        id: buttons
        objectName: "knowledge.toolbar.actions"
        // Its children's widths on one line; under the threshold it wraps within the toolbar.
        readonly property real natural: materials.width + reorganize.implicitWidth + trailingView.width
                                        + (trailingView.width > 0 ? 2 : 1) * buttons.spacing
        width: root.oneRow ? buttons.natural : Math.min(buttons.natural, root.width)
        x: root.width - buttons.width
        y: root.oneRow ? (root.firstRowHeight - buttons.height) / 2 : root.firstRowHeight + 8
        spacing: 12
        runSpacing: 8

        Kit.DropdownMenu {
            id: materials
            enabled: root.model.materialsEnabled
            width: chip.implicitWidth
            height: chip.implicitHeight
            Component.onCompleted: root.model.materialsMenu = materials.host

            Kit.Chip {
                id: chip
                objectName: "knowledge.materials"
                prefix: "재료"
                label: root.model.materialsLabel
                color: Kit.ChipStyle.Neutral
                variant: Kit.ChipStyle.Outlined
                emphasis: Kit.ChipStyle.High
                size: Kit.ChipStyle.Md
                shape: Kit.ChipStyle.Rounded
                chipEnabled: root.model.materialsEnabled
                trailing: Component {
                    VarnelAsset {
                        source: "assets/settings/terminal-chip-chevron-selected.svg"
                        size: 14
                        excludeFromSemantics: true
                    }
                }
                // The menu opens from the dropdown; the chip's own press does nothing.
                onPressed: {}
            }
        }
        Kit.Button {
            id: reorganize
            objectName: "knowledge.reorganize"
            text: root.model.reorganizeLabel
            variant: Kit.ButtonStyle.Secondary
            size: Kit.ButtonStyle.Md
            leading: Component { RenewalAsset { name: "knowledge/header-refresh"; size: 16 } }
            onPressed: root.model.reorganize()
            Component.onCompleted: viewsStyle.styleButton(reorganize.buttonStyle, 40, 10)
        }
        Loader {
            id: trailingView
            objectName: "knowledge.toolbar.trailing"
            sourceComponent: root.trailing
        }
    }
}
