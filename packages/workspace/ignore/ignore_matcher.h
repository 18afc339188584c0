#pragma once
// Decides, one folder listing at a time, which entries of a workspace are ignored. When the root is
// a git work tree git decides (`git check-ignore`, every source git knows); otherwise only the
// root's own `.gitignore` does. Answers are cached per folder until `invalidate`.

#include "base/clock.h"
#include "base/enum_text.h"
#include "core/contract/process_launcher.h"
#include "workspace/ignore/gitignore_rules.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>

namespace varnel::workspace {

VARNEL_ENUM(IgnoreMode, fileRules, gitAuthoritative, fileRulesFallback)

class IgnoreMatcher {
public:
    static constexpr std::chrono::seconds kGitTimeout{5};

    // Never fails: an unreadable `.gitignore` gives no rules, an unusable git (or no launcher) gives
    // `fileRulesFallback`.
    static QCoro::Task<std::shared_ptr<IgnoreMatcher>> open(std::shared_ptr<core::ProcessLauncher> launcher,
                                                            QString rootDirectory,
                                                            varnel::TimerSource& timers = varnel::RealTimerSource::instance());

    IgnoreMode mode() const { return mode_; }
    const QString& root() const { return root_; }
    const GitignoreRules& rules() const { return rules_; }

    // `paths` are sibling path keys of one folder; `directories` those of them that are folders.
    // A git exchange that fails to start propagates (and is not cached); one that exits above 1 or
    // overruns the bound hides nothing and is cached.
    QCoro::Task<QSet<QString>> ignoredAmong(QList<QString> paths, QSet<QString> directories);
    // Forgets every cached folder and reads the root rules again; the mode stays.
    QCoro::Task<void> invalidate();
    // Forgets the cached answers of these folders ("." for the root), whose entries changed on disk.
    void forgetFolders(const QSet<QString>& folderKeys);

    IgnoreMatcher(IgnoreMode mode, QString root, std::shared_ptr<core::ProcessLauncher> launcher, varnel::TimerSource& timers);

private:
    QCoro::Task<QSet<QString>> askGit(QList<QString> paths);
    void readRootRules();

    IgnoreMode mode_;
    QString root_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
    varnel::TimerSource& timers_;
    GitignoreRules rules_;
    QHash<QString, QSet<QString>> cache_;
};

} // namespace varnel::workspace
