/*
 * Checks a store that keeps each content as a gzip file addressed by the hash of its bytes. The
 * tests write through the store, then look at or replace the object files directly to see how
 * reading tells a missing, a swapped and a corrupt object apart.
 */
#include "base/failures.h"
#include "base/posix_file.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "workspace/history/blob_store.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::core::ContentHash;
using varnel::testing::runTask;

namespace {
class BlobStoreTest : public varnel::testing::WorkspaceTest {
protected:
    // Declared before store, which is built from it.
    VarnelLayout layout{workspace.root()};
    BlobStore store{layout};

    QStringList objectFiles() const
    {
        QStringList out;
        // Hidden files are listed too, so a leftover staging file would be seen even under a dot
        // name.
        QDirIterator it(layout.objectsDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
};
} // namespace

TEST_F(BlobStoreTest, SameBytesTwiceGiveOneGzipObject)
{
    const QByteArray content = "hello\n한글\n";
    const ContentHash first = runTask(store.write(content));
    const ContentHash second = runTask(store.write(content));
    EXPECT_EQ(first, second);
    // The second write finds its content already stored and adds no file.
    EXPECT_EQ(objectFiles(), QStringList{layout.objectFile(first)});
    const QByteArray raw = varnel::posix::readFile(layout.objectFile(first));
    EXPECT_EQ(raw.left(2), QByteArray("\x1f\x8b")); // a gzip member
    EXPECT_EQ(gzipDecompress(raw), content);
    EXPECT_EQ(runTask(store.read(first)), content);
}

TEST_F(BlobStoreTest, EmptyContentIsAValidBlob)
{
    const ContentHash hash = runTask(store.write({}));
    // Zero bytes have a hash of their own, so empty content is not mistaken for a missing blob.
    EXPECT_EQ(hash, ContentHash::ofBytes({}));
    EXPECT_EQ(runTask(store.read(hash)), QByteArray());
}

TEST_F(BlobStoreTest, MissingBlobFailsWithItsText)
{
    const ContentHash hash = ContentHash::ofBytes("never written");
    try {
        runTask(store.read(hash));
        // Ends the test as failed if the read returns; otherwise a read that did not throw would
        // pass unnoticed.
        FAIL();
    } catch (const varnel::FileSystemError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("blob 이 없다: ") + hash.encoded());
        EXPECT_EQ(e.path(), layout.objectFile(hash));
        // The store reports the absence in its own words, without a system error attached.
        EXPECT_FALSE(e.osError());
    }
}

TEST_F(BlobStoreTest, SwappedObjectFailsTheIntegrityCheck)
{
    const ContentHash a = runTask(store.write("aaa"));
    const ContentHash b = runTask(store.write("bbb"));
    // The replacement is a valid gzip object, so unpacking succeeds and only comparing the hash
    // can reveal the swap.
    varnel::posix::writeFileSynced(layout.objectFile(a), varnel::posix::readFile(layout.objectFile(b)));
    try {
        runTask(store.read(a));
        FAIL();
    } catch (const BlobIntegrityException& e) {
        EXPECT_EQ(e.expected(), a);
        // The actual hash comes from the unpacked bytes "bbb", so it equals the address of b.
        EXPECT_EQ(e.actual(), b);
        EXPECT_EQ(e.text(), QStringLiteral("BlobIntegrityException: blob 내용이 주소와 다르다 (expected: %1, actual: %2)")
                                .arg(a.encoded(), b.encoded()));
    }
}

TEST_F(BlobStoreTest, CorruptObjectIsAFormatError)
{
    const ContentHash a = runTask(store.write("aaa"));
    // Unpacking already fails here, before there are bytes to hash, hence a different error type
    // than for swapped content.
    varnel::posix::writeFileSynced(layout.objectFile(a), "not gzip");
    EXPECT_THROW(runTask(store.read(a)), varnel::FormatError);
}

TEST_F(BlobStoreTest, FailedWriteLeavesNoStagingFile)
{
    // The fan-out folder cannot be made where a file already stands.
    const QByteArray content = "x";
    const ContentHash hash = ContentHash::ofBytes(content);
    // Objects lie in a subfolder named by the hash's fan-out part; a file of that name blocks it.
    workspace.write(QStringLiteral(".varnel/history/objects/") + hash.fanout(), "blocker");
    EXPECT_THROW(runTask(store.write(content)), varnel::FileSystemError);
    // The blocker itself is the one file left, so the failed write left nothing behind.
    EXPECT_EQ(objectFiles(), QStringList{layout.objectsDir() + QLatin1Char('/') + hash.fanout()});
}
