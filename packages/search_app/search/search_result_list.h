#pragma once
// The search results: hits grouped by file in first-hit order, a keyboard cursor, collapsed files
// kept for the list's whole life, and the files found missing since the run started. Rows for
// arriving hits are appended rather than rebuilt from the whole hit list, and the collector's
// notifications are taken at most once per turn of the event loop, so a run streaming many hits does
// not rebuild the list per hit.

#include "base/lifetime.h"
#include "search_app/search/search_result_collector.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace varnel::search_app {

struct SearchResultCallbacks {
    // Whether the hit's file still exists.
    std::function<QCoro::Task<bool>(QString path)> hitExists;
    // Open the file revealed at the hit; the keyboard focus stays where it is.
    std::function<QCoro::Task<bool>(workspace::SearchHit hit)> preview;
    // Open the hit in the editor; false when no editor took it.
    std::function<QCoro::Task<bool>(workspace::SearchHit hit)> open;
};

class SearchResultList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The search result list is made in C++.")
    Q_PROPERTY(int cursor READ cursor NOTIFY cursorChanged)
    Q_PROPERTY(QString missingPath READ missingPathText NOTIFY missingPathChanged)
    Q_PROPERTY(bool hasMissingPath READ hasMissingPath NOTIFY missingPathChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty WRITE setShowEmpty NOTIFY showEmptyChanged)
    Q_PROPERTY(bool hasHits READ hasHits NOTIFY rowsRebuilt)

public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        PathRole,
        CountRole,
        CollapsedRole,
        GoneRole,
        HitIndexRole,
        LocationRole,
        BeforeRole,
        MatchRole,
        AfterRole,
        KeyRole,
    };

    explicit SearchResultList(QObject* parent = nullptr);
    ~SearchResultList() override;

    void setCallbacks(SearchResultCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // Listens to the collector from now on; another collector moves the subscription.
    void setCollector(SearchResultCollector* collector);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int cursor() const { return cursor_; }
    bool showEmpty() const { return showEmpty_; }
    void setShowEmpty(bool showEmpty);
    bool hasHits() const { return collector_ && !collector_->isEmpty(); }
    const std::optional<QString>& missingPath() const { return missingPath_; }
    QString missingPathText() const { return missingPath_.value_or(QString()); }
    bool hasMissingPath() const { return missingPath_.has_value(); }
    const QSet<QString>& gonePaths() const { return gone_; }
    bool isCollapsed(const QString& path) const { return collapsed_.contains(path); }

    // Not owned. With one, the list takes the collector's notices after the next frame, at most once
    // a frame, and tells the editor to take the focus after the frame; without one, once per turn of
    // the event loop and at once.
    void setFrameScheduler(vexa_kit::FrameScheduler* scheduler) { scheduler_ = scheduler; }
    // The frame scheduler of a view's engine, for the view to hand over.
    Q_INVOKABLE void followFramesOf(QObject* view);
    // Takes the collector's hits now rather than on the next turn.
    void refresh();

    // Up, Down, Left, Right and Enter; false for any other key.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void doubleTapRow(int row);
    Q_INVOKABLE void dismissMissing();

    // True when the file is known or found to be gone; a found one is remembered.
    QCoro::Task<bool> isGone(QString path);
    QCoro::Task<void> openHit(workspace::SearchHit hit);
    QCoro::Task<void> previewHit(workspace::SearchHit hit);

signals:
    void cursorChanged();
    void missingPathChanged();
    void showEmptyChanged();
    void rowsRebuilt();
    // An opened hit's editor should take the keyboard focus once the frame is done.
    void focusEditorRequested();

private:
    struct Row {
        QString path;
        // -1 for a group row.
        qsizetype hitIndex = -1;
        qsizetype count = 0;
    };

    void scheduleRefresh();
    void rebuild();
    bool appendArrived();
    void afterRowsChanged();
    void setCursor(int cursor);
    void moveBy(int delta);
    void setCollapsedAtCursor(bool collapsed);
    void flip(const QString& path);
    void activate(int row);
    int firstHitRow() const;
    void setMissingPath(std::optional<QString> path);
    QString rowPath(int row) const;
    void markGone(const QString& path);

    QPointer<SearchResultCollector> collector_;
    QPointer<vexa_kit::FrameScheduler> scheduler_;
    QMetaObject::Connection collectorConnection_;
    SearchResultCallbacks callbacks_;
    QList<Row> rows_;
    // Group rows by path.
    QHash<QString, int> groupRows_;
    QString lastGroupPath_;
    qsizetype builtHits_ = 0;
    qsizetype lastCount_ = 0;
    int cursor_ = 0;
    bool cursorPlaced_ = false;
    bool refreshPending_ = false;
    bool showEmpty_ = false;
    QSet<QString> collapsed_;
    QSet<QString> gone_;
    std::optional<QString> missingPath_;
    Lifetime lifetime_{QStringLiteral("the search result list")};
};

} // namespace varnel::search_app
