#pragma once
// Remembers, for every document last organised into the knowledge page, which source files of the
// project changed since, so the document view can warn that the document may be stale. It learns of
// changes from a recursive watch of the project folder and from rescans (at every load, and every
// 2 s while the documents are on screen). Memory only: nothing is written to disk.

#include "base/clock.h"
#include "base/iso_time.h"
#include "renewal_app/knowledge/documents/knowledge_document.h"
#include "workspace/watch/directory_watch_source.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace varnel::renewal_app {

class KnowledgeDocumentChanges : public QObject {
    Q_OBJECT
public:
    // Without a watch source the system's is used.
    explicit KnowledgeDocumentChanges(QString root, Clock& clock = SystemClock::instance(),
                                      TimerSource& timers = RealTimerSource::instance(),
                                      std::shared_ptr<workspace::DirectoryWatchSource> watches = {}, QObject* parent = nullptr);
    ~KnowledgeDocumentChanges() override;

    // The baseline scan, run once, at the first call (the first rescan calls it): files changed
    // before it are part of the baseline, not changes.
    QCoro::Task<void> ready();
    // Rescans and records what changed since the last scan; skipped while one runs.
    QCoro::Task<void> checkSources();
    // Records that these documents were just organised: one whose text is unchanged keeps its
    // recorded changes, any other starts without.
    void organized(const QList<KnowledgeDocument>& documents);
    // While active, rescans every 2 s.
    void setActive(bool active);
    // In the order first recorded; empty for a document never organised.
    QStringList sourcesFor(const QString& documentPath) const;
    std::optional<Timestamp> organizedAt() const;
    // Stops the timers and the watch; scans still under way change nothing and tell nobody.
    void dispose();
    bool isWatching() const;

signals:
    // A document's change set grew, documents were organised, or a minute passed since then.
    void changed();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// "방금", "<m>분 전", "<h>시간 전" or "<d>일 전" for the time from `time` to `now`.
QString knowledgeOrganizedAgo(Timestamp time, Timestamp now);

} // namespace varnel::renewal_app
