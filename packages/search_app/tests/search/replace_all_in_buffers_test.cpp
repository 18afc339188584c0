/*
 * Runs replaceAllInBuffers over files in a temporary workspace, giving it three callbacks: find a
 * document, open a path, save a path. Each path is opened, looked up in the registry, edited in
 * memory and saved if its text changed; what fails goes into the report as path and reason, so an
 * empty report means full success. The open and save helpers log to a shared list, which lets the
 * tests check the order of steps along with the disk, the buffer and the undo state.
 */
#include "search_app/search/replace_all_in_buffers.h"

#include "base/testing/run_task.h"
#include "core/domain/search_pattern.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/save_document_use_case.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor/buffer/open_document_outcome.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

// Expected when opening succeeds but the registry holds no document for the path, as with an
// image.
const QString kNoBuffer = QStringLiteral("버퍼를 찾지 못했습니다");
// Expected when the open callback returns false.
const QString kUnreadable = QStringLiteral("파일을 읽지 못했습니다");

// The table of cases fills these fields by position, so changing their order would silently swap
// the three flags.
struct ReplaceQuery {
    QString query;
    bool isRegex = false;
    bool matchCase = false;
    bool preserveCase = false;
    QString replacement;
};

// Stands in for the editor session over the real registry and writer: opening reads the file into
// the registry (an image is shown without a document), saving writes the document's text over the
// content it was read from and marks it saved.
class ReplaceAllTest : public varnel::testing::WorkspaceTest {
protected:
    ReplaceAllReport replaceAll(const QList<QString>& paths, const ReplaceQuery& query)
    {
        return replaceAll(paths, query, [this](const QString& path) { return saveOpen(this, path); });
    }
    // Takes the save step as a parameter so that a test can replace it while find and open stay
    // real. The task runs to its end inside this call, so the pattern, the query and the captured
    // fixture outlive it.
    ReplaceAllReport replaceAll(const QList<QString>& paths, const ReplaceQuery& query, SaveOpenDocument save)
    {
        const QRegularExpression pattern = core::searchPatternOf(query.query, query.isRegex, query.matchCase, false);
        return varnel::testing::runTask(replaceAllInBuffers(
            [this](const QString& path) { return registry.find(path); },
            [this](const QString& path) { return openInEditor(this, path); }, paths, pattern, query.preserveCase,
            query.replacement, std::move(save)));
    }
    // Puts a document in the registry before the replace starts. The log is cleared so that it
    // holds only what replaceAll does, and the returned pointer lets a test watch the same
    // document that gets edited.
    std::shared_ptr<editor::EditorDocument> open(const QString& path)
    {
        EXPECT_TRUE(varnel::testing::runTask(openInEditor(this, path)));
        calls.clear();
        return registry.find(path);
    }
    QString disk(const QString& path) const { return QString::fromUtf8(workspace.read(path)); }

    // Static, with the path by value, because a coroutine copies its parameters into its own
    // frame. Captures of a lambda coroutine would stay in the lambda object, which may be gone
    // when the coroutine resumes.
    static QCoro::Task<bool> openInEditor(ReplaceAllTest* self, QString path)
    {
        self->calls.append(QStringLiteral("open ") + path);
        const editor::OpenDocumentRequest request{.displayName = path.section(u'/', -1),
                                                  .isCurrent = [] { return true; },
                                                  .languageId = QStringLiteral("plaintext"),
                                                  .openDocument = &self->openUseCase,
                                                  .pathKey = path,
                                                  .registry = &self->registry};
        editor::OpenDocumentOutcome outcome;
        outcome = co_await editor::openDocumentInto(request);
        // An image counts as opened although no document is registered for it; the logo.png case
        // relies on this.
        co_return std::holds_alternative<editor::DocumentOpened>(outcome)
            || std::holds_alternative<editor::DocumentImageOpened>(outcome);
    }

    static QCoro::Task<core::HumanWriteResult> saveOpen(ReplaceAllTest* self, QString path)
    {
        self->calls.append(QStringLiteral("save ") + path);
        const std::shared_ptr<editor::EditorDocument> document = self->registry.find(path);
        // Copied before the save is awaited and used again in markSavedAs, so the document is
        // marked with exactly the text that was written, even if it were edited in between.
        const QString text = document->text();
        const QByteArray bytes = text.toUtf8();
        // Hash of the content the buffer was read from. The save is refused when the file on disk
        // no longer matches it.
        const std::optional<QString> expected = document->buffer().diskHash;
        core::HumanWriteResult result;
        result = co_await self->saveUseCase.call(path, bytes, expected);
        // Any other result leaves the document unsaved and is passed back for the report.
        if (const auto* applied = std::get_if<core::HumanWriteApplied>(&result))
            document->markSavedAs(applied->contentHash, text);
        co_return result;
    }

