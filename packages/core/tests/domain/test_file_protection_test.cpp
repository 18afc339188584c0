/*
 * Checks which paths count as test files and which edits to them need approval. The path check
 * looks at folder names only; the approval check adds the operation and whether the file exists,
 * asked through a callback that a fixed set of paths answers here.
 */
#include "core/domain/test_file_protection.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(TestFileProtection, RecognisesTestPaths)
{
    struct Case {
        const char* path;
        bool isTest;
    };
    // Backslashes separate folders like slashes do, and a leading "./", a leading slash or a
    // doubled slash changes nothing.
    const Case cases[] = {
        {"test/unit_test.x", true},
        {"packages/app/test/unit/a.x", true},
        {"integration_test/app.x", true},
        {"widgetbook/main.x", true},
        {"./test/a.x", true},
        {"a\\test\\b.x", true},
        {"/test//a.x", true},
        {"lib/test.x", false}, // the last segment is the file, not a folder
        {"test", false},
        {"./test", false},
        {"Test/a.x", false},   // case-sensitive
        {"tests/a.x", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestFileProtection::isTestPath(QString::fromUtf8(c.path)), c.isTest) << c.path;
}

TEST(TestFileProtection, HoldsOnlyChangesToExistingTestFilesAtTheFirstPath)
{
    const QSet<QString> onDisk{QStringLiteral("test/a_test.x"), QStringLiteral("test/a.x"), QStringLiteral("lib/a.x")};
    const auto exists = [&](const QString& path) { return onDisk.contains(path); };
    struct Case {
        FileEditOperation operation;
        bool held;
    };
    // A rename is judged by its source: moving lib/a.x onto the existing test/a.x is not held,
    // moving test/a.x away is. Writing test/b_test.x creates a file, so it passes.
    const Case cases[] = {
        {WriteFileOperation{QStringLiteral("test/a_test.x"), "x"}, true},
        {WriteFileOperation{QStringLiteral("test/b_test.x"), "x"}, false},
        {DeleteFileOperation{QStringLiteral("test/a.x")}, true},
        {RenameFileOperation{QStringLiteral("lib/a.x"), QStringLiteral("test/a.x")}, false},
        {RenameFileOperation{QStringLiteral("test/a.x"), QStringLiteral("lib/a.x")}, true},
        {RenameFileOperation{QStringLiteral("test/gone.x"), QStringLiteral("lib/a.x")}, false},
        {WriteFileOperation{QStringLiteral("lib/a.x"), "x"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestFileProtection::requiresApproval(c.operation, exists), c.held) << toString(c.operation).toStdString();
}
