#pragma once
// The resource manager window over one monitor: the view state that lives as long as the window
// (view, search, filters, order, open process lists, stops in progress and the last stop failure),
// what the window shows for it, and the presses. Questions, the forced clean-up dialog and the
// window's own closing go through hooks, so the model runs without a window.

#include "agent_team_app/resources/resource_manager_rows.h"
#include "agent_team_app/resources/resource_monitor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::agent_team_app {

class ForceWorktreeDialogModel;

// Whether the monitor should sample: not while the application is hidden or suspended or the main
// window is minimised or hidden; a window that merely lost the focus still counts as shown.
bool resourceApplicationShown(Qt::ApplicationState state, std::optional<QWindow::Visibility> window);

class ResourceManagerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the resource manager's button")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool cleanupMode READ cleanupMode NOTIFY changed)
    Q_PROPERTY(bool removing READ removing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString scanLabel READ scanLabel NOTIFY changed)
    Q_PROPERTY(bool scanEnabled READ scanEnabled NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString sampleError READ sampleError NOTIFY changed)
    Q_PROPERTY(QString stopError READ stopError NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString sortKey READ sortKey NOTIFY changed)
    Q_PROPERTY(bool eligibleOnly READ eligibleOnly NOTIFY changed)
    Q_PROPERTY(bool sortBySize READ sortBySize NOTIFY changed)
    Q_PROPERTY(QString sampledText READ sampledText NOTIFY changed)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY changed)
    Q_PROPERTY(bool showApplicationRow READ showApplicationRow NOTIFY changed)
    Q_PROPERTY(QVariantMap applicationRow READ applicationRow NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QString deleteLabel READ deleteLabel NOTIFY changed)
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled NOTIFY changed)
    Q_PROPERTY(bool closeEnabled READ closeEnabled NOTIFY changed)
    Q_PROPERTY(bool wideScreen READ wideScreen WRITE setWideScreen NOTIFY changed)

public:
    using Confirm = std::function<QCoro::Task<bool>(ResourceQuestion question)>;
    using ShowForce = std::function<QCoro::Task<bool>(ForceWorktreeDialogModel* dialog)>;

    explicit ResourceManagerModel(ResourceMonitor* monitor, QObject* parent = nullptr);
    ~ResourceManagerModel() override;

    void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    void setShowForce(ShowForce showForce) { showForce_ = std::move(showForce); }
    // Pauses and restarts the monitor as the application and `window` are hidden and shown, from now
    // until the model goes.
    void followLifecycle(QWindow* window);
    void applyShown(bool shown);
    // The window has gone: continuations after a question or an action change nothing any more.
    void markClosed();
    bool isClosed() const { return closed_; }

    QString title() const;
    bool cleanupMode() const { return filter_.cleanupMode; }
    bool removing() const { return monitor_ && monitor_->removing(); }
    // Not dismissible: a removal or a stop runs.
    bool busy() const { return removing() || !stopping_.isEmpty(); }
    QString scanLabel() const;
    bool scanEnabled() const;
    QString note() const;
    QString sampleError() const;
    QString stopError() const { return stopError_.value_or(QString()); }
    QString query() const { return filter_.query; }
    QString sortKey() const;
    bool eligibleOnly() const { return filter_.eligibleOnly; }
    bool sortBySize() const { return filter_.sortBySize; }
    QString sampledText() const;
    QString selectedText() const;
    bool showApplicationRow() const;
    QVariantMap applicationRow() const;
    QVariantList groups() const { return groups_; }
    QVariantList cards() const { return cards_; }
    QString deleteLabel() const;
    bool deleteEnabled() const;
    bool closeEnabled() const { return !busy(); }
    bool wideScreen() const { return wideScreen_; }
    void setWideScreen(bool wide);

    // The rows the list shows now, in order.
    QList<ResourceWorkspace> visibleRows() const;
    const QSet<QString>& stopping() const { return stopping_; }
    const QSet<QString>& expanded() const { return expanded_; }

    Q_INVOKABLE void showProcesses();
    Q_INVOKABLE void showCleanup();
    Q_INVOKABLE void scanDisks();
    Q_INVOKABLE void setQuery(const QString& query);
    Q_INVOKABLE void setSortKey(const QString& key);
    Q_INVOKABLE void toggleEligibleOnly();
    Q_INVOKABLE void toggleSortBySize();
    Q_INVOKABLE void selectVisible();
    Q_INVOKABLE void toggleRow(const QString& id);
    Q_INVOKABLE void toggleExpanded(const QString& id);
    Q_INVOKABLE void stop(const QString& id);
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void force(const QString& id);
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void close();
    // The window's size on a screen of `screen`.
    Q_INVOKABLE QSizeF windowSize(const QSizeF& screen) const;

    QCoro::Task<void> stopRow(QString id);
    QCoro::Task<void> deleteRows();
    QCoro::Task<void> forceRow(QString id);

signals:
    void changed();
    // The window closes itself on this.
    void closeRequested();

private:
    void rebuild();
    std::optional<ResourceWorkspace> rowOf(const QString& id) const;
    QVariantMap rowEntry(const ResourceWorkspace& row) const;
    QVariantList processEntries(const std::optional<ResourceUsage>& usage) const;

    QPointer<ResourceMonitor> monitor_;
    Confirm confirm_;
    ShowForce showForce_;
    ResourceRowFilter filter_;
    QSet<QString> expanded_;
    QSet<QString> stopping_;
    std::optional<QString> stopError_;
    bool wideScreen_ = true;
    bool closed_ = false;
    std::optional<bool> shown_;
    QPointer<QWindow> window_;
    QVariantList groups_;
    QVariantList cards_;
};

} // namespace varnel::agent_team_app
