#pragma once
// The apps list's cards as a list model, so a card whose app stays keeps its delegate (and its live
// preview) when the controller changes: only a new sequence of apps makes the cards anew.

#include "customer_app/projects/customer_projects_rules.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerProjectCardList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by CustomerProjectsModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ProjectIdRole = Qt::UserRole + 1,
        NameRole,
        BusyRole,
        CanEditRole,
        DeleteAvailableRole,
        HasPreviewRole,
        PreviewAddressRole,
        ReloadTokenRole,
        StatusLabelRole,
        StatusTextRole,
        StatusFillRole,
        StatusIconRole,
        LinkLineRole,
        OpenLabelRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cards_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(cards_.size()); }
    const QList<CustomerProjectCard>& cards() const { return cards_; }
    const CustomerProjectCard* find(const QString& projectId) const;
    // Takes the new cards: in place when the apps are the same ones in the same order.
    void setCards(QList<CustomerProjectCard> cards);

signals:
    void countChanged();

private:
    QList<CustomerProjectCard> cards_;
};

} // namespace varnel::customer_app
