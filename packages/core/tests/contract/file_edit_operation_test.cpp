/*
 * Tests write, delete and rename operations held in one variant and used as values. Equality and
 * hash go by kind and content, and free functions on the variant supply the text form and the
 * paths it touches.
 */
#include "core/contract/file_edit_operation.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(FileEditOperation, WritesWithEqualBytesInDifferentBuffersAreEqual)
{
    QByteArray first("abc");
    QByteArray second;
    second.append('a').append('b').append('c');
    // Guards the premise of the test: copies of a QByteArray share their data, and with one shared
    // buffer an equal result would not prove that the contents were compared.
    ASSERT_NE(first.constData(), second.constData());

    const FileEditOperation a = WriteFileOperation{QStringLiteral("lib/a.x"), first};
    const FileEditOperation b = WriteFileOperation{QStringLiteral("lib/a.x"), second};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, (FileEditOperation{WriteFileOperation{QStringLiteral("lib/a.x"), QByteArray("abd")}}));
}

TEST(FileEditOperation, KindsOfOnePathDiffer)
{
    // An empty write and a delete of the same path differ in kind alone, so the kind must count in
    // both equality and hash.
    const FileEditOperation write = WriteFileOperation{QStringLiteral("a.x"), {}};
    const FileEditOperation remove = DeleteFileOperation{QStringLiteral("a.x")};
    EXPECT_NE(write, remove);
    EXPECT_NE(qHash(write), qHash(remove));
    EXPECT_EQ(remove, (FileEditOperation{DeleteFileOperation{QStringLiteral("a.x")}}));
    // Direction matters: a to b is not b to a, although both name the same two paths.
    EXPECT_NE((FileEditOperation{RenameFileOperation{QStringLiteral("a"), QStringLiteral("b")}}),
              (FileEditOperation{RenameFileOperation{QStringLiteral("b"), QStringLiteral("a")}}));
}

TEST(FileEditOperation, TextFormsAndPaths)
{
    struct Case {
        FileEditOperation operation;
        QString text;
        QList<QString> paths;
    };
    // The path src\%1.x holds a backslash and an arg marker, and both must come through unchanged.
    // A write shows the size of its content, here 5 bytes, and a rename lists its source before
    // its target.
    const Case cases[] = {
        {WriteFileOperation{QStringLiteral("src\\%1.x"), QByteArray(5, 'x')}, QStringLiteral("WriteFileOperation(src\\%1.x, 5 bytes)"),
         {QStringLiteral("src\\%1.x")}},
        {DeleteFileOperation{QStringLiteral("a/b.x")}, QStringLiteral("DeleteFileOperation(a/b.x)"), {QStringLiteral("a/b.x")}},
        {RenameFileOperation{QStringLiteral("a.x"), QStringLiteral("b.x")}, QStringLiteral("RenameFileOperation(a.x → b.x)"),
         {QStringLiteral("a.x"), QStringLiteral("b.x")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.operation), c.text);
        EXPECT_EQ(operationPaths(c.operation), c.paths);
        // For the rename this is the source, a.x.
        EXPECT_EQ(firstPath(c.operation), c.paths.first());
    }
}
