#pragma once
// Every way a source-control read or write can fail, whether found before git runs or read from
// git's own output. Each kind has one message for people (`gitFailureMessage`); after `timeout` and
// `uncertain` git may or may not have written something, so both send the person to check.

#include "base/enum_text.h"
#include "base/failures.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::source_control_app {

VARNEL_ENUM(GitWriteFailureKind, notRepository, unavailable, changed, detached, empty, message, conflict, identity,
            authentication, rejected, remoteMissing, timeout, uncertain, cancelled)

// For `identity`: the author settings git found unset, so the message can name them; both false
// when git refused for another reason (a signing failure) or the settings could not be read.
struct GitIdentityGap {
    bool name = false;
    bool email = false;
    bool operator==(const GitIdentityGap&) const = default;
};

class GitWriteFailure : public VarnelError {
public:
    explicit GitWriteFailure(GitWriteFailureKind kind, GitIdentityGap identityGap = {}) : kind_(kind), identityGap_(identityGap) {}
    GitWriteFailureKind kind() const { return kind_; }
    const GitIdentityGap& identityGap() const { return identityGap_; }
    // "GitWriteFailure(changed)"
    QString text() const override;
    bool operator==(const GitWriteFailure& other) const { return kind_ == other.kind_ && identityGap_ == other.identityGap_; }

private:
    GitWriteFailureKind kind_;
    GitIdentityGap identityGap_;
};

size_t qHash(const GitWriteFailure& failure, size_t seed = 0);
void PrintTo(const GitWriteFailure& failure, std::ostream* out);

// The Korean text a person sees for the failure.
QString gitFailureMessage(const GitWriteFailure& failure);

// The kind of a git run that exited non-zero, from its standard output and standard error.
GitWriteFailureKind gitFailureKindOf(const QString& stdout, const QString& stderr);

// Whether git refused for want of an author (name or e-mail), not for a failed signature.
bool gitLacksAuthor(const QString& stdout, const QString& stderr);

// The result of `step`, or none when it failed with any kind but `cancelled`: for the steps whose
// failure only leaves an outcome unproven, while a close still ends the whole operation.
template <class T>
QCoro::Task<std::optional<T>> unlessGitFailed(QCoro::Task<T> step)
{
    std::optional<T> value;
    try {
        value = co_await std::move(step);
    } catch (const GitWriteFailure& failure) {
        if (failure.kind() == GitWriteFailureKind::cancelled)
            throw;
    }
    co_return value;
}

} // namespace varnel::source_control_app
