import QtQuick
import varnel.vexa_kit as Kit
import varnel.editor_app

// The editor area: the layout's tree as nested resizable splits with one page per group. A group's
// page is made once and kept under its key while the group exists, and moved into each new tree, so
// its editor keeps scroll position and focus when a sibling group comes or goes.
Item {
    id: root

    required property VarnelEditorGroupsViewController controller
    // The page of one group; it gets the group's page controller as `controller`.
    property Component page: Component {
        VarnelEditorStackPage {}
    }
    // Group id to its page item.
    property var pages: ({})

    function pageItem(groupId) {
        let item = root.pages[groupId]
        if (!item) {
            item = root.page.createObject(keeper, {
                controller: root.controller.pageOf(groupId),
                objectName: "varnel.editor.group." + groupId
            })
            root.pages[groupId] = item
        }
        return item
    }

    function rebuild() {
        const ids = root.controller.groupIds.map(id => String(id))
        for (const id of Object.keys(root.pages)) {
            const item = root.pages[id]
            item.anchors.fill = undefined
            item.parent = keeper
            if (!ids.includes(id)) {
                item.destroy()
                delete root.pages[id]
            }
        }
        tree.sourceComponent = null
        tree.sourceComponent = nodeComponent
    }

    Component.onCompleted: root.rebuild()

    Connections {
        target: root.controller
        function onTreeChanged() {
            root.rebuild()
        }
    }

    // Holds the pages while no tree shows them.
    Item {
        id: keeper
        visible: false
    }

    Loader {
        id: tree
        objectName: "varnel.editor.groups"
        anchors.fill: parent
        property var node: root.controller.tree
    }

    Component {
        id: nodeComponent

        Loader {
            id: nodeLoader
            anchors.fill: parent
            readonly property var node: parent ? parent.node : undefined
            sourceComponent: nodeLoader.node === undefined ? null
                           : nodeLoader.node.kind === "leaf" ? leafComponent : splitComponent
        }
    }

    Component {
        id: leafComponent

        Item {
            id: slot
            objectName: "varnel.editor.group_slot." + slot.node.groupId
            readonly property var node: parent.node

            Component.onCompleted: {
                const item = root.pageItem(slot.node.groupId)
                item.parent = slot
                item.anchors.fill = slot
            }
        }
    }

    Component {
        id: splitComponent

        Kit.Resizable {
            id: split
            readonly property var node: parent.node
            objectName: split.node.key
            direction: split.node.horizontal ? Kit.ResizableBox.Horizontal : Kit.ResizableBox.Vertical
            onResize: sizes => root.controller.record(split.node.axis, split.node.ids, sizes)

            Repeater {
                model: split.node.children
                delegate: Kit.ResizablePane {
                    id: pane
                    required property var modelData
                    required property int index
                    readonly property var node: pane.modelData
                    initialFraction: split.node.fractions[pane.index]
                    minFraction: root.controller.minimumFraction

                    Loader {
                        anchors.fill: parent
                        readonly property var node: pane.modelData
                        sourceComponent: nodeComponent
                    }
                }
            }
        }
    }
}
