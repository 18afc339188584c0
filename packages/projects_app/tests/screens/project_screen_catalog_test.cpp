#include "projects_app/screens/project_screen_catalog.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "projects_app/tests/screens/screen_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using varnel::testing::runTask;

class ProjectScreenCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(root.path()).mkpath(projectScreensFolderName)); }
    void put(const QString& name, const QByteArray& bytes) const { writeScreenFile(QDir(screens()).filePath(name), bytes); }
    QString screens() const { return QDir(root.path()).filePath(projectScreensFolderName); }
    QList<ProjectScreenCapture> load(const QString& folder = projectScreensFolderName) const
    {
        return runTask(ProjectScreenCatalog(root.path(), folder).load());
    }
    QString failureOf(const QString& folder = projectScreensFolderName) const
    {
        try {
            load(folder);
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
    put(QStringLiteral("02_tablet_b.png"), pngOf(20, 30));
    put(QStringLiteral("01_phone_a_b.png"), pngOf(20, 30));
    put(QStringLiteral("10_landscape_c.PNG"), pngOf(30, 20));
    put(QStringLiteral("phone_x.png"), pngOf(20, 30));
    put(QStringLiteral("03_tablet_store.png"), pngOf(20, 30));
    put(QStringLiteral("x.jpg"), pngOf(20, 30));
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
    put(QStringLiteral("02_phone_bad.png"), pngHeaderClaiming(8000, 4000));
    EXPECT_EQ(load().size(), 2);
}

TEST_F(ProjectScreenCatalogTest, StaysInsideTheProject)
{
    EXPECT_EQ(failureOf(QStringLiteral("../screens")), u"Invalid screenshot folder");
    EXPECT_EQ(failureOf(QStringLiteral("/tmp")), u"Invalid screenshot folder");
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(screens()).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), screens()));
    EXPECT_EQ(failureOf(), u"Screenshot folder is outside the app");
}

TEST_F(ProjectScreenCatalogTest, AMissingFolderIsEmpty)
{
    ASSERT_TRUE(QDir(screens()).removeRecursively());
    EXPECT_TRUE(load().isEmpty());
}

} // namespace
} // namespace varnel::projects_app
