/*
 * Checks how the text git prints becomes a failure kind, and how a failure becomes the message
 * shown to the user. The first part is a table run through gitFailureKindOf, with one test per
 * captured output. The second part feeds kinds and author gaps to gitFailureMessage and compares
 * the full texts. A kind alone selects the message except for identity, where the gap can replace
 * the general text by one that names the settings to make.
 */
#include "source_control_app/git/git_write_failure.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

// One row of the mapping table. The two streams are kept apart because git splits its report: a
// push may print the rejected ref on standard output and only a general error on standard error.
// Both have to be searched to find the kind.
struct GitOutputCase {
    const char* stdout;
    const char* stderr;
    // Output that matches no specific rule is expected as unavailable. That includes git's own
    // "not a git repository" text, which does not give notRepository.
    GitWriteFailureKind kind;
};

// Has no state of its own; it only ties the rows to the test body. To cover a new output, add a
// row to the instantiation.
class GitFailureMapping : public ::testing::TestWithParam<GitOutputCase> {};

// Rows come in near pairs that pin down how narrow a rule must be. For example, 403 after
// "returned error:" means authentication, but "403fe12" does not, and "Permission denied" counts
// from ssh but not for index.lock. Loosening a pattern should make one of the pair fail.
TEST_P(GitFailureMapping, MapsGitsOwnOutputToItsKind)
{
    const GitOutputCase& output = GetParam();
    // Prints both streams on a mismatch, since the generated test names carry only an index.
    EXPECT_EQ(gitFailureKindOf(QString::fromUtf8(output.stdout), QString::fromUtf8(output.stderr)), output.kind)
        << output.stdout << " | " << output.stderr;
}

// Outputs as git 2.39 and its transports print them.
INSTANTIATE_TEST_SUITE_P(
    RealOutputs, GitFailureMapping,
    ::testing::Values(
        GitOutputCase{"", "fatal: Authentication failed for 'https://github.com/o/r.git/'", GitWriteFailureKind::authentication},
        GitOutputCase{"", "git@github.com: Permission denied (publickey).\r\nfatal: Could not read from remote repository.",
                      GitWriteFailureKind::authentication},
        GitOutputCase{"", "error: The requested URL returned error: 403\nfatal: unable to access 'https://h/o/r/'",
                      GitWriteFailureKind::authentication},
        GitOutputCase{"", "fatal: could not read Username for 'https://github.com': terminal prompts disabled",
                      GitWriteFailureKind::authentication},
        GitOutputCase{"", "remote: Permission to o/r.git denied to someone.", GitWriteFailureKind::authentication},
        // A lock file the user may not create is local, whatever it says about permission.
        GitOutputCase{"",
                      "fatal: Unable to create '/r/.git/index.lock': Permission denied",
                      GitWriteFailureKind::unavailable},
        // Digits of an object id are not an HTTP status.
        GitOutputCase{"", "pre-commit: refusing, 401abc0 touched vendor/", GitWriteFailureKind::unavailable},
        GitOutputCase{"", "error: object 403fe12 is corrupt", GitWriteFailureKind::unavailable},
        GitOutputCase{"To /srv/remote.git\n!\trefs/heads/main:refs/heads/main\t[rejected] (fetch first)\nDone",
                      "error: failed to push some refs to '/srv/remote.git'", GitWriteFailureKind::rejected},
        GitOutputCase{"", " ! [rejected]        main -> main (fetch first)", GitWriteFailureKind::rejected},
        GitOutputCase{"", " ! [rejected]        main -> main (non-fast-forward)", GitWriteFailureKind::rejected},
        GitOutputCase{"", "Author identity unknown\n\n*** Please tell me who you are.\n", GitWriteFailureKind::identity},
        GitOutputCase{"", "fatal: unable to auto-detect email address (got 'root@box.(none)')", GitWriteFailureKind::identity},
        GitOutputCase{"", "error: gpg failed to sign the data\nfatal: failed to write commit object", GitWriteFailureKind::identity},
        GitOutputCase{"", "fatal: empty ident name (for <e@x>) not allowed", GitWriteFailureKind::identity},
        GitOutputCase{"", "fatal: no name was given and auto-detection is disabled", GitWriteFailureKind::identity},
        GitOutputCase{"", "error: you need to resolve your current index first\na.txt: needs merge\nunmerged",
                      GitWriteFailureKind::conflict},
        GitOutputCase{"", "error: Committing is not possible because you have unmerged files.", GitWriteFailureKind::conflict},
        GitOutputCase{"", "fatal: not a git repository (or any of the parent directories): .git", GitWriteFailureKind::unavailable},
        // The first matching rule wins: a rejected push that also failed to authenticate is authentication.
        GitOutputCase{" ! [rejected] main -> main", "fatal: Authentication failed", GitWriteFailureKind::authentication}));

