#pragma once
// Carries a document's undo history from the web-editor surface that shows it to the one that opens it
// next, when its tab moves to another group, is split off, or its file is renamed. Surfaces register the
// documents they hold; with none registered (every document in the native editor) a capture does
// nothing and completes at once.

#include "base/clock.h"
#include "editor/webeditor/varnel_monaco_history_mailbox.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <chrono>
#include <map>
#include <optional>

namespace varnel::editor {

// What the handoff needs of a surface: its history of one document, or none.
class VarnelMonacoHistorySource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<VarnelMonacoHistory>> exportHistory(QString path) = 0;
};

class VarnelMonacoHistoryHandoff {
public:
    explicit VarnelMonacoHistoryHandoff(const varnel::Clock& clock = varnel::SystemClock::instance(),
                                        varnel::TimerSource& timers = varnel::RealTimerSource::instance());
    virtual ~VarnelMonacoHistoryHandoff() = default;

    static constexpr std::chrono::milliseconds kExportLimit{800};

    // Before the tab of `path` leaves the group `scope`; never fails the move.
    virtual QCoro::Task<void> capture(QString path, qint64 scope);
    // Before `oldPath` becomes `newPath`; waits for every surface that holds it.
    virtual QCoro::Task<void> captureRename(QString oldPath, QString newPath);

    void registerSurface(std::optional<qint64> scope, const QString& path, VarnelMonacoHistorySource* surface);
    // Only while the entry still names `surface`.
    void unregisterSurface(std::optional<qint64> scope, const QString& path, const VarnelMonacoHistorySource* surface);
    bool holds(std::optional<qint64> scope, const QString& path) const;

    VarnelMonacoHistoryMailbox& mailbox() { return mailbox_; }

private:
    QCoro::Task<std::optional<VarnelMonacoHistory>> exportBounded(QPointer<VarnelMonacoHistorySource> surface, QString path);

    std::map<std::pair<std::optional<qint64>, QString>, QPointer<VarnelMonacoHistorySource>> registry_;
    VarnelMonacoHistoryMailbox mailbox_;
    varnel::TimerSource* timers_;
};

} // namespace varnel::editor
