/*
 * Gathers child items as cells, sizes the grid through computeTableSize and places each placed
 * cell inside a row item made on demand. Changes to rules, placements, implicit sizes or the box's
 * size only request a polish, so several of them in a row lead to one layout in updatePolish. That
 * method moves cells between the box and its row items while moving_ is set, which keeps
 * itemChange from taking them for new cells. Cells are addressed by their index in cells_, and row
 * items by their table row in rows_.
 */
#include "vexa_kit/table/table_layout_box.h"

#include <QQmlEngine>
#include <limits>

namespace varnel::vexa_kit {

using vexa_core::CoreFixedTableSize;
using vexa_core::CoreFlexTableSize;
using vexa_core::CoreIntrinsicTableSize;
using vexa_core::CoreTableSize;

namespace {

constexpr double kTableUnbounded = std::numeric_limits<double>::infinity();
// Object name given to the row items, by which adopt tells them from cells.
const char* const kTableRowKey = "varnel.vexa_kit.table.row";

// Without create, an item that has no attached object yields null instead of getting one.
TableLayoutCell* placementOf(QQuickItem* cell, bool create)
{
    return qobject_cast<TableLayoutCell*>(qmlAttachedPropertiesObject<TableLayoutCell>(cell, create));
}

} // namespace

// An undefined, null or non-numeric value clears the field, so a cell loses its place or a span
// falls back to 1. Setting the same value again stays silent and causes no layout.
void TableLayoutCell::set(std::optional<int>& field, const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    const std::optional<int> next = value.isValid() && !value.isNull() && ok ? std::optional<int>(number) : std::nullopt;
    if (field == next)
        return;
    field = next;
    emit placementChanged();
}

TableLayoutBox::TableLayoutBox(QQuickItem* parent) : QQuickItem(parent) {}

TableLayoutBox::~TableLayoutBox() = default;

void TableLayoutBox::setColumnSizes(const QVariantMap& sizes)
{
    if (columnSizes_ == sizes)
        return;
    columnSizes_ = sizes;
    emit rulesChanged();
    relayout();
}

void TableLayoutBox::setRowSizes(const QVariantMap& sizes)
{
    if (rowSizes_ == sizes)
        return;
    rowSizes_ = sizes;
    emit rulesChanged();
    relayout();
}

void TableLayoutBox::setDefaultColumnSize(const QVariant& size)
{
    if (defaultColumnSize_ == size)
        return;
    defaultColumnSize_ = size;
    emit rulesChanged();
    relayout();
}

void TableLayoutBox::setDefaultRowSize(const QVariant& size)
{
    if (defaultRowSize_ == size)
        return;
    defaultRowSize_ = size;
    emit rulesChanged();
    relayout();
}

// Keys are tried in the order fixed, intrinsic, flex, so a map with both fixed 39 and flex 2 gives
// a fixed 39. An intrinsic of false counts as absent and falls through to the flex check.
CoreTableSize TableLayoutBox::sizeRuleOf(const QVariant& rule)
{
    const QVariantMap map = rule.toMap();
    if (map.contains(QStringLiteral("fixed")))
        return CoreFixedTableSize{map.value(QStringLiteral("fixed")).toDouble()};
    if (map.value(QStringLiteral("intrinsic")).toBool())
        return CoreIntrinsicTableSize{};
    if (map.contains(QStringLiteral("flex")))
        return CoreFlexTableSize{map.value(QStringLiteral("flex")).toDouble()};
    return CoreFlexTableSize{1};
}

// The order comes from the map's keys; entries whose item has been destroyed are left out.
QList<QQuickItem*> TableLayoutBox::rowItems() const
{
    QList<QQuickItem*> out;
    for (const QPointer<QQuickItem>& item : rows_)
        if (item)
            out.append(item);
    return out;
}

void TableLayoutBox::componentComplete()
{
    QQuickItem::componentComplete();
    // Children declared in QML arrive before completion, while itemChange still ignores them, so
    // they are picked up here in child order.
    for (QQuickItem* child : childItems())
        adopt(child);
    relayout();
}

void TableLayoutBox::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange && !moving_ && isComponentComplete())
        adopt(value.item);
}

void TableLayoutBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A pure move leaves the grid as it is, so only a new size asks for a layout.
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void TableLayoutBox::adopt(QQuickItem* cell)
{
    if (!cell || cell->objectName() == QLatin1String(kTableRowKey))
        return;
    // A second entry for the same item would lay it out twice and connect its signals twice.
    for (const QPointer<QQuickItem>& known : std::as_const(cells_))
        if (known == cell)
            return;
    cells_.append(cell);
    // The attached object is created even for a cell that sets no placement, so that there is a
    // sender to listen to.
    TableLayoutCell* placement = placementOf(cell, true);
    connect(placement, &TableLayoutCell::placementChanged, this, &TableLayoutBox::relayout);
    connect(cell, &QQuickItem::implicitWidthChanged, this, &TableLayoutBox::relayout);
    connect(cell, &QQuickItem::implicitHeightChanged, this, &TableLayoutBox::relayout);
    // By the time the polish runs, the dead cell's QPointer is null and updatePolish drops it.
    connect(cell, &QObject::destroyed, this, &TableLayoutBox::relayout);
    relayout();
}

void TableLayoutBox::relayout()
{
    polish();
}

