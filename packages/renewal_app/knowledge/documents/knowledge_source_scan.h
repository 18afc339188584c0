#pragma once
// One look at a project's source files for the document change watcher: depth first from the root,
// links not followed, ignored folders left out, at most 10,000 listed entries. It gives the event
// loop back every few milliseconds, because it runs every 2 s while the documents are on screen.

#include "base/iso_time.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <functional>

namespace varnel::renewal_app {

struct KnowledgeSourceStamp {
    Timestamp modified{};
    qint64 size = 0;
    bool operator==(const KnowledgeSourceStamp&) const = default;
};

struct KnowledgeSourceScan {
    // False when the entry limit was reached, a folder or file could not be read, or the scan was
    // stopped: files missing from it may still exist.
    bool complete = true;
    // By root-relative, "/"-separated path.
    QHash<QString, KnowledgeSourceStamp> files;
    // The keys of `files` in the order found.
    QList<QString> order;
};

inline constexpr int kKnowledgeScanEntryLimit = 10'000;

// `stopped` is asked at every entry and after every pause; once it answers true the scan ends
// incomplete. Errors other than the file system's propagate.
QCoro::Task<KnowledgeSourceScan> scanKnowledgeSources(QString root, std::function<bool()> stopped);

} // namespace varnel::renewal_app