// A missing author is told by the settings to make; a refused signature, or a gap that could not be
// read, keeps the general text.
TEST(GitWriteFailure, NamesTheUnsetAuthorSettingsAndHowToSetThem)
{
    // The arguments are gap flags, so true means that the setting is missing, not that it is
    // present.
    const auto message = [](bool name, bool email) {
        return gitFailureMessage(GitWriteFailure(GitWriteFailureKind::identity, GitIdentityGap{name, email}));
    };
    // With both settings missing, a single message carries both commands, so the user does not fix
    // one only to be stopped by the other.
    EXPECT_EQ(message(true, true), QStringLiteral("Git 작성자 이름(user.name)과 메일 주소(user.email)가 설정되지 않았어요. 터미널에서 "
                                                  "git config --global user.name \"이름\"과 git config --global user.email "
                                                  "\"메일 주소\"로 설정한 뒤 다시 시도해 주세요."));
    // The texts are spelled out in full because the Korean particles follow the noun: the name
    // takes one subject particle and the mail address another. Swapping only the setting's name in
    // a shared sentence would give wrong grammar.
    EXPECT_EQ(message(true, false), QStringLiteral("Git 작성자 이름(user.name)이 설정되지 않았어요. 터미널에서 git config --global "
                                                   "user.name \"이름\"으로 설정한 뒤 다시 시도해 주세요."));
    EXPECT_EQ(message(false, true), QStringLiteral("Git 작성자 메일 주소(user.email)가 설정되지 않았어요. 터미널에서 git config "
                                                   "--global user.email \"메일 주소\"로 설정한 뒤 다시 시도해 주세요."));
    // An identity failure without a gap may come from signing, so the text mentions both author
    // and signature and suggests no command.
    EXPECT_EQ(message(false, false), QStringLiteral("Git 작성자 또는 서명 설정을 확인한 뒤 다시 시도해 주세요."));
    // Both outputs map to the identity kind. This function separates them, so that a signing
    // failure is not answered with advice to set a name.
    EXPECT_TRUE(gitLacksAuthor(QString(), QStringLiteral("*** Please tell me who you are.")));
    EXPECT_FALSE(gitLacksAuthor(QString(), QStringLiteral("error: gpg failed to sign the data")));
}

TEST(GitWriteFailure, PrintsItsKindAndSharesOneMessageForTimeoutAndUncertain)
{
    // The printed form uses the enumerator's name and is separate from the localized message.
    EXPECT_EQ(GitWriteFailure(GitWriteFailureKind::remoteMissing).text(), QStringLiteral("GitWriteFailure(remoteMissing)"));
    EXPECT_EQ(gitFailureMessage(GitWriteFailure(GitWriteFailureKind::notRepository)), QStringLiteral("이 폴더는 Git 저장소가 아니에요."));
    // After a timeout it is unknown whether git finished the write, so the message asks the user
    // to check the state instead of saying that the operation failed.
    EXPECT_EQ(gitFailureMessage(GitWriteFailure(GitWriteFailureKind::timeout)),
              QStringLiteral("Git 작업의 결과를 확인하지 못했어요. 상태를 다시 읽거나 터미널에서 결과를 확인해 주세요."));
    EXPECT_EQ(gitFailureMessage(GitWriteFailure(GitWriteFailureKind::uncertain)),
              gitFailureMessage(GitWriteFailure(GitWriteFailureKind::timeout)));
    // Walks the kinds by number, which relies on the enumerators running from zero without gaps. A
    // kind added without a message fails here, and the printed number tells which one.
    for (int kind = 0; kind < enumCount<GitWriteFailureKind>(); ++kind)
        EXPECT_FALSE(gitFailureMessage(GitWriteFailure(GitWriteFailureKind(kind))).isEmpty()) << kind;
}

} // namespace
} // namespace varnel::source_control_app
