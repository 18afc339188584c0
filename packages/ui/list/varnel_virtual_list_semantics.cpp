/*
 * Gives Qt an accessible interface that reports the full item count while only built rows can be
 * reached as children. The item holds the count and the view; the interface asks it for both on
 * each call and keeps no copy. Constructing the first item installs the factory through which Qt
 * obtains the interface.
 */
#include "ui/list/varnel_virtual_list_semantics.h"

#include <QAccessibleObject>
#include <QQuickWindow>

namespace varnel::ui {

namespace {

class VirtualListAccessible : public QAccessibleObject {
public:
    explicit VirtualListAccessible(VarnelVirtualListSemantics* list) : QAccessibleObject(list) {}

    // The cast holds because the factory creates this interface for no other type.
    VarnelVirtualListSemantics* list() const { return static_cast<VarnelVirtualListSemantics*>(object()); }

    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text) const override { return {}; }
    // Counts rows that are not built too: with 1000 items and 12 built rows this is 1000, and
    // child() gives null for the other 988.
    int childCount() const override { return list()->itemCount(); }

    QAccessibleInterface* child(int index) const override
    {
        QQuickItem* row = list()->builtRow(index);
        return row ? QAccessible::queryAccessibleInterface(row) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        auto* row = child ? qobject_cast<QQuickItem*>(child->object()) : nullptr;
        // Uses the delegate's own `index`, not its place among the built rows, to agree with
        // child().
        return row && row->property("index").isValid() ? row->property("index").toInt() : -1;
    }

    QAccessibleInterface* parent() const override
    {
        for (QQuickItem* above = list()->parentItem(); above; above = above->parentItem()) {
            // The topmost item has no parent and is skipped, so the window stands in for it below.
            if (!above->parentItem())
                break;
            if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(above))
                return found;
        }
        return list()->window() ? QAccessible::queryAccessibleInterface(list()->window()) : nullptr;
    }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QRect rect() const override
    {
        const QRectF scene = list()->mapRectToScene(QRectF(0, 0, list()->width(), list()->height()));
        const QPoint origin = list()->window() ? list()->window()->mapToGlobal(QPoint(0, 0)) : QPoint();
        // toAlignedRect rounds outward: x 10.5 with width 20 becomes 10 to 31. The window's origin
        // then moves the scene rectangle to screen coordinates.
        return scene.toAlignedRect().translated(origin);
    }
};

QAccessibleInterface* virtualListAccessibleFactory(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<VarnelVirtualListSemantics*>(object))
        return new VirtualListAccessible(list);
    // Null tells Qt that this factory does not handle the object.
    return nullptr;
}

} // namespace

VarnelVirtualListSemantics::VarnelVirtualListSemantics(QQuickItem* parent) : QQuickItem(parent)
{
    // A static initialiser runs once per process, so further lists do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(virtualListAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void VarnelVirtualListSemantics::setItemCount(int count)
{
    if (itemCount_ == count)
        return;
    itemCount_ = count;
    emit itemCountChanged();
}

void VarnelVirtualListSemantics::setView(QQuickItem* view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

QQuickItem* VarnelVirtualListSemantics::builtRow(int index) const
{
    if (!view_)
        return nullptr;
    // Read by property name, so this code needs no C++ type for the list view.
    const QVariant content = view_->property("contentItem");
    auto* rows = content.value<QQuickItem*>();
    if (!rows)
        return nullptr;
    for (QQuickItem* row : rows->childItems()) {
        const QVariant rowIndex = row->property("index");
        // Children of the content item without an `index`, such as a highlight, are passed over.
        if (rowIndex.isValid() && rowIndex.toInt() == index)
            return row;
    }
    return nullptr;
}

} // namespace varnel::ui
