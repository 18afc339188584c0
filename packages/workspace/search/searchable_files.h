#pragma once
// The workbench's list of files to search: every file of the workspace that is not ignored and not in
// a repository's own store (".git", a folder or a linked worktree's file, at any depth). Folders
// are visited with a stack (the one found last first); unreadable folders are skipped, ignored
// folders are not entered, and links are listed as files, never entered.

#include "workspace/ignore/ignore_matcher.h"
#include "workspace/scan/workspace_scanner.h"

#include <QCoroTask>
#include <functional>
#include <memory>

namespace varnel::workspace {

// Workspace-relative paths in visiting order. A failure of the ignore matcher ends the walk with it.
QCoro::Task<QList<QString>> searchableFiles(std::shared_ptr<const WorkspaceScanner> scanner,
                                            std::shared_ptr<IgnoreMatcher> ignore);

// The same walk, handing each folder's files to `feed` as soon as they are known; it stops early
// once `feed` answers false.
QCoro::Task<void> feedSearchableFiles(std::shared_ptr<const WorkspaceScanner> scanner, std::shared_ptr<IgnoreMatcher> ignore,
                                      std::function<bool(QList<QString>)> feed);

} // namespace varnel::workspace
