#pragma once
// The visible events as a list model, so that the table builds only the rows in view: a row's
// texts are made when the view asks for them, never for the whole list.
#include "projects_app/operational_logs/operational_log_event.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace varnel::projects_app {

class OperationalLogRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the logs page's model")

public:
    enum Role { eventIdRole = Qt::UserRole + 1, timeRole, levelRole, toneRole, sourceRole, messageRole, originalRole, accessibleRole };

    explicit OperationalLogRows(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // A reset only when the list is another one: the controller hands out the same shared list
    // until its batch, levels or search change.
    void setEvents(const QList<OperationalLogEvent>& events);
    const QList<OperationalLogEvent>& events() const { return events_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<OperationalLogEvent> events_;
};

} // namespace varnel::projects_app