    // Has to be declared before the two use cases, which are constructed with it.
    workspace::HumanEditWriter writer{workspace.root()};
    core::OpenDocumentUseCase openUseCase{writer};
    core::SaveDocumentUseCase saveUseCase{writer};
    editor::DocumentBufferRegistry registry;
    QList<QString> calls;
};

TEST_F(ReplaceAllTest, ReplacesEveryMatchOfEachLineWithTheTextAsGiven)
{
    struct Case {
        const char* name;
        const char* before;
        ReplaceQuery query;
        const char* after;
    };
    // Group references are plain text here: the replacement $1\1$& appears unchanged at both
    // matches. By segment, Foo-BAR takes its case part by part and gives Baz-QUX. With x*, the
    // emoji has an empty match before and after it; a step of one UTF-16 unit would put a third
    // dash inside its surrogate pair. In the white space row, matching over the whole text would
    // swallow the line feed and join the two lines.
    const QList<Case> cases = {
        {"literal, case folded", "Foo bar foo\nfoo", {"foo", false, false, false, "x"}, "x bar x\nx"},
        {"group references stay text", "ab ab", {"(a)b", true, false, false, "$1\\1$&"}, "$1\\1$& $1\\1$&"},
        {"an empty replacement deletes", "a-b-c-", {"-", false, false, false, ""}, "abc"},
        {"preserve case", "FOO Foo foo", {"foo", false, false, true, "bar"}, "BAR Bar bar"},
        {"preserve case by segment", "Foo-BAR", {"foo-bar", false, false, true, "baz-qux"}, "Baz-QUX"},
        {"white space stays within its line", "a  b\nc   d", {"\\s+", true, false, false, " "}, "a b\nc d"},
        {"empty matches advance by a code point", "\xf0\x9f\x98\x80", {"x*", true, false, false, "-"}, "-\xf0\x9f\x98\x80-"},
        {"anchors are the line's", "ab\nab", {"^a", true, false, false, "_"}, "_b\n_b"},
        {"no match across a line feed", "a\nb", {"a\\nb", true, false, false, "x"}, "a\nb"},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        SCOPED_TRACE(c.name);
        // A file of its own for each row, so no row meets a buffer left open by an earlier one.
        const QString path = QStringLiteral("case%1.txt").arg(i);
        workspace.write(path, c.before);
        calls.clear();

        EXPECT_EQ(replaceAll({path}, c.query), ReplaceAllReport{});
        EXPECT_EQ(disk(path), QString::fromUtf8(c.after));
        EXPECT_EQ(registry.find(path)->text(), QString::fromUtf8(c.after));
        // Only the last row leaves its text as it was, and it must not be saved; every other row
        // must be.
        const bool changed = qstrcmp(c.before, c.after) != 0;
        EXPECT_EQ(calls.contains(QStringLiteral("save ") + path), changed);
        EXPECT_FALSE(registry.find(path)->hasUnsavedChanges());
    }
}

TEST_F(ReplaceAllTest, UnsavedEditsAreReplacedAndSavedWithTheirDocument)
{
    workspace.write(QStringLiteral("a.txt"), "one foo\n");
    const auto document = open(QStringLiteral("a.txt"));
    // The second line exists only in the buffer. Finding it on disk afterwards shows that the
    // replace works on the buffer's text and not on the file's.
    document->controller().setText(QStringLiteral("one foo\ntwo foo\n"));

    EXPECT_EQ(replaceAll({"a.txt"}, {.query = "foo", .replacement = "bar"}), ReplaceAllReport{});
    EXPECT_EQ(disk(QStringLiteral("a.txt")), QStringLiteral("one bar\ntwo bar\n"));
    EXPECT_FALSE(document->hasUnsavedChanges());
}

TEST_F(ReplaceAllTest, AFileThatNoLongerMatchesIsOpenedButNotEditedOrSaved)
{
    workspace.write(QStringLiteral("a.txt"), "nothing here\n");

    EXPECT_EQ(replaceAll({"a.txt"}, {.query = "foo", .replacement = "bar"}), ReplaceAllReport{});
    EXPECT_EQ(calls, QList<QString>{"open a.txt"});
    ASSERT_TRUE(registry.isOpen(QStringLiteral("a.txt")));
    // Setting the same text again could leave an undo step behind, so an empty undo history shows
    // that the buffer was not touched.
    EXPECT_FALSE(registry.find(QStringLiteral("a.txt"))->controller().canUndo());
    EXPECT_EQ(disk(QStringLiteral("a.txt")), QStringLiteral("nothing here\n"));
}

