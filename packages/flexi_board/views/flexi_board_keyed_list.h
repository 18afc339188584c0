#pragma once
// A list of ids as a model whose rows keep their delegates: a new list is reached by removing the
// ids that left, moving the ones that stayed and inserting the new ones, so a column's or a card's
// view (and whatever state it holds) lives as long as its id, across rebuilds and reordering.

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnel::flexi_board {

class FlexiBoardKeyedList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList ids READ ids WRITE setIds NOTIFY idsChanged)
    Q_PROPERTY(int count READ count NOTIFY idsChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    QStringList ids() const { return ids_; }
    void setIds(const QStringList& ids);
    int count() const { return int(ids_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void idsChanged();

private:
    QStringList ids_;
};

} // namespace varnel::flexi_board
