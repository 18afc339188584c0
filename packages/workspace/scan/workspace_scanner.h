#pragma once
// Lists the direct children of one workspace folder, for the explorer's lazy tree and the
// searchable-file walk. It never descends, never follows a link while listing, refuses folders that
// lie or resolve outside the root, and hides the root's own `.varnel` metadata folder.

#include "workspace/scan/directory_listing.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace varnel::workspace {

// True for keys whose first segment is ".varnel": only the metadata folder in the root is hidden.
bool hideVarnelMetadata(const QString& pathKey);

class WorkspaceScanner {
public:
    explicit WorkspaceScanner(const QString& rootDirectory);

    const QString& root() const { return root_; }
    // `relativePath` "" and "." both mean the root. Never throws for refusals or OS failures.
    QCoro::Task<DirectoryListing> children(QString relativePath) const;

private:
    QString root_;
    std::function<bool(const QString&)> hide_;
};

} // namespace varnel::workspace
