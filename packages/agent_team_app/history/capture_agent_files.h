#pragma once
// Takes a checkpoint of a task's worktree: every file git lists as tracked or as untracked and not
// ignored, stored as blobs in the history store's folder, at most 2,000 files and 8 MiB in all.
// Hashing and compressing run on a background worker.

#include "agent_team_app/history/agent_history_store.h"
#include "core/contract/process_launcher.h"
#include "toolchain/containment/agent_worktree.h"

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <memory>

namespace varnel::agent_team_app {

// The checkpoint map (worktree-relative path to "sha256:<hex>", in path order) for a record's
// `files`. Git runs through `launcher`, uncontained, with its folders named by `facts` rather than
// by the worktree's own ".git" file. A link, anything that is not a regular file, a file reached
// through a linked folder, a refused path and a file that changes while read fail the capture.
QCoro::Task<QMap<QString, QString>> captureAgentFiles(const AgentHistoryStore& store, std::shared_ptr<core::ProcessLauncher> launcher,
                                                      QString worktree, toolchain::AgentWorktree facts);

} // namespace varnel::agent_team_app
