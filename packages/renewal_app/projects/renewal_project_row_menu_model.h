#pragma once
// The state behind one row's menu: its entries for the row's project, and the folder reveal with
// its revealing flag and the error that stays, with a retry button, until the next reveal starts.
// It lives as long as its row; a reveal that ends after the row is gone changes nothing.

#include "renewal_app/projects/renewal_projects_table_model.h"
#include "vexa_kit/menu/menu_entry.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalProjectRowMenuModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::renewal_app::RenewalProjectsTableModel* table READ table WRITE setTable NOTIFY entryChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY entryChanged)
    Q_PROPERTY(bool withLaunch READ withLaunch WRITE setWithLaunch NOTIFY entryChanged)
    Q_PROPERTY(bool revealing READ revealing NOTIFY revealChanged)
    Q_PROPERTY(QString revealError READ revealError NOTIFY revealChanged)
    Q_PROPERTY(QString menuTooltip READ menuTooltip NOTIFY entryChanged)
    // Maps of label, action, enabled and critical, in menu order.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The kit ContextMenuHost that shows the entries; it always holds the current ones.
    Q_PROPERTY(QQuickItem* menuHost READ menuHost WRITE setMenuHost NOTIFY menuHostChanged)

public:
    explicit RenewalProjectRowMenuModel(QObject* parent = nullptr);

    RenewalProjectsTableModel* table() const { return table_; }
    void setTable(RenewalProjectsTableModel* table);
    const QString& path() const { return path_; }
    void setPath(const QString& path);
    bool withLaunch() const { return withLaunch_; }
    void setWithLaunch(bool withLaunch);
    bool revealing() const { return revealing_; }
    const QString& revealError() const { return revealError_; }
    QString menuTooltip() const;
    QVariantList entries() const;
    // The same entries as the kit's menu records, each running its action through `trigger`.
    QList<vexa_kit::MenuItemRecord> menuItems();

    // Runs one of the entries' actions ("open", "launch", "detail", "rename", "reveal", "remove");
    // a disabled one does nothing.
    Q_INVOKABLE void trigger(const QString& action);
    Q_INVOKABLE void reveal();
    QQuickItem* menuHost() const { return menuHost_; }
    void setMenuHost(QQuickItem* host);
    // Opens the menu at (32, 32) of `anchor` after the next frame, when the row is still there.
    Q_INVOKABLE void showMenu(QQuickItem* anchor);

signals:
    void entryChanged();
    void entriesChanged();
    void revealChanged();
    void menuHostChanged();

private:
    QCoro::Task<void> revealFolder();
    std::optional<projects_app::ProjectEntry> entry() const;
    bool enabled(const QString& action) const;

    QPointer<RenewalProjectsTableModel> table_;
    QPointer<QQuickItem> menuHost_;
    QString path_;
    bool withLaunch_ = false;
    bool revealing_ = false;
    QString revealError_;
};

} // namespace varnel::renewal_app
