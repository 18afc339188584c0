/*
 * Checks that the open, reload and save use cases hand their work to a document port and pass its
 * answer back. The port is an in-memory map from path to bytes that compares hashes before it
 * writes and records what it was asked. A test changes `files` directly between calls to act as an
 * outside change, then looks at both the answer and what reached the port. `afterSave` folds a
 * save's answer back into a buffer, which shows whether it still counts as dirty.
 */
#include "core/domain/content_hash.h"
#include "core/entity/document_buffer.h"
#include "base/testing/run_task.h"
#include "core/usecase/open_document_use_case.h"
#include "core/usecase/reload_document_use_case.h"
#include "core/usecase/save_document_use_case.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::runTask;

namespace {

// An in-memory disk with the writer's compare-and-write rule, recording how it was called.
class FakeDocumentPort : public HumanDocumentPort {
public:
    QCoro::Task<DocumentReadResult> read(QString path) override
    {
        reads.append(path);
        // A missing path is answered with a failed result, not an exception, so callers tell the
        // cases apart by the variant's alternative.
        if (!files.contains(path))
            co_return DocumentReadFailed{DocumentReadRefusal::notFound, path + QStringLiteral(" 가 없습니다")};
        co_return DocumentRead{QString::fromUtf8(files.value(path)), contentHashOf(files.value(path))};
    }

    QCoro::Task<HumanWriteResult> write(QString path, QByteArray bytes, std::optional<QString> expectedDiskHash) override
    {
        // Recorded before the comparison, so a refused write shows its expected hash too.
        lastExpected = expectedDiskHash;
        const QString hash = contentHashOf(bytes);
        // Without an expected hash the write is unconditional. With one, a missing file compares
        // as empty bytes, because `value` returns a default QByteArray for an absent key.
        if (expectedDiskHash && contentHashOf(files.value(path)) != *expectedDiskHash)
            co_return HumanWriteFailed{HumanWriteRefusal::changedOnDisk, QStringLiteral("changed")};
        files.insert(path, bytes);
        co_return HumanWriteApplied{hash};
    }

    QHash<QString, QByteArray> files;
    QList<QString> reads;
    std::optional<QString> lastExpected;
};

// What an editor does with a save's answer.
DocumentBuffer afterSave(const DocumentBuffer& buffer, const HumanWriteResult& result)
{
    // After an applied write both hashes are that of the written bytes, so they agree and the
    // buffer is no longer dirty.
    if (const auto* applied = std::get_if<HumanWriteApplied>(&result))
        return buffer.copyWith({.contentHash = applied->contentHash, .diskHash = applied->contentHash});
    return buffer;
}

} // namespace

TEST(DocumentUseCases, OpenAndReloadReadThroughTheWriter)
{
    FakeDocumentPort port;
    port.files.insert(QStringLiteral("a.txt"), "one");
    const OpenDocumentUseCase open(port);
    const ReloadDocumentUseCase reload(port);

    EXPECT_EQ(runTask(open.call(QStringLiteral("a.txt"))),
              DocumentReadResult(DocumentRead{QStringLiteral("one"), contentHashOf("one")}));
    // New bytes behind the same path: an answer kept from the open would still say "one".
    port.files.insert(QStringLiteral("a.txt"), "two");
    EXPECT_EQ(runTask(reload.call(QStringLiteral("a.txt"))),
              DocumentReadResult(DocumentRead{QStringLiteral("two"), contentHashOf("two")}));
    EXPECT_TRUE(std::holds_alternative<DocumentReadFailed>(runTask(open.call(QStringLiteral("b.txt")))));
    // The failed open is listed as well, because the fake notes the path before looking it up.
    EXPECT_EQ(port.reads, (QList<QString>{QStringLiteral("a.txt"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST(DocumentUseCases, SaveOverAnOutsideChangeLeavesTheBufferDirty)
{
    FakeDocumentPort port;
    port.files.insert(QStringLiteral("a.txt"), "read");
    const SaveDocumentUseCase save(port);
    // The two hashes differ from the start, so the buffer is dirty before any save.
    const DocumentBuffer buffer{.path = QStringLiteral("a.txt"),
                                .diskHash = contentHashOf("read"),
                                .contentHash = contentHashOf("edited"),
                                .languageId = QStringLiteral("plaintext")};

    port.files.insert(QStringLiteral("a.txt"), "changed outside");
    const HumanWriteResult refused = runTask(save.call(buffer.path, "edited", buffer.diskHash));
    EXPECT_EQ(port.lastExpected, buffer.diskHash);
    EXPECT_TRUE(std::holds_alternative<HumanWriteFailed>(refused));
    EXPECT_EQ(afterSave(buffer, refused), buffer);
    EXPECT_TRUE(afterSave(buffer, refused).isDirty());

    // With "read" back on disk the unchanged `buffer.diskHash` matches again, so the very same
    // save now goes through.
    port.files.insert(QStringLiteral("a.txt"), "read");
    const HumanWriteResult saved = runTask(save.call(buffer.path, "edited", buffer.diskHash));
    EXPECT_EQ(saved, HumanWriteResult(HumanWriteApplied{contentHashOf("edited")}));
    EXPECT_FALSE(afterSave(buffer, saved).isDirty());
    EXPECT_EQ(port.files.value(QStringLiteral("a.txt")), QByteArray("edited"));

    // Leaving the hash out reaches the port as nullopt, which skips the comparison and lets a new
    // file be created.
    EXPECT_TRUE(std::holds_alternative<HumanWriteApplied>(runTask(save.call(QStringLiteral("new.txt"), "x"))));
    EXPECT_EQ(port.lastExpected, std::nullopt);
}
