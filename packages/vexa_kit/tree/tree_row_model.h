#pragma once
// The shown rows of a tree as a list model for its QML rows. A new list of rows keeps the delegates
// of rows whose keys stay in place (the same key before and after the rows that change), so a
// toggle only adds or removes the rows below its branch and the branch's chevron turns rather than
// appears anew; kept rows whose contents changed are told as changed.

#include "vexa_kit/tree/tree_rows.h"

#include <QAbstractListModel>
#include <functional>

namespace varnel::vexa_kit {

class TreeRowModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, DepthRole, BranchRole, ExpandedRole, NodeRole, RenamableRole };

    using NodeTest = std::function<bool(const vexa_core::CoreTreeNode&)>;

    // `renamable` answers the renamable role; the state decides it.
    explicit TreeRowModel(NodeTest renamable, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<TreeVisibleRow>& rows() const { return rows_; }
    // `expanded` tells each row's expansion as it is now.
    void show(const QList<TreeVisibleRow>& next, const NodeTest& expanded);
    // The renamable answers may differ now.
    void renamableChanged();

private:
    NodeTest renamable_;
    QList<TreeVisibleRow> rows_;
    // The expansion each row was shown with.
    QList<bool> expanded_;
};

} // namespace varnel::vexa_kit
