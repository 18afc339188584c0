/*
 * Sorts the output of a failed git run into a failure kind, and turns a failure into the Korean
 * sentence a person reads. Sorting is a search for known phrases in the lowercased output, with
 * the rules tried in a fixed order and `unavailable` as the fallback. A second, narrower search
 * tells a missing author from a failed signature, which both sort as `identity`. The message for
 * `identity` then depends on the gap stored in the failure.
 */
#include "source_control_app/git/git_write_failure.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace varnel::source_control_app {

QString GitWriteFailure::text() const { return QStringLiteral("GitWriteFailure(%1)").arg(enumName(kind_)); }

// Hashes the kind alone. Two identity failures with different gaps collide, but equal failures
// still hash equal, which is what a hash container needs.
size_t qHash(const GitWriteFailure& failure, size_t seed) { return qHashMulti(seed, int(failure.kind())); }

void PrintTo(const GitWriteFailure& failure, std::ostream* out) { *out << failure.text().toStdString(); }

QString gitFailureMessage(const GitWriteFailure& failure)
{
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added kind that has no message. The empty string at the end is reached only by a value
    // outside the enum.
    switch (failure.kind()) {
    case GitWriteFailureKind::notRepository:
        return QStringLiteral("이 폴더는 Git 저장소가 아니에요.");
    case GitWriteFailureKind::unavailable:
        return QStringLiteral("Git 작업을 완료하지 못했어요. 터미널에서 설정과 저장소 상태를 확인해 주세요.");
    case GitWriteFailureKind::changed:
        return QStringLiteral("저장소나 스테이지한 변경이 바뀌었어요. 다시 확인한 뒤 시도해 주세요.");
    case GitWriteFailureKind::detached:
        return QStringLiteral("브랜치를 확인한 뒤 시도해 주세요. 분리된 HEAD에서는 이 동작을 할 수 없어요.");
    case GitWriteFailureKind::empty:
        return QStringLiteral("커밋할 변경을 먼저 스테이지해 주세요.");
    case GitWriteFailureKind::message:
        return QStringLiteral("커밋 메시지를 1~4096자로 입력해 주세요.");
    case GitWriteFailureKind::conflict:
        return QStringLiteral("충돌을 해결하고 스테이지한 뒤 다시 시도해 주세요.");
    case GitWriteFailureKind::identity: {
        // A person on a fresh machine needs to know which setting to make, and how.
        const GitIdentityGap gap = failure.identityGap();
        // The test for both gaps has to come first: with name and email both unset, either single
        // test below would also match and name only half of what is to be set.
        if (gap.name && gap.email)
            return QStringLiteral("Git 작성자 이름(user.name)과 메일 주소(user.email)가 설정되지 않았어요. 터미널에서 "
                                  "git config --global user.name \"이름\"과 git config --global user.email \"메일 주소\"로 "
                                  "설정한 뒤 다시 시도해 주세요.");
        if (gap.name)
            return QStringLiteral("Git 작성자 이름(user.name)이 설정되지 않았어요. 터미널에서 git config --global user.name "
                                  "\"이름\"으로 설정한 뒤 다시 시도해 주세요.");
        if (gap.email)
            return QStringLiteral("Git 작성자 메일 주소(user.email)가 설정되지 않았어요. 터미널에서 git config --global "
                                  "user.email \"메일 주소\"로 설정한 뒤 다시 시도해 주세요.");
        // Neither gap is known here, as after a signing failure, so the text names both the author
        // and the signing settings.
        return QStringLiteral("Git 작성자 또는 서명 설정을 확인한 뒤 다시 시도해 주세요.");
    }
    case GitWriteFailureKind::authentication:
        return QStringLiteral("인증을 확인한 뒤 다시 시도해 주세요.");
    case GitWriteFailureKind::rejected:
        return QStringLiteral("원격에 다른 변경이 있어요. 터미널에서 확인한 뒤 다시 시도해 주세요.");
    case GitWriteFailureKind::remoteMissing:
        return QStringLiteral("보낼 원격 저장소를 찾지 못했어요. 터미널에서 원격 주소와 브랜치를 설정해 주세요.");
    case GitWriteFailureKind::timeout:
    case GitWriteFailureKind::uncertain:
        return QStringLiteral("Git 작업의 결과를 확인하지 못했어요. 상태를 다시 읽거나 터미널에서 결과를 확인해 주세요.");
    case GitWriteFailureKind::cancelled:
        return QStringLiteral("Git 작업을 닫았어요. 다시 열어 실제 상태를 확인해 주세요.");
    }
    return {};
}

namespace {

struct GitOutputRule {
    // Written in lower case, because the text they are searched in has been lowercased; a needle
    // with a capital would never match.
    QStringList needles;
    GitWriteFailureKind kind;
};

// First match wins. The authentication needles are whole phrases of git's and its transports'
// messages: a bare "permission denied", "401" or "403" also matches a lock file git cannot create
// or a commit id, and would send the person to sign in again for a local fault.
const QList<GitOutputRule>& gitOutputRules()
{
    static const QList<GitOutputRule> rules{
        {{QStringLiteral("authentication"), QStringLiteral("could not read username"),
          QStringLiteral("permission denied (publickey"), QStringLiteral("remote: permission to"),
          QStringLiteral("returned error: 401"), QStringLiteral("returned error: 403"), QStringLiteral("http 401"),
          QStringLiteral("http 403")},
         GitWriteFailureKind::authentication},
        {{QStringLiteral("non-fast-forward"), QStringLiteral("[rejected]"), QStringLiteral("fetch first")},
         GitWriteFailureKind::rejected},
        {{QStringLiteral("tell me who you are"), QStringLiteral("unable to auto-detect email"), QStringLiteral("empty ident name"),
          QStringLiteral("auto-detection is disabled"), QStringLiteral("gpg failed"), QStringLiteral("failed to sign")},
         GitWriteFailureKind::identity},
        {{QStringLiteral("unmerged"), QStringLiteral("unresolved conflict")}, GitWriteFailureKind::conflict},
    };
    return rules;
}

} // namespace

GitWriteFailureKind gitFailureKindOf(const QString& stdout, const QString& stderr)
{
    // The line feed keeps the end of one stream and the start of the other from joining into a
    // phrase that neither of them holds.
    const QString text = (stdout + QLatin1Char('\n') + stderr).toLower();
    // Rule order decides when several phrases occur: output with both "returned error: 403" and
    // "[rejected]" is `authentication`. A line with "[remote rejected]" does not contain
    // "[rejected]", so without another needle it ends as `unavailable`.
    for (const GitOutputRule& rule : gitOutputRules())
        for (const QString& needle : rule.needles)
            if (text.contains(needle))
                return rule.kind;
    return GitWriteFailureKind::unavailable;
}

bool gitLacksAuthor(const QString& stdout, const QString& stderr)
{
    const QString text = (stdout + QLatin1Char('\n') + stderr).toLower();
    // These are the author phrases of the identity rule without its two signing phrases, so "gpg
    // failed to sign the data" is of kind `identity` yet gives false here. A new author phrase
    // belongs in both lists.
    for (const char* needle : {"tell me who you are", "unable to auto-detect email", "empty ident name", "auto-detection is disabled"})
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

} // namespace varnel::source_control_app
