#pragma once
// The table's layout item. Its cells are the items given to it (each placed by the attached
// TableLayoutCell: column, row and spans); it sizes the grid with computeTableSize from the
// per-index size rules, lays every placed cell out at exactly the extent it covers, lets the first
// cell lie on top where cells overlap, and groups the cells under one accessible row item per table
// row, so a screen reader walks the table row by row.
//
// Size rules are QML values: {"flex": 1}, {"fixed": 39} or {"intrinsic": true}; `columnSizes` and
// `rowSizes` map an index to a rule, the defaults apply elsewhere. The box is as wide as its own
// width allows (unbounded while it has none) and reports the grid's size as its implicit size.

#include "vexa_kit/table/table_layout.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class TableLayoutCell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("TableLayoutCell is an attached property.")
    QML_ATTACHED(varnel::vexa_kit::TableLayoutCell)
    Q_PROPERTY(QVariant column READ column WRITE setColumn NOTIFY placementChanged)
    Q_PROPERTY(QVariant row READ row WRITE setRow NOTIFY placementChanged)
    Q_PROPERTY(QVariant columnSpan READ columnSpan WRITE setColumnSpan NOTIFY placementChanged)
    Q_PROPERTY(QVariant rowSpan READ rowSpan WRITE setRowSpan NOTIFY placementChanged)

public:
    explicit TableLayoutCell(QObject* attachee) : QObject(attachee) {}
    static TableLayoutCell* qmlAttachedProperties(QObject* object) { return new TableLayoutCell(object); }

    QVariant column() const { return orUndefined(placement_.column); }
    QVariant row() const { return orUndefined(placement_.row); }
    QVariant columnSpan() const { return orUndefined(placement_.columnSpan); }
    QVariant rowSpan() const { return orUndefined(placement_.rowSpan); }
    void setColumn(const QVariant& value) { set(placement_.column, value); }
    void setRow(const QVariant& value) { set(placement_.row, value); }
    void setColumnSpan(const QVariant& value) { set(placement_.columnSpan, value); }
    void setRowSpan(const QVariant& value) { set(placement_.rowSpan, value); }
    const TableLayoutPlacement& placement() const { return placement_; }

signals:
    void placementChanged();

private:
    static QVariant orUndefined(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(); }
    void set(std::optional<int>& field, const QVariant& value);

    TableLayoutPlacement placement_;
};

class TableLayoutBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap columnSizes READ columnSizes WRITE setColumnSizes NOTIFY rulesChanged)
    Q_PROPERTY(QVariantMap rowSizes READ rowSizes WRITE setRowSizes NOTIFY rulesChanged)
    Q_PROPERTY(QVariant defaultColumnSize READ defaultColumnSize WRITE setDefaultColumnSize NOTIFY rulesChanged)
    Q_PROPERTY(QVariant defaultRowSize READ defaultRowSize WRITE setDefaultRowSize NOTIFY rulesChanged)
    Q_PROPERTY(QList<double> columnWidths READ columnWidths NOTIFY laidOut)
    Q_PROPERTY(QList<double> rowHeights READ rowHeights NOTIFY laidOut)

public:
    explicit TableLayoutBox(QQuickItem* parent = nullptr);
    ~TableLayoutBox() override;

    QVariantMap columnSizes() const { return columnSizes_; }
    QVariantMap rowSizes() const { return rowSizes_; }
    QVariant defaultColumnSize() const { return defaultColumnSize_; }
    QVariant defaultRowSize() const { return defaultRowSize_; }
    void setColumnSizes(const QVariantMap& sizes);
    void setRowSizes(const QVariantMap& sizes);
    void setDefaultColumnSize(const QVariant& size);
    void setDefaultRowSize(const QVariant& size);
    QList<double> columnWidths() const { return result_.columnWidths; }
    QList<double> rowHeights() const { return result_.rowHeights; }

    // A QML rule value as a size rule; anything unreadable is a flex of 1.
    static vexa_core::CoreTableSize sizeRuleOf(const QVariant& rule);
    // The accessible row items, in row order.
    QList<QQuickItem*> rowItems() const;

signals:
    void rulesChanged();
    void laidOut();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void adopt(QQuickItem* cell);
    void relayout();
    TableLayoutInput inputFor(const QList<QQuickItem*>& cells) const;
    QQuickItem* rowItem(int row);

    QVariantMap columnSizes_;
    QVariantMap rowSizes_;
    QVariant defaultColumnSize_;
    QVariant defaultRowSize_;
    // In the order they were given: the first lies on top.
    QList<QPointer<QQuickItem>> cells_;
    QMap<int, QPointer<QQuickItem>> rows_;
    QQmlComponent* rowComponent_ = nullptr;
    TableLayoutResult result_;
    bool moving_ = false;
};

} // namespace varnel::vexa_kit
