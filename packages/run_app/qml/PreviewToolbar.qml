import QtQuick
import QtQuick.Layouts
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.run_app

// The preview's header row: device choice, inspect toggle, run status and page address, theme
// picker and reload, with an options panel for the rest. Below 400 wide the device switch and the
// theme picker move into the panel; the two are one instance each, moved, never rebuilt, so they
// keep their state.
Item {
    id: root
    objectName: "varnel.preview.toolbar"

    required property PreviewToolbarLayout layout
    property string deviceId: "desktop"
    property Item themePicker: null
    property Item inspectToggle: null
    property list<Item> options
    property real optionsMaxHeight: 240
    property bool canReload: false
    signal devicePicked(string deviceId)
    signal reload()
    signal closePopovers()

    readonly property bool compact: root.layout.compact
    readonly property var tones: ({
        destructive: Kit.BadgeStyle.Destructive,
        success: Kit.BadgeStyle.Success,
        info: Kit.BadgeStyle.Info,
        neutral: Kit.BadgeStyle.Neutral
    })

    implicitHeight: 12 + header.height + (panel.visible ? 12 + panel.height : 0)

    Binding {
        target: root.layout
        property: "width"
        value: root.width
    }

    Connections {
        target: root.layout
        function onClosePopovers() { root.closePopovers() }
    }

    Component.onCompleted: {
        for (let i = 0; i < root.options.length; ++i)
            root.options[i].parent = optionsFlow
        if (root.themePicker)
            root.themePicker.parent = Qt.binding(() => root.compact ? panelPickerSlot : headerPickerSlot)
        if (root.inspectToggle)
            root.inspectToggle.parent = inspectSlot
    }

    VarnelPreviewDeviceSwitch {
        id: deviceSwitch
        parent: root.compact ? panelSwitchSlot : headerSwitchSlot
        deviceId: root.deviceId
        onChanged: (id) => root.devicePicked(id)
    }

    RowLayout {
        id: header
        objectName: "varnel.preview.header"
        x: 14
        y: 12
        width: root.width - 28
        height: 32
        spacing: 8

        Item {
            id: headerSwitchSlot
            visible: !root.compact
            implicitWidth: deviceSwitch.implicitWidth
            implicitHeight: deviceSwitch.implicitHeight
        }
        VarnelPreviewDeviceMenu {
            deviceId: root.deviceId
            onChanged: (id) => root.devicePicked(id)
        }
        VarnelPreviewDeviceActions {
            objectName: "varnel.preview.header.actions"
            visible: root.layout.actionsInHeader
            deviceId: root.deviceId
            onChanged: (id) => root.devicePicked(id)
        }
        Item {
            id: inspectSlot
            visible: root.inspectToggle !== null
            implicitWidth: root.inspectToggle ? root.inspectToggle.width : 0
            implicitHeight: 32
        }
        Kit.Tooltip {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            position: "top"
            message: "기기·테마·배치 옵션"

            Kit.Button {
                id: optionsButton
                objectName: "varnel.preview.options"
                width: parent.width
                height: 32
                variant: Kit.ButtonStyle.Ghost
                size: Kit.ButtonStyle.Sm
                Accessible.name: "미리보기 옵션"
                // Qt 6.4's accessibility has no expanded state; readers of the tree find it here.
                readonly property bool expanded: root.layout.optionsOpen
                child: Component {
                    Item {
                        implicitWidth: optionsButton.width
                        implicitHeight: 32

                        Rectangle {
                            visible: !root.compact
                            anchors.fill: parent
                            radius: 8
                            color: Kit.Theme.data.surfaceContainerLow
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 10
                            width: parent.width - 20
                            spacing: 8

                            Kit.Badge {
                                objectName: "varnel.preview.status"
                                anchors.verticalCenter: parent.verticalCenter
                                form: root.compact ? Kit.BadgeStyle.Label : Kit.BadgeStyle.Dot
                                size: Kit.BadgeStyle.Md
                                tone: root.tones[root.layout.statusTone]
                                label: root.compact ? root.layout.statusText : ""
                                Accessible.name: root.layout.statusText
                            }
                            Text {
                                objectName: "varnel.preview.address"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - x
                                text: root.layout.address
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: "Geist Mono"
                                font.pixelSize: 11
                                lineHeightMode: Text.FixedHeight
                                lineHeight: 21
                                color: Kit.Theme.data.onSurfaceVariant
                            }
                        }
                    }
                }
                onPressed: root.layout.pressOptions()
            }
        }
        Item {
            id: headerPickerSlot
            visible: !root.compact && root.themePicker !== null
            implicitWidth: root.themePicker ? root.themePicker.implicitWidth : 0
            implicitHeight: 32
        }
        Kit.Tooltip {
            implicitWidth: reloadButton.width
            implicitHeight: reloadButton.height
            position: "top"
            message: "새로고침"

            Kit.Button {
                id: reloadButton
                objectName: "varnel.preview.reload"
                size: Kit.ButtonStyle.Sm
                shape: Kit.ButtonStyle.Square
                variant: Kit.ButtonStyle.Ghost
                interactive: root.canReload
                Accessible.name: "새로고침"
                child: Component {
                    VarnelAsset {
                        source: "assets/preview/refresh-cw.svg"
                        size: 16
                        tint: Kit.IconThemeScope.color
                        excludeFromSemantics: true
                    }
                }
                onPressed: {
                    if (root.canReload)
                        root.reload()
                }
            }
        }
    }

    Flickable {
        id: panel
        objectName: "varnel.preview.options.panel"
        x: 14
        y: header.y + header.height + 12
        width: root.width - 28
        height: Math.min(optionsFlow.implicitHeight, root.optionsMaxHeight)
        visible: root.layout.optionsOpen
        enabled: visible
        contentWidth: width
        contentHeight: optionsFlow.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Flow {
            id: optionsFlow
            width: panel.width
            spacing: 8

            Item {
                id: panelSwitchSlot
                visible: root.compact
                width: deviceSwitch.implicitWidth
                height: deviceSwitch.implicitHeight
            }
            VarnelPreviewDeviceActions {
                objectName: "varnel.preview.panel.actions"
                visible: !root.layout.actionsInHeader
                deviceId: root.deviceId
                onChanged: (id) => root.devicePicked(id)
            }
            Item {
                id: panelPickerSlot
                visible: root.compact && root.themePicker !== null
                width: root.themePicker ? root.themePicker.implicitWidth : 0
                height: 32
            }
        }
    }
}