TEST_F(ReplaceAllTest, ASaveRefusedForAChangeOnDiskIsReportedAndLeavesOneUndoableDirtyEdit)
{
    workspace.write(QStringLiteral("a.txt"), "foo\n");
    const auto document = open(QStringLiteral("a.txt"));
    // Changes the file after the buffer was read, so the buffer's hash is out of date and the save
    // is refused.
    workspace.write(QStringLiteral("a.txt"), "someone else's foo\n");

    EXPECT_EQ(replaceAll({"a.txt"}, {.query = "foo", .replacement = "bar"}),
              (ReplaceAllReport{{{"a.txt", "그동안 파일이 바뀌었어요. 편집 내용을 보존한 채 현재 파일을 다시 확인해 주세요."}}}));
    EXPECT_EQ(disk(QStringLiteral("a.txt")), QStringLiteral("someone else's foo\n"));
    EXPECT_EQ(document->text(), QStringLiteral("bar\n"));
    EXPECT_TRUE(document->hasUnsavedChanges());
    // One undo brings back the text as opened and leaves nothing more to undo: the whole replace
    // is a single step, and opening adds none.
    document->controller().undo();
    EXPECT_EQ(document->text(), QStringLiteral("foo\n"));
    EXPECT_FALSE(document->controller().canUndo());
}

TEST_F(ReplaceAllTest, FailingFilesAreReportedInOrderAndTheOthersStillReplaced)
{
    // Both unusual files contain foo, so a stray edit would show in them. The image opens without
    // a document, while the bytes ff fe are not valid UTF-8 and make the open fail, as does the
    // absent gone.txt.
    workspace.write(QStringLiteral("logo.png"), "\x89PNG foo");
    workspace.write(QStringLiteral("binary.txt"), "foo \xff\xfe");
    workspace.write(QStringLiteral("a.txt"), "foo");
    workspace.write(QStringLiteral("b/c.txt"), "foo");

    const ReplaceAllReport report =
        replaceAll({"logo.png", "a.txt", "binary.txt", "gone.txt", "b/c.txt"}, {.query = "foo", .replacement = "bar"});
    EXPECT_EQ(report, (ReplaceAllReport{{{"logo.png", kNoBuffer}, {"binary.txt", kUnreadable}, {"gone.txt", kUnreadable}}}));
    // Each path is finished before the next one is opened, and a failed path has no save entry.
    EXPECT_EQ(calls, (QList<QString>{"open logo.png", "open a.txt", "save a.txt", "open binary.txt", "open gone.txt",
                                     "open b/c.txt", "save b/c.txt"}));
    EXPECT_EQ(disk(QStringLiteral("a.txt")), QStringLiteral("bar"));
    EXPECT_EQ(disk(QStringLiteral("b/c.txt")), QStringLiteral("bar"));
    EXPECT_EQ(workspace.read(QStringLiteral("logo.png")), QByteArray("\x89PNG foo"));
}

TEST_F(ReplaceAllTest, ASaveWithoutAnEditorSessionIsReportedWithItsMessage)
{
    workspace.write(QStringLiteral("a.txt"), "foo");
    const QString noWorkspace = QStringLiteral("워크스페이스가 열려 있지 않습니다");
    const auto refuse = [noWorkspace](const QString&) -> QCoro::Task<core::HumanWriteResult> {
        co_return core::HumanWriteFailed{core::HumanWriteRefusal::invalidPath, noWorkspace};
    };

    // The report must carry the message that came with the refusal, not a fixed text.
    EXPECT_EQ(replaceAll({"a.txt"}, {.query = "foo", .replacement = "bar"}, refuse),
              (ReplaceAllReport{{{"a.txt", noWorkspace}}}));
    // The edit stays in the buffer after a failed save, while the file keeps its old content.
    EXPECT_EQ(registry.find(QStringLiteral("a.txt"))->text(), QStringLiteral("bar"));
    EXPECT_EQ(disk(QStringLiteral("a.txt")), QStringLiteral("foo"));
}

TEST(ReplaceSaveFailure, ComparesByValueAndPrintsPathAndReason)
{
    const ReplaceSaveFailure failure{QStringLiteral("lib/a.txt"), kNoBuffer};
    EXPECT_EQ(failure, (ReplaceSaveFailure{QStringLiteral("lib/a.txt"), kNoBuffer}));
    // Differs in the reason alone, so the comparison has to cover more than the path.
    EXPECT_NE(failure, (ReplaceSaveFailure{QStringLiteral("lib/a.txt"), kUnreadable}));
    // Equal values must have equal hashes, or they could not serve as keys in a QSet or QHash.
    EXPECT_EQ(qHash(failure), qHash(ReplaceSaveFailure{QStringLiteral("lib/a.txt"), kNoBuffer}));
    EXPECT_EQ(failure.toString(), QStringLiteral("ReplaceSaveFailure(lib/a.txt, 버퍼를 찾지 못했습니다)"));
}

} // namespace
} // namespace varnel::search_app
