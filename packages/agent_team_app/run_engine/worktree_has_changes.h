#pragma once
// Raised when a task's worktree still holds changes (ignored files included) and removal was not
// forced; callers tell it apart by its type to offer forcing or keeping the changes.

#include "base/failures.h"

#include <QList>
#include <QString>

namespace varnel::agent_team_app {

class WorktreeHasChanges : public VarnelError {
public:
    explicit WorktreeHasChanges(QList<QString> lines) : lines_(std::move(lines)) {}

    static QString message() { return QStringLiteral("커밋하지 않은 변경 또는 추적되지 않은 파일(무시된 파일 포함)이 있습니다."); }
    // The git status output split at line feeds.
    const QList<QString>& lines() const { return lines_; }
    QString text() const override { return message(); }

private:
    QList<QString> lines_;
};

} // namespace varnel::agent_team_app
