#pragma once
// What the virtual list tells assistive technology: a list of `itemCount` children, of which only
// the rows in view exist. Qt's own node would count the built rows alone, so the list installs an
// accessibility interface of its own for this item.

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelVirtualListSemantics : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY itemCountChanged)
    // The list view whose delegates carry an `index`.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit VarnelVirtualListSemantics(QQuickItem* parent = nullptr);

    int itemCount() const { return itemCount_; }
    void setItemCount(int count);
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);

    // The built row of `index`; null when it is out of view.
    QQuickItem* builtRow(int index) const;

signals:
    void itemCountChanged();
    void viewChanged();

private:
    int itemCount_ = 0;
    QPointer<QQuickItem> view_;
};

} // namespace varnel::ui
