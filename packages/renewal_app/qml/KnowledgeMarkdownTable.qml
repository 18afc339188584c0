import QtQuick
import varnel.vexa_kit as Kit
import varnel.renewal_app

// A Markdown table in the knowledge look: the kit's table in a rounded frame, at least its minimum
// width (scrolling sideways past the frame) and scrolling as a whole past its maximum height.
Rectangle {
    id: frame

    required property KnowledgeViewsStyle style
    // The table map of KnowledgeMarkdownModel.
    required property var table

    readonly property var rows: {
        const out = [{ "header": true, "cells": frame.table.headers.map(header => ({ "text": header })) }];
        for (const row of frame.table.rows)
            out.push({ "cells": row.map(cell => Object.assign({ "content": cell.badge ? badgeCell : textCell }, cell)) });
        return out;
    }

    objectName: "knowledge.markdown.table.frame"
    radius: 16
    color: frame.style.value.lowContainer
    implicitHeight: viewport.height + 12

    Flickable {
        id: viewport
        objectName: "knowledge.markdown.table.viewport"
        x: 24
        y: 6
        width: Math.max(0, frame.width - 48)
        height: Math.min(grid.implicitHeight, frame.table.maximumHeight)
        contentWidth: grid.width
        contentHeight: grid.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Kit.Table {
            id: grid
            objectName: "knowledge.markdown.table"
            width: Math.max(viewport.width, frame.table.minimumWidth)
            rows: frame.rows
            columnWidths: frame.table.columnWidths
            Component.onCompleted: frame.style.styleTable(grid.tableStyle)
        }
    }

    // A cell's content finds its record through the table's cell item: the loader, then the cell's
    // text style, then the cell.
    Component {
        id: textCell

        Item {
            id: holder
            readonly property Item cellItem: holder.parent && holder.parent.parent ? holder.parent.parent.parent : null
            readonly property var cell: holder.cellItem ? holder.cellItem.data_ : ({})
            // The column's width, not the text's, decides where it wraps.
            implicitHeight: text.implicitHeight

            KnowledgeSpanText {
                id: text
                objectName: "knowledge.markdown.cell"
                width: Math.max(0, (holder.parent ? holder.parent.parent.width : 0) - holder.cell.gap)
                look: frame.style.value
                baseFont: frame.style.value && frame.style.cellFont(holder.cell.face)
                baseColor: frame.style.value && frame.style.cellColor(holder.cell.face)
                proportionalLineHeight: frame.style.cellLineHeight(holder.cell.face)
                spans: [{ "text": holder.cell.text }]
            }
        }
    }

    Component {
        id: badgeCell

        Item {
            id: badgeHolder
            readonly property Item cellItem: badgeHolder.parent && badgeHolder.parent.parent ? badgeHolder.parent.parent.parent : null
            readonly property var cell: badgeHolder.cellItem ? badgeHolder.cellItem.data_ : ({})
            implicitHeight: badge.implicitHeight

            KnowledgeConfidenceBadge {
                id: badge
                style: frame.style
                text: badgeHolder.cell.text
                confidence: badgeHolder.cell.confidence
                icon: badgeHolder.cell.icon
            }
        }
    }
}