// The callbacks hold raw item pointers, so the input is good only while those cells live;
// updatePolish builds it anew on each run.
TableLayoutInput TableLayoutBox::inputFor(const QList<QQuickItem*>& cells) const
{
    TableLayoutInput input;
    for (QQuickItem* cell : cells) {
        const TableLayoutCell* placement = placementOf(cell, false);
        // Unplaced cells get an entry too, because the callbacks and updatePolish rely on both
        // lists sharing their indices.
        input.cells.append(placement ? placement->placement() : TableLayoutPlacement{});
    }
    const auto rule = [](const QVariantMap& sizes, const QVariant& fallback) {
        return [sizes, fallback](int index) {
            // The map's keys are strings, so index 2 is looked up as "2".
            const QVariant given = sizes.value(QString::number(index));
            return sizeRuleOf(given.isValid() ? given : fallback);
        };
    };
    input.columnSize = rule(columnSizes_, defaultColumnSize_);
    // Rows without a default take their content's height, while a missing column default reaches
    // sizeRuleOf as an invalid value and becomes a flex of 1.
    input.rowSize = rule(rowSizes_, defaultRowSize_.isValid() ? defaultRowSize_ : QVariant(QVariantMap{{QStringLiteral("intrinsic"), true}}));
    input.intrinsicWidth = [cells](qsizetype c, double) { return cells.at(c)->implicitWidth(); };
    // Text wraps to the width it is given, so a cell's height is asked at that width.
    input.intrinsicHeight = [cells](qsizetype c, double width) {
        QQuickItem* cell = cells.at(c);
        // This changes the real item during measuring; updatePolish gives placed cells their final
        // size afterwards. An infinite offer leaves the width alone.
        if (std::isfinite(width))
            cell->setWidth(width);
        return cell->implicitHeight();
    };
    return input;
}

// Finds or makes the item for a table row. Without a QML engine, or when creation fails, it
// returns the box itself, and callers have to allow for that: cells then sit directly in the box.
QQuickItem* TableLayoutBox::rowItem(int row)
{
    if (QQuickItem* known = rows_.value(row))
        return known;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return this;
    if (!rowComponent_) {
        rowComponent_ = new QQmlComponent(engine, this);
        rowComponent_->setData("import QtQuick\nItem { Accessible.role: Accessible.Row }\n", QUrl());
    }
    auto* item = qobject_cast<QQuickItem*>(rowComponent_->create(qmlContext(this)));
    if (!item)
        return this;
    item->setObjectName(QString::fromLatin1(kTableRowKey));
    item->setProperty("rowIndex", row);
    moving_ = true;
    item->setParentItem(this);
    // The visual parent does not own the item, so the QObject parent is set as well to tie its
    // lifetime to the box.
    item->setParent(this);
    moving_ = false;
    // Keep the row items in row order among the box's children.
    const auto next = rows_.upperBound(row);
    // With items for rows 0 and 3 present, a new row 1 goes before that of row 3. With no higher
    // row it stays where it was added, at the end.
    if (next != rows_.end() && next.value())
        item->stackBefore(next.value());
    rows_.insert(row, item);
    return item;
}

void TableLayoutBox::updatePolish()
{
    cells_.removeIf([](const QPointer<QQuickItem>& cell) { return cell.isNull(); });
    QList<QQuickItem*> cells;
    for (const QPointer<QQuickItem>& cell : std::as_const(cells_))
        cells.append(cell.data());
    const TableLayoutInput input = inputFor(cells);
    // Without an explicit width, the current one merely reflects an earlier implicit size and must
    // not bound this pass.
    const double maxWidth = widthValid() ? width() : kTableUnbounded;
    const double maxHeight = heightValid() ? height() : kTableUnbounded;
    result_ = computeTableSize(input, maxWidth, maxHeight);
    setImplicitSize(result_.width(), result_.height());

    QMap<int, QRectF> rowBounds;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const TableLayoutPlacement& at = input.cells.at(i);
        if (!at.placed())
            continue;
        const QRectF rect(result_.offsetOf(at), result_.extentOf(at));
        // A row's bounds join the cells that start in it. With row heights 40 and 30, a cell
        // spanning both makes the first row's item 70 high, and a row where no cell starts gets no
        // item.
        rowBounds[*at.row] = rowBounds.contains(*at.row) ? rowBounds[*at.row].united(rect) : rect;
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (!rowBounds.contains(it.key())) {
            if (QQuickItem* gone = it.value()) {
                // A cell that left every row (its placement was cleared) goes back to the box, not
                // down with its old row item.
                moving_ = true;
                // childItems() returns its own list, so moving children away does not disturb the
                // loop.
                for (QQuickItem* cell : gone->childItems())
                    cell->setParentItem(this);
                moving_ = false;
                gone->deleteLater();
            }
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    // Row items are positioned before the cells, since a cell's position is worked out from that
    // of its row item.
    for (auto it = rowBounds.cbegin(); it != rowBounds.cend(); ++it) {
        QQuickItem* row = rowItem(it.key());
        if (row != this) {
            row->setPosition(it.value().topLeft());
            row->setSize(it.value().size());
        }
    }
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const TableLayoutPlacement& at = input.cells.at(i);
        QQuickItem* cell = cells.at(i);
        if (!at.placed())
            continue;
        QQuickItem* row = rowItem(*at.row);
        if (cell->parentItem() != row) {
            moving_ = true;
            cell->setParentItem(row);
            moving_ = false;
        }
        // Cell positions are relative to the row item: a cell at x 130 in a row that begins at x
        // 50 is put at 80. Directly in the box, nothing is subtracted.
        const QPointF origin = row == this ? QPointF() : row->position();
        cell->setPosition(result_.offsetOf(at) - origin);
        cell->setSize(result_.extentOf(at));
        // The first cell lies on top where cells overlap, and so takes the pointer first.
        cell->setZ(double(cells.size() - i));
    }
    // Sent last, so that listeners reading the widths and heights also find the items in place.
    emit laidOut();
}

} // namespace varnel::vexa_kit
