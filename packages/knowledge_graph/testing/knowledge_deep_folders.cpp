#include "knowledge_graph/testing/knowledge_deep_folders.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::knowledge_graph::testing {

namespace {

// Long names: few levels reach the longest path, and each path the reader names stays short to walk.
const QByteArray levelName(200, 'd');

} // namespace

KnowledgeDeepFolders::KnowledgeDeepFolders(QString top) : top_(std::move(top))
{
    QDir().mkpath(top_);
    int folder = ::open(QFile::encodeName(top_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (qsizetype length = 0; folder >= 0 && length <= PATH_MAX; length += levelName.size() + 1) {
        const int inner = ::mkdirat(folder, levelName.constData(), 0755) == 0
            ? ::openat(folder, levelName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
            : -1;
        ::close(folder);
        folder = inner;
    }
    EXPECT_GE(folder, 0) << "the folders could not be nested";
    const int file = folder >= 0 ? ::openat(folder, "Bottom.md", O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
    EXPECT_GE(file, 0) << "the bottom file could not be made";
    if (file >= 0)
        ::close(file);
    if (folder >= 0)
        ::close(folder);
}

// Level by level from the top, each time moving the grandchild up in place of the child, so that every
// call names a short path.
KnowledgeDeepFolders::~KnowledgeDeepFolders()
{
    const int top = ::open(QFile::encodeName(top_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (bool more = top >= 0; more;) {
        const int child = ::openat(top, levelName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (child < 0)
            break;
        ::unlinkat(child, "Bottom.md", 0);
        more = ::renameat(child, levelName.constData(), top, "up") == 0;
        ::close(child);
        ::unlinkat(top, levelName.constData(), AT_REMOVEDIR);
        if (more)
            ::renameat(top, "up", top, levelName.constData());
    }
    if (top >= 0)
        ::close(top);
    QDir(top_).removeRecursively();
}

} // namespace varnel::knowledge_graph::testing
