#pragma once
// The right-hand task panel's state and what it shows: all sessions grouped by project under one of
// three filters (all, running, waiting for a look), with folded groups that stay folded across
// filters. Both start afresh each time the window opens the panel again.

#include "renewal_app/sessions/renewal_session.h"
#include "renewal_app/sessions/renewal_session_item.h"
#include "renewal_app/sessions/renewal_session_items.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace varnel::renewal_app {

struct RenewalTaskPanelGroup {
    QString path;
    QString name;
    QList<RenewalSession> sessions;
};

// 0: all, 1: board column 1, 2: board column 0; groups in the order of their first session.
QList<RenewalTaskPanelGroup> taskPanelGroups(const QList<RenewalSession>& sessions, int filter);

class RenewalTaskPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    // One map per group: path, name, count, collapsed and rows (RenewalSessionItem objects, none
    // while folded).
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)

public:
    explicit RenewalTaskPanelModel(QObject* parent = nullptr);

    void setSessions(const QList<RenewalSession>& sessions);
    void setOnOpen(std::function<void(const RenewalSession&)> onOpen) { onOpen_ = std::move(onOpen); }

    int filter() const { return filter_; }
    void setFilter(int filter);
    const QString& selectedId() const { return selectedId_; }
    void setSelectedId(const QString& id);
    int totalCount() const { return int(items_.sessions().size()); }
    QVariantList groups() const;
    QString emptyText() const;
    static QStringList filterLabels();

    Q_INVOKABLE void toggleGroup(const QString& path);
    Q_INVOKABLE void open(QObject* session);

signals:
    void changed();
    void openRequested(varnel::renewal_app::RenewalSessionItem* session);

private:
    RenewalSessionItems items_{this};
    int filter_ = 0;
    QString selectedId_;
    QStringList collapsed_;
    std::function<void(const RenewalSession&)> onOpen_;
};

} // namespace varnel::renewal_app
