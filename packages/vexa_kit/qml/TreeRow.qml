import QtQuick
import varnel.vexa_kit

// One row of a Tree: chevron or spacer, the tree's leading view, the label or the rename editor, and
// the optional trailing view, indented by depth. Pressing it does what the tree's state says for the
// node; a second press soon after, or F2, renames it when it may be renamed. Outside rename it is a
// drop zone and (unless `canDrag` refuses) a draggable item while the tree takes placements, and a
// desktop drop target while it takes files; the drop preview draws it lower, never moving its zones.
Item {
    id: row

    required property int index
    required property string key
    required property string label
    required property int depth
    required property bool branch
    required property bool expanded
    required property var node
    required property bool renamable
    required property Item tree
    // Lazy mode: the row's own height; below it `bottomGap` stays empty.
    property var extent: undefined
    property real bottomGap: 0

    readonly property TreeState logic: row.tree.logic
    readonly property var look: row.tree.look
    readonly property bool selected: row.logic.selectedKey !== undefined && row.logic.selectedKey === row.key
    readonly property bool inRename: row.logic.renaming && row.logic.renamingKey === row.key
    readonly property bool hovered: row.look.hasHover && row.logic.hoveredKey === row.key
    readonly property bool chevronToggles: row.branch && row.logic.selectBranches
    readonly property var labelLook: row.selected ? row.look.selectedLabel : row.look.label
    readonly property TreeDragState dragState: row.tree.dragState
    readonly property bool zoned: row.dragState.placing && !row.inRename
    readonly property bool draggableRow: row.zoned && row.dragState.draggable(row.node, row.dragState.canDrag)
    readonly property bool dragged: row.draggableRow && row.dragState.activeItemId === dragArea.dragId
    readonly property bool takesFiles: row.dragState.takesFiles && !row.inRename && row.dragState.hasDropDirectory(row.key)
    readonly property bool fileHover: row.takesFiles && row.dragState.externalHoverKey === row.key
    // A typed list: a list alias takes another list, not a script array.
    readonly property list<MenuEntry> menuEntries: row.tree.contextMenuFor && !row.inRename
                                                   ? Array.from(row.tree.contextMenuFor(row.node) || []) : []
    readonly property real shift: row.dragState.insertionIndex >= 0 && row.index >= row.dragState.insertionIndex
                                  ? row.dragState.previewHeight : 0

    objectName: row.tree.keyPrefix + "." + row.key
    height: box.height + row.bottomGap
    implicitWidth: content.x + content.implicitWidth + row.look.paddingRight

    Accessible.role: Accessible.TreeItem
    Accessible.name: row.label
    Accessible.selected: row.selected
    // While dragged only the proxy is seen.
    Accessible.ignored: row.dragged

    QtObject {
        id: plainHost
        signal pressed()
        signal hover(var isHovered)
        onPressed: row.logic.activate(row.index)
        onHover: (isHovered) => row.logic.setHovered(row.index, isHovered)
    }

    QtObject {
        id: renamableHost
        signal pressed()
        signal doublePressed()
        signal hover(var isHovered)
        onPressed: row.logic.activate(row.index)
        onDoublePressed: row.logic.startRename(row.index)
        onHover: (isHovered) => row.logic.setHovered(row.index, isHovered)
    }

    QtObject {
        id: renamingHost
    }

    // Only local files count; the row's target follows the pointer until the drag leaves or drops.
    DropArea {
        objectName: "varnel.vexa_kit.tree.fileDrop"
        width: row.width
        height: box.height
        enabled: row.takesFiles
        keys: ["text/uri-list"]
        onEntered: (drag) => {
            if (row.dragState.fileEntered(row.key, drag.y, drag.urls))
                drag.accept(Qt.CopyAction)
            else
                drag.accepted = false
        }
        onPositionChanged: (drag) => row.dragState.fileMoved(row.key, drag.y)
        onExited: row.dragState.fileExited(row.key)
        onDropped: (drop) => {
            row.dragState.fileDropped(row.key, drop.y, drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }

    DragItemArea {
        id: dragArea
        objectName: "varnel.vexa_kit.tree.dragItem"
        width: row.width
        height: box.height
        dragId: row.draggableRow ? row.dragState.itemId(row.key) : ""
        node: row.node
        keyboardStep: 25
        activeFocusOnTab: row.draggableRow
        Accessible.name: row.label
        Component.onCompleted: row.dragState.followDrops(dragArea)

        DropZone {
            objectName: "varnel.vexa_kit.tree.dropZone"
            anchors.fill: parent
            dragId: row.zoned ? row.dragState.zoneId(row.key) : ""
            node: row.node

            Item {
                objectName: "varnel.vexa_kit.tree.shifted"
                width: row.width
                height: box.height
                opacity: row.dragged ? 0 : 1
                transform: Translate {
                    y: row.shift
                    Behavior on y {
                        enabled: row.tree.treeStyle.settled
                        NumberAnimation { duration: row.look.durationMs; easing: row.look.curve }
                    }
                }

                ContextMenu {
                    id: rowMenu
                    objectName: "varnel.vexa_kit.tree.contextMenu"
                    width: row.width
                    height: box.height
                    entries: row.menuEntries
                    menuEnabled: row.menuEntries.length > 0
                    onOpenChanged: {
                        if (rowMenu.open)
                            row.tree.contextNode = row.node
                    }

                    // A branch says whether it is expanded; a leaf says nothing of it.
                    VexaSemantics {
                        objectName: "varnel.vexa_kit.tree.semantics"
                        width: row.width
                        height: box.height
                        expanded: row.branch ? row.expanded : undefined

                        Clickable {
                            id: clickable
                            objectName: "varnel.vexa_kit.tree.clickable"
                            width: row.width
                            height: box.height
                            isButton: false
                            // A row in rename takes no press (a press on it outside the editor only moves focus).
                            reportsTo: row.inRename ? renamingHost : row.renamable ? renamableHost : plainHost
                            pressStyle: row.look.pressStyle
                            Keys.onPressed: (event) => {
                                if (event.key === Qt.Key_F2 && event.modifiers === Qt.NoModifier && row.renamable) {
                                    row.logic.startRename(row.index)
                                    event.accepted = true
                                }
                            }

                            Item {
                                id: box
                                objectName: "varnel.vexa_kit.tree.box"
                                width: row.width
                                height: row.extent !== undefined ? row.extent
                                        : Math.max(row.look.rowHeight, content.implicitHeight + row.look.paddingTop + row.look.paddingBottom)

                                Rectangle {
                                    objectName: "varnel.vexa_kit.tree.background"
                                    anchors.fill: parent
                                    visible: row.selected || row.hovered
                                    radius: row.look.radius
                                    color: row.selected ? row.look.selectedColor : row.look.hoverColor
                                }

                                Rectangle {
                                    objectName: "varnel.vexa_kit.tree.dropHighlight"
                                    anchors.fill: parent
                                    visible: row.fileHover && row.branch
                                    radius: row.look.radius
                                    color: row.look.dropHighlightColor
                                }

                                Rectangle {
                                    objectName: "varnel.vexa_kit.tree.dropLine"
                                    visible: row.fileHover && !row.branch
                                    width: parent.width
                                    height: 2
                                    color: row.look.accentColor
                                }

                                Row {
                                    id: content
                                    x: row.look.paddingLeft + row.depth * row.look.indent
                                    width: box.width - content.x - row.look.paddingRight
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: row.look.gap

                                    Item {
                                        id: chevronSlot
                                        width: row.look.chevronSlot
                                        height: row.look.chevronSize
                                        anchors.verticalCenter: parent.verticalCenter

                                        Icon {
                                            objectName: "varnel.vexa_kit.tree.chevron"
                                            visible: row.branch
                                            anchors.centerIn: parent
                                            name: "lucide:chevron-right"
                                            size: row.look.chevronSize
                                            color: row.look.chevronColor
                                            rotation: row.expanded ? row.look.expandedDegrees : 0
                                            Behavior on rotation {
                                                enabled: row.tree.treeStyle.settled
                                                NumberAnimation { duration: row.look.durationMs; easing: row.look.curve }
                                            }
                                        }

                                        Clickable {
                                            objectName: row.chevronToggles ? row.tree.keyPrefix + ".toggle." + row.key : ""
                                            visible: row.chevronToggles
                                            anchors.fill: parent
                                            pressStyle: row.look.pressStyle
                                            onPressed: row.logic.toggle(row.index)
                                        }
                                    }

                                    IconThemeScope {
                                        width: leadingLoader.width
                                        height: leadingLoader.height
                                        anchors.verticalCenter: parent.verticalCenter
                                        size: row.branch ? row.look.branchIconSize : row.look.leafIconSize
                                        color: row.branch ? row.look.branchIconColor : row.look.leafIconColor

                                        Loader {
                                            id: leadingLoader
                                            objectName: "varnel.vexa_kit.tree.leading"
                                            sourceComponent: row.tree.leading
                                            onLoaded: row.handOver(leadingLoader.item)
                                        }
                                    }

                                    DefaultTextStyle {
                                        id: labelSlot
                                        width: Math.max(0, content.width - chevronSlot.width - leadingLoader.width - 2 * content.spacing
                                                        - (trailingSlot.visible ? trailingSlot.width + content.spacing : 0))
                                        height: row.inRename ? editorLoader.height : labelText.height
                                        anchors.verticalCenter: parent.verticalCenter
                                        font: row.labelLook.font
                                        color: row.labelLook.color
                                        lineHeight: row.labelLook.lineHeight

                                        WrappedText {
                                            id: labelText
                                            objectName: "varnel.vexa_kit.tree.label"
                                            visible: !row.inRename
                                            width: row.tree.trailing !== null ? labelSlot.width : Math.min(implicitWidth, labelSlot.width)
                                            text: row.label
                                            textFormat: Text.PlainText
                                            maximumLineCount: 1
                                            elide: Text.ElideRight
                                        }

                                        Loader {
                                            id: editorLoader
                                            width: labelSlot.width
                                            active: row.inRename
                                            sourceComponent: renameEditor
                                        }
                                    }

                                    Item {
                                        id: trailingSlot
                                        visible: row.tree.trailing !== null
                                        width: trailingLoader.width + row.look.trailingGap - row.look.gap
                                        height: trailingLoader.height
                                        anchors.verticalCenter: parent.verticalCenter

                                        Loader {
                                            id: trailingLoader
                                            objectName: "varnel.vexa_kit.tree.trailing"
                                            anchors.right: parent.right
                                            sourceComponent: row.tree.trailing
                                            onLoaded: row.handOver(trailingLoader.item)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "varnel.vexa_kit.tree.insertionLine"
                    visible: row.index === row.dragState.insertionIndex
                    x: row.look.indent * row.dragState.lineDepth
                    width: Math.max(0, row.width - x)
                    height: 2
                    color: row.look.accentColor
                }
            }
        }
    }

    // The caller's leading and trailing views follow the row's node and expansion when they ask.
    function handOver(item) {
        if ("node" in item)
            item.node = Qt.binding(() => row.node)
        if ("expanded" in item)
            item.expanded = Qt.binding(() => row.expanded)
    }

    Component {
        id: renameEditor

        // Keys typed in the editor stop here: Escape cancels, and no other key reaches the tree or
        // the page around it.
        Item {
            width: editorLoader.width
            height: field.height
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Escape)
                    row.logic.cancelRename()
                event.accepted = true
            }
            Keys.onReleased: (event) => event.accepted = true

            TextField {
                id: field
                // The field's record follows the tree's style.
                readonly property var treeLook: row.look
                objectName: "varnel.vexa_kit.tree.renameField"
                width: parent.width
                controller: row.logic.renameController
                focusNode: row.logic.renameFocusNode
                onSubmitted: row.logic.commitRename()
                onTapOutside: row.logic.commitRename()
                onTreeLookChanged: row.tree.treeStyle.styleRenameField(field.fieldStyle)
                Component.onCompleted: row.tree.treeStyle.styleRenameField(field.fieldStyle)
            }
        }
    }
}
