/*
 * Checks the conversion between an absolute project root and file URIs: relativize turns a URI
 * into a path below the root, rootUri gives the root as a URI, and the constructor refuses roots
 * that are not absolute.
 */
#include "preview_inspector/session/project_paths.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::preview_inspector;

TEST(ProjectPaths, RelativizesFilesUnderTheRootOnly)
{
    struct Case {
        const char* root;
        const char* uri;
        std::optional<const char*> expected;
    } cases[] = {
        {"/p", "file:///p/lib/main.dart", "lib/main.dart"},
        {"/p", "file:///p", std::nullopt},
        {"/p", "file:///p/", std::nullopt},
        {"/p", "file:///q/lib/a.dart", std::nullopt},
        {"/p", "file:///p/lib//a.dart", std::nullopt},
        {"/p", "package:app/main.dart", std::nullopt},
        {"/p", "file:///P/lib/a.dart", std::nullopt},
        {"/p", "file:///p/lib/a%20b.dart", "lib/a b.dart"},
        {"/home/me/app/", "file:///home/me/app/lib/src/x.dart", "lib/src/x.dart"},
        {"C:\\p", "file:///c:/P/lib/a.dart", "lib/a.dart"},
        {"C:/p", "file:///D:/p/lib/a.dart", std::nullopt},
        {"/p", "not a uri at all:%%", std::nullopt},
    };
    for (const Case& c : cases) {
        const ProjectPaths paths(QString::fromUtf8(c.root));
        const auto got = paths.relativize(QString::fromUtf8(c.uri));
        if (c.expected)
            EXPECT_EQ(got, QString::fromUtf8(*c.expected)) << c.root << " " << c.uri;
        else
            EXPECT_FALSE(got) << c.root << " " << c.uri << " gave " << got->toStdString();
    }
    EXPECT_FALSE(ProjectPaths(QStringLiteral("/p")).relativize(std::nullopt));
}

// The URI ends in exactly one slash whether or not the root had one, spaces are escaped and
// backslashes become slashes.
TEST(ProjectPaths, GivesTheRootAsADirectoryUri)
{
    EXPECT_EQ(ProjectPaths(QStringLiteral("/p")).rootUri(), QStringLiteral("file:///p/"));
    EXPECT_EQ(ProjectPaths(QStringLiteral("/home/me/my app/")).rootUri(), QStringLiteral("file:///home/me/my%20app/"));
    EXPECT_EQ(ProjectPaths(QStringLiteral("C:\\work\\p")).rootUri(), QStringLiteral("file:///C:/work/p/"));
}

// "C:p" names a drive but no directory from its root, so it is as relative as "p/lib" or an empty
// string.
TEST(ProjectPaths, RefusesARelativeRoot)
{
    for (const QString& root : {QStringLiteral("p/lib"), QString(), QStringLiteral("C:p")}) {
        try {
            ProjectPaths paths(root);
            ADD_FAILURE() << "accepted " << root.toStdString();
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), QStringLiteral("projectRoot"));
            // The message says that the path must be absolute.
            EXPECT_EQ(error.message(), QStringLiteral("절대 경로여야 합니다"));
            EXPECT_EQ(error.value(), root);
        }
    }
}
