/*
 * Tests ProjectScreenCatalog, which loads the PNG captures of one folder inside a project through
 * a document port. The fixture makes a temporary project with a screens folder; put() plants
 * files, load() returns the captures and failureOf() the message of a refusal. A load gives either
 * the full list or one failure, so tests expect one or the other. AfterWriterRead goes in through
 * the reader factory to change a file between the size check and the read.
 */
#include "projects_app/screens/project_screen_catalog.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "projects_app/tests/screens/screen_fixtures.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

// The real writer, with something done to the file just after it answered: a capture rewritten
// between the writer's look and the catalog's read.
class AfterWriterRead final : public core::HumanDocumentPort {
public:
    AfterWriterRead(const QString& root, std::function<void(const QString& relative)> then) : writer_(root), then_(std::move(then)) {}
    QCoro::Task<core::DocumentReadResult> read(QString path) override
    {
        // The result is taken before then_ runs, so it describes the file as it was. The path is
        // passed without a move because then_ needs it afterwards.
        core::DocumentReadResult read = co_await writer_.read(path);
        then_(path);
        co_return read;
    }
    QCoro::Task<core::HumanWriteResult> write(QString path, QByteArray bytes, std::optional<QString> expectedDiskHash) override
    {
        return writer_.write(std::move(path), std::move(bytes), std::move(expectedDiskHash));
    }

private:
    workspace::HumanEditWriter writer_;
    std::function<void(const QString&)> then_;
};

class ProjectScreenCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(root.path()).mkpath(projectScreensFolderName)); }
    void put(const QString& name, const QByteArray& bytes) const { writeScreenFile(QDir(screens()).filePath(name), bytes); }
    QString screens() const { return QDir(root.path()).filePath(projectScreensFolderName); }
    QList<ProjectScreenCapture> load(const QString& folder = projectScreensFolderName) const
    {
        return runTask(ProjectScreenCatalog(root.path(), folder).load());
    }
    // An empty reader factory leaves the catalog with its usual reader. File system and format
    // failures are both reduced to their message; another exception type fails the test.
    QString failureOf(const QString& folder = projectScreensFolderName, ProjectScreenReaderFactory reader = {}) const
    {
        try {
            runTask(ProjectScreenCatalog(root.path(), folder, std::move(reader)).load());
        } catch (const FileSystemError& error) {
            return error.message();
        } catch (const FormatError& error) {
            return error.message();
        }
        return QStringLiteral("<no failure>");
    }

    static inline const QString projectScreensFolderName = QStringLiteral("store-assets/screens");
    QTemporaryDir root;
};

TEST_F(ProjectScreenCatalogTest, ListsPngCapturesInNameOrderWithTitlesAndKinds)
{
    // The files are written out of name order, so the order expected below has to come from the
    // catalog. A leading number and the kind word are left out of the title, as in "a b" from
    // 01_phone_a_b.png, but phone_x.png has no number and keeps its whole name.
    put(QStringLiteral("02_tablet_b.png"), pngOf(20, 30));
    put(QStringLiteral("01_phone_a_b.png"), pngOf(20, 30));
    put(QStringLiteral("10_landscape_c.PNG"), pngOf(30, 20));
    put(QStringLiteral("phone_x.png"), pngOf(20, 30));
    put(QStringLiteral("03_tablet_store.png"), pngOf(20, 30));
    // Holds valid PNG bytes, yet is passed over for its extension. The upper-case .PNG above is
    // accepted.
    put(QStringLiteral("x.jpg"), pngOf(20, 30));
    // A folder and a symbolic link can carry a .png name too; neither is listed and neither fails
    // the load.
    ASSERT_TRUE(QDir(screens()).mkdir(QStringLiteral("nested.png")));
    ASSERT_TRUE(QFile::link(QDir(screens()).filePath(QStringLiteral("01_phone_a_b.png")), QDir(screens()).filePath(QStringLiteral("linked.png"))));

    const QList<ProjectScreenCapture> captures = load();
    QStringList listed;
    for (const ProjectScreenCapture& capture : captures)
        listed.append(capture.fileName + u'|' + capture.title + u'|' + toString(capture.kind()));
    EXPECT_EQ(listed, (QStringList{
                          QStringLiteral("01_phone_a_b.png|a b|ProjectScreenKind.phone"),
                          QStringLiteral("02_tablet_b.png|b|ProjectScreenKind.tablet"),
                          QStringLiteral("03_tablet_store.png|store|ProjectScreenKind.tablet"),
                          QStringLiteral("10_landscape_c.PNG|c|ProjectScreenKind.landscape"),
                          QStringLiteral("phone_x.png|phone x|ProjectScreenKind.phone"),
                      }));
    EXPECT_EQ(captures.first().bytes, pngOf(20, 30));
}

