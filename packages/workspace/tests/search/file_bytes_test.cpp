/*
 * Checks that TreeFileReader reads the file a workspace-relative path names, whatever was read
 * before it. One reader and one buffer serve the whole list of cases, so anything kept from an
 * earlier path would show up in a later result.
 */
#include "workspace/search/file_bytes.h"

#include "core/testing/temp_workspace.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace varnel::workspace {
namespace {

class TreeFileReaderTest : public varnel::testing::WorkspaceTest {};

// Paths come folder by folder, but any order and any spelling must read what the joined path names.
TEST_F(TreeFileReaderTest, ReadsWhatTheJoinedPathNames)
{
    workspace.write(QStringLiteral("top.txt"), "top");
    workspace.write(QStringLiteral("a/one.txt"), "one");
    workspace.write(QStringLiteral("a/b/two.txt"), QByteArray(100000, 'x'));
    workspace.write(QStringLiteral("empty.txt"), "");
    ::symlink("a", workspace.path(QStringLiteral("link")).toLocal8Bit().constData());

    // The order matters: "a/one.txt" comes back after a deeper folder and the root, and a
    // 100000-byte file precedes a 3-byte one, so leftover bytes in the buffer would be noticed.
    // Folders and links to folders fail to read, while an empty file succeeds with no bytes.
    const std::pair<const char*, std::optional<QByteArray>> cases[] = {
        {"a/one.txt", "one"},
        {"a/b/two.txt", QByteArray(100000, 'x')},
        {"top.txt", "top"},
        {"a/one.txt", "one"},
        {"a/missing.txt", std::nullopt},
        {"missing/one.txt", std::nullopt},
        {"empty.txt", ""},
        {"link/one.txt", "one"},
        {"a/b/../one.txt", "one"},
        {"a", std::nullopt},
        {"link", std::nullopt},
    };
    TreeFileReader reader(workspace.root());
    QByteArray buffer;
    for (const auto& [path, expected] : cases) {
        const bool ok = reader.read(QString::fromUtf8(path), buffer);
        EXPECT_EQ(ok, expected.has_value()) << path;
        if (ok && expected) {
            EXPECT_EQ(buffer, *expected) << path;
        }
    }
}

} // namespace
} // namespace varnel::workspace
