/*
 * Checks saving through the session: a refusal, a success, and a save that finishes late. A save
 * is refused when the file no longer holds the content that the edits were based on, and the
 * refusal goes both to the caller and into the document's summary. Tests that need something to
 * happen during a save hold the write in the port, act, and then let it go.
 */
#include "editor_app/tests/bloc/editor_session_fixture.h"

namespace varnel::editor_app {
namespace {

using core::HumanWriteApplied;
using core::HumanWriteFailed;
using core::HumanWriteRefusal;
using core::HumanWriteResult;
using varnel::testing::runTask;

const QString kSaveRefusedChangedOnDisk =
    QStringLiteral("그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요.");

class EditorSessionSave : public EditorSessionTest {};

TEST_F(EditorSessionSave, ASaveRefusedForAChangeOnDiskKeepsTheEditsAndItsMessageUntilASaveSucceeds)
{
    const auto document = openFile(QStringLiteral("a.txt"), "old\n");
    type(*document, QStringLiteral("mine\n"));
    // Changes the file behind the open document, so the save below finds other content than
    // "old\n", which the edits started from.
    workspace.write(QStringLiteral("a.txt"), "theirs\n");

    EXPECT_EQ(save(QStringLiteral("a.txt")), HumanWriteResult(HumanWriteFailed{HumanWriteRefusal::changedOnDisk, kSaveRefusedChangedOnDisk}));
    EXPECT_EQ(document->text(), QStringLiteral("mine\n"));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "theirs\n");
    EXPECT_EQ(entry(QStringLiteral("a.txt")).saveFailure, kSaveRefusedChangedOnDisk);
    // The message is checked before and after settling, so work that was still pending may not
    // wipe it.
    settle();
    EXPECT_EQ(entry(QStringLiteral("a.txt")).saveFailure, kSaveRefusedChangedOnDisk);
    EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"a.txt"}));

    // Back to what the edits were based on, a save goes through and takes the message away; the
    // person keeps typing while it writes, so the document stays dirty with the newer text.
    workspace.write(QStringLiteral("a.txt"), "old\n");
    port.hold(HoldingDocumentPort::Kind::write, QStringLiteral("a.txt"));
    auto saving = bloc->saveDocument(QStringLiteral("a.txt"));
    ASSERT_TRUE(port.isWaiting());
    // Typed between the start and the end of the write. The save has already taken "mine\n", so
    // that is what reaches the disk and what the hash below is made of.
    type(*document, QStringLiteral("mine, and more\n"));
    port.letGo();
    EXPECT_EQ(runTask(std::move(saving)), HumanWriteResult(HumanWriteApplied{core::contentHashOf("mine\n")}));
    EXPECT_EQ(workspace.read(QStringLiteral("a.txt")), "mine\n");
    EXPECT_EQ(entry(QStringLiteral("a.txt")).saveFailure, std::nullopt);
    EXPECT_EQ(document->text(), QStringLiteral("mine, and more\n"));
    // Asked of the session directly, before settling, while the published list of dirty keys is
    // read only after settle.
    EXPECT_TRUE(bloc->hasUnsavedChanges(QStringLiteral("a.txt")));
    settle();
    EXPECT_EQ(bloc->state().dirtyPathKeys(), (QList<QString>{"a.txt"}));

    EXPECT_EQ(save(QStringLiteral("a.txt")), HumanWriteResult(HumanWriteApplied{core::contentHashOf("mine, and more\n")}));
    EXPECT_TRUE(bloc->state().dirtyPathKeys().isEmpty());
    EXPECT_FALSE(bloc->hasUnsavedChanges(QStringLiteral("a.txt")));
}

// The refusal comes back as a result, and no file is created for the unknown key.
TEST_F(EditorSessionSave, SavingAKeyThatIsNotOpenIsRefusedWithoutAnyChange)
{
    openFile(QStringLiteral("a.txt"), "a");
    const EditorSessionState before = bloc->state();
    EXPECT_EQ(save(QStringLiteral("b.txt")),
              HumanWriteResult(HumanWriteFailed{HumanWriteRefusal::invalidPath, QStringLiteral("열려 있지 않은 문서입니다")}));
    EXPECT_EQ(bloc->state(), before);
    EXPECT_FALSE(workspace.exists(QStringLiteral("b.txt")));
    EXPECT_FALSE(bloc->hasUnsavedChanges(QStringLiteral("b.txt")));
}

TEST_F(EditorSessionSave, ASaveThatEndsAfterItsDocumentWasReplacedOrTheSessionClosedOnlyAnswers)
{
    for (const bool closeSession : {false, true}) {
        SCOPED_TRACE(closeSession);
        // Both passes share one registry, so the document left open by the first must go before a
        // new session is built over it.
        registry.releaseAll();
        bloc = std::make_unique<EditorSessionBloc>(&registry, port);
        const auto document = openFile(QStringLiteral("a.txt"), "old\n");
        type(*document, QStringLiteral("mine\n"));
        workspace.write(QStringLiteral("a.txt"), "theirs\n");

        port.hold(HoldingDocumentPort::Kind::write, QStringLiteral("a.txt"));
        auto saving = bloc->saveDocument(QStringLiteral("a.txt"));
        ASSERT_TRUE(port.isWaiting());
        if (closeSession) {
            runTask(bloc->close());
        } else {
            bloc->add(CloseDocumentRequested{QStringLiteral("a.txt"), true});
            // The same key now belongs to a newly opened document. A save that looked up its
            // target by key alone when it ended would put its failure message on this one.
            EXPECT_TRUE(open(QStringLiteral("a.txt")));
        }
        // Taken while the write is still held, so a difference found later can only come from the
        // end of the save.
        const EditorSessionState before = bloc->state();
        port.letGo();
        // The caller still gets the real refusal, although the session no longer records it.
        EXPECT_EQ(runTask(std::move(saving)),
                  HumanWriteResult(HumanWriteFailed{HumanWriteRefusal::changedOnDisk, kSaveRefusedChangedOnDisk}));
        EXPECT_EQ(bloc->state(), before);
    }
}

} // namespace
} // namespace varnel::editor_app