TEST_F(ProjectScreenCatalogTest, OneBadFileFailsTheWholeFolder)
{
    QByteArray wrongSignature = pngOf(20, 30);
    wrongSignature[1] = 'Q';
    // The header fields end at byte 24, so 23 bytes cut off the height. A width of 0 is refused
    // with the same message as a size too large, and 8000 × 4001 makes 32,008,000 pixels, just
    // over what is accepted below.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {pngOf(20, 30).left(23), QStringLiteral("Invalid PNG capture")},
        {wrongSignature, QStringLiteral("Invalid PNG capture")},
        {pngHeaderClaiming(0, 30), QStringLiteral("PNG capture dimensions are too large")},
        {pngHeaderClaiming(8000, 4001), QStringLiteral("PNG capture dimensions are too large")},
    };
    put(QStringLiteral("01_phone_good.png"), pngOf(20, 30));
    for (const auto& [bytes, message] : cases) {
        put(QStringLiteral("02_phone_bad.png"), bytes);
        EXPECT_EQ(failureOf(), message) << bytes.size();
    }
    // Exactly 32,000,000 pixels pass. The file has no image data for that size, so loading relies
    // on the header alone.
    put(QStringLiteral("02_phone_bad.png"), pngHeaderClaiming(8000, 4000));
    EXPECT_EQ(load().size(), 2);
}

// A capture of `size` bytes whose header is a valid 20 × 30 image; the rest is a hole.
void putSparseCapture(const QString& path, qint64 size)
{
    writeScreenFile(path, pngHeaderClaiming(20, 30));
    QFile file(path);
    // Resizing keeps the header already written and extends the file behind it.
    ASSERT_TRUE(file.resize(size));
}

TEST_F(ProjectScreenCatalogTest, SizesAreCheckedByTheWriterAndAgainOnTheBytesRead)
{
    const QString capture = QDir(screens()).filePath(QStringLiteral("01_phone_big.png"));
    putSparseCapture(capture, kMaxProjectScreenBytes);
    // A file of exactly the limit is accepted, and all of its bytes come back.
    ASSERT_EQ(load().size(), 1);
    EXPECT_EQ(load().first().bytes.size(), kMaxProjectScreenBytes);

    // Over the limit already: the writer's own image limit refuses it first.
    putSparseCapture(capture, kMaxProjectScreenBytes + 1);
    EXPECT_EQ(failureOf(), u"A screenshot could not be read");

    // Grown past the limit after the writer looked: the bytes read are checked too.
    putSparseCapture(capture, kMaxProjectScreenBytes);
    // The folder is captured by value because the callback runs after this factory has returned.
    // The file passes the writer at the limit and is one byte over when the catalog reads it.
    const auto growing = [](const QString& folder) {
        return std::make_unique<AfterWriterRead>(folder, [folder](const QString& relative) {
            QFile(QDir(folder).filePath(relative)).resize(kMaxProjectScreenBytes + 1);
        });
    };
    EXPECT_EQ(failureOf(projectScreensFolderName, growing), u"Screenshot exceeds 32 MB");
}

TEST_F(ProjectScreenCatalogTest, ACaptureTheWriterRefusesFailsTheFolder)
{
    // The writer keeps the program's metadata folder to itself, for reads too.
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral(".varnel/screens")));
    // The capture itself is valid and the folder lies inside the project, so the refusal comes
    // from where it is kept.
    writeScreenFile(QDir(root.path()).filePath(QStringLiteral(".varnel/screens/01_phone_a.png")), pngOf(20, 30));
    EXPECT_EQ(failureOf(QStringLiteral(".varnel/screens")), u"A screenshot could not be read");
}

TEST_F(ProjectScreenCatalogTest, StaysInsideTheProject)
{
    // Both paths are refused by their form, whether or not such a folder exists.
    EXPECT_EQ(failureOf(QStringLiteral("../screens")), u"Invalid screenshot folder");
    EXPECT_EQ(failureOf(QStringLiteral("/tmp")), u"Invalid screenshot folder");
    QTemporaryDir outside;
    // The real folder has to go first, as a link cannot be made where something already stands.
    // The link's name is inside the project but its target is not.
    ASSERT_TRUE(QDir(screens()).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), screens()));
    EXPECT_EQ(failureOf(), u"Screenshot folder is outside the app");
}

TEST_F(ProjectScreenCatalogTest, AMissingFolderIsEmpty)
{
    // A project without the folder simply has no captures, which is no failure.
    ASSERT_TRUE(QDir(screens()).removeRecursively());
    EXPECT_TRUE(load().isEmpty());
}

} // namespace
} // namespace varnel::projects_app
