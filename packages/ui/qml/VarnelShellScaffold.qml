import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui

// The workbench window's frame: the side bar at full height, then the panes as resizable splits (the
// outer columns, and inside the workbench column the editor stack over the terminal), and the status
// bar below at its own height. The split area is rebuilt whenever the set of shown panes changes and
// kept across a resize; each divider drag reports its split's panes and their new fractions. With the
// terminal hidden the workbench column is the editor stack itself, with no split and no report.
//
// `paneBuilder` makes the view of one pane, given its `paneId` (a VarnelShell.Pane); it is never
// asked for the workbench column, which the scaffold lays out itself.
Item {
    id: root

    // `panes` are VarnelShell.Pane ids, `fractions` their shares of the split, summing to 1.
    signal resize(var panes, var fractions)

    // A VarnelShellLayout.
    property var layout
    property Component paneBuilder: null
    property Component sidebar: null
    property Component statusBar: null

    VarnelShellScaffoldPlan {
        id: plan
        layout: root.layout
    }

    Loader {
        id: side
        objectName: "varnel.ui.shell.sidebar"
        height: root.height - bar.height
        sourceComponent: root.sidebar
    }

    Item {
        id: area
        objectName: "varnel.ui.shell.area"
        x: side.width
        width: Math.max(0, root.width - side.width)
        height: root.height - bar.height

        // One delegate per mount: a new mount (a new set of shown panes) discards the whole area.
        Repeater {
            model: [plan.mount]
            delegate: Columns {}
        }
    }

    Loader {
        id: bar
        objectName: "varnel.ui.shell.statusBar"
        y: root.height - bar.height
        width: root.width
        sourceComponent: root.statusBar
    }

    component Columns: Kit.Resizable {
        id: columns
        required property var modelData
        objectName: "varnel.ui.shell.columns"
        width: area.width
        height: area.height
        direction: Kit.ResizableBox.Horizontal
        onResize: sizes => root.resize(columns.modelData.columnPanes, sizes)

        Repeater {
            model: columns.modelData.columns
            delegate: Kit.ResizablePane {
                id: column
                required property var modelData
                initialFraction: column.modelData.fraction
                minFraction: column.modelData.minFraction

                Loader {
                    sourceComponent: column.modelData.pane === VarnelShell.Workbench ? workbenchColumn : builtPane
                    onLoaded: {
                        if (column.modelData.pane !== VarnelShell.Workbench)
                            item.paneId = column.modelData.pane
                    }
                }
            }
        }

        Component {
            id: workbenchColumn

            Item {
                objectName: "varnel.ui.shell.workbenchColumn"

                Loader {
                    anchors.fill: parent
                    sourceComponent: columns.modelData.rowSplit ? rowSplit : builtPane
                    onLoaded: {
                        if (!columns.modelData.rowSplit)
                            item.paneId = VarnelShell.EditorStack
                    }
                }
            }
        }

        Component {
            id: rowSplit

            Kit.Resizable {
                objectName: "varnel.ui.shell.rows"
                direction: Kit.ResizableBox.Vertical
                onResize: sizes => root.resize(columns.modelData.rowPanes, sizes)

                Repeater {
                    model: columns.modelData.rows
                    delegate: Kit.ResizablePane {
                        id: row
                        required property var modelData
                        initialFraction: row.modelData.fraction
                        minFraction: row.modelData.minFraction

                        Loader {
                            sourceComponent: builtPane
                            onLoaded: item.paneId = row.modelData.pane
                        }
                    }
                }
            }
        }
    }

    // One pane as the owner's builder makes it, filling its place.
    component PaneSlot: Item {
        id: slot
        property int paneId: -1
        property Item view: null
        objectName: "varnel.ui.shell.pane." + VarnelShell.paneName(slot.paneId)

        onPaneIdChanged: {
            if (slot.view !== null || root.paneBuilder === null)
                return
            slot.view = root.paneBuilder.createObject(slot, { paneId: slot.paneId })
            if (slot.view !== null)
                slot.view.anchors.fill = slot
        }
    }

    Component {
        id: builtPane
        PaneSlot {}
    }
}
