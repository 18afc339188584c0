#pragma once
// One attachment to the isolate that carries the app's widget inspector: every inspector extension
// call with its parameters and how its answer is read, the object group the app keeps our objects
// in, the marker pub root that tells a restarted app from the one attached to, and the memory of
// the widget ids handed out (at most 4,096, oldest dropped first). Callers keep the session alive
// (std::shared_ptr) while its calls run.

#include "base/clock.h"
#include "base/json.h"
#include "preview_inspector/selection/preview_bounds.h"
#include "preview_inspector/session/inspector_node.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <chrono>
#include <exception>
#include <list>
#include <memory>
#include <optional>

namespace varnel::preview_inspector {

class VmServiceClient;

// What was handed out under an id: to tell a reused id of a restarted app from the original.
struct IssuedWidget {
    std::optional<QString> sourceKey;
    QString widgetType;
};

class InspectorSession {
public:
    static constexpr int kMaxIssued = 4096;
    static constexpr std::chrono::milliseconds kCallLimit{5000};

    InspectorSession(QSet<QString> extensions, QString objectGroup, QString isolateId, QString markerUri,
                     std::shared_ptr<VmServiceClient> client, TimerSource& timers, const Clock& clock);

    const QString& isolateId() const { return isolateId_; }
    const QString& objectGroup() const { return objectGroup_; }
    const QString& markerUri() const { return markerUri_; }
    // The path part of the marker URI, as the app lists its pub roots.
    const QString& markerPath() const { return markerPath_; }

    // Calls "ext.flutter.inspector.<method>" within 5 s; answers the decoded "result" when the
    // answer has one ("{…}" and "[…]" strings parsed), else the whole answer map.
    QCoro::Task<Json> call(const QString& method, QMap<QString, QString> params = {});

    QCoro::Task<std::optional<bool>> isWidgetCreationTracked();
    QCoro::Task<void> addPubRoots(const QList<QString>& roots);
    // Whether the marker is still among the app's pub roots: false means the app restarted. Null
    // when it cannot tell; a lost connection is raised.
    QCoro::Task<std::optional<bool>> isSameGeneration();
    QCoro::Task<bool> isWidgetTreeReady();
    QCoro::Task<std::optional<InspectorNode>> summaryTree();
    QCoro::Task<std::optional<InspectorNode>> selectedSummary();
    QCoro::Task<std::optional<InspectorNode>> selectedRaw();
    QCoro::Task<void> setSelection(const QString& valueId);
    QCoro::Task<std::optional<QString>> textData(const QString& valueId);
    QCoro::Task<std::optional<PreviewBounds>> sizeOf(const QString& valueId);
    QCoro::Task<bool> setSelectMode(bool enabled);
    QCoro::Task<std::optional<bool>> selectModeEnabled();
    QCoro::Task<void> disposeGroup();
    QCoro::Task<void> removeMarker();

    void remember(const QString& valueId, const QString& widgetType, const std::optional<QString>& sourceKey);
    bool isIssued(const QString& valueId) const { return index_.contains(valueId); }
    std::optional<IssuedWidget> issued(const QString& valueId) const;
    int issuedCount() const { return int(issued_.size()); }
    // The ids remembered, oldest first.
    QList<QString> issuedIds() const;
    // The isolate offers `extension`.
    bool has(const QString& extension) const { return extensions_.contains(extension); }
    // Time since the session was made or the generation last checked out.
    std::chrono::microseconds sinceGenerationCheck() const;

    // An RPC error telling that the connection went.
    static bool isConnectionLost(std::exception_ptr error);

private:
    QCoro::Task<std::optional<InspectorNode>> node(const QString& method, bool withChildren);

    QSet<QString> extensions_;
    QString objectGroup_, isolateId_, markerUri_, markerPath_;
    std::shared_ptr<VmServiceClient> client_;
    TimerSource& timers_;
    const Clock& clock_;
    Timestamp generationCheckedAt_;
    std::list<std::pair<QString, IssuedWidget>> issued_;
    QHash<QString, std::list<std::pair<QString, IssuedWidget>>::iterator> index_;
};

} // namespace varnel::preview_inspector
