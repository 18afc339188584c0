#pragma once
// What the git write notice says for a notice: its tone, title, detail and actions, and the command
// "명령 복사" hands over. Pure, so every row of the notice is tested without a window.

#include "source_control_app/git/git_write_notice.h"

#include <QList>
#include <QString>

namespace varnel::source_control_app {

enum class GitNoticeActionKind { push, close, remote, refresh, retry, copy };

struct GitNoticeAction {
    GitNoticeActionKind kind = GitNoticeActionKind::close;
    QString label;
    // "varnel.git.notice." followed by the action.
    QString key;
    bool quiet = false;
    bool operator==(const GitNoticeAction&) const = default;
};

struct GitWriteNoticeContent {
    // A commit or a push; a problem is a danger toast.
    bool success = false;
    QString title;
    QString detail;
    QList<GitNoticeAction> actions;
    bool operator==(const GitWriteNoticeContent&) const = default;
};

// `readFailure`: the controller holds the failure of its last read. `largeText`: see gitNoticeLargeText.
GitWriteNoticeContent gitWriteNoticeContentOf(const GitWriteNotice& notice, bool readFailure, bool largeText);
// 13 points under the text scale exceed 19.5.
bool gitNoticeLargeText(double textScale);
// 56 with large text, else 32.
double gitNoticeButtonHeight(bool largeText);
// "gh auth login" for an authentication failure pushing to GitHub, else "git status".
QString gitNoticeCommandOf(const GitWriteProblem& problem);

} // namespace varnel::source_control_app
