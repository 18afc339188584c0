#include "renewal_app/knowledge/documents/knowledge_source_scan.h"

#include "base/posix_file.h"
#include "knowledge_graph/corpus/thread_task.h"
#include "renewal_app/knowledge/documents/knowledge_source_files.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace varnel::renewal_app {

namespace {

// Longer than this without a pause and a frame of the page would be late.
constexpr qint64 kScanSliceNs = 4'000'000;

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

struct ScanFolder {
    QByteArray path;
    // Relative to the root with a trailing "/", empty for the root.
    QString relative;
};

bool isSourceName(const char* name)
{
    // The longest source extension, ".swift", is six bytes; a name is only decoded when it may hold one.
    const char* dot = std::strrchr(name, '.');
    return dot && dot != name && std::strlen(dot) <= 8 && isSourceFileName(QFile::decodeName(name));
}

} // namespace

QCoro::Task<KnowledgeSourceScan> scanKnowledgeSources(QString root, std::function<bool()> stopped)
{
    KnowledgeSourceScan scan;
    // Never done inside its caller's call: the caller (the page's load, a tick) goes on at once,
    // and a disposal made meanwhile is seen before the first folder.
    co_await knowledge_graph::yieldToEventLoop();
    QList<ScanFolder> stack{{QFile::encodeName(root), QString()}};
    int entries = 0;
    QElapsedTimer slice;
    slice.start();
    while (!stack.isEmpty() && !stopped()) {
        const ScanFolder folder = stack.takeLast();
        std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.path.constData()));
        if (!dir) {
            scan.complete = false;
            continue;
        }
        while (true) {
            if (slice.nsecsElapsed() > kScanSliceNs) {
                co_await knowledge_graph::yieldToEventLoop();
                slice.restart();
            }
            if (stopped())
                break;
            errno = 0;
            const dirent* entry = ::readdir(dir.get());
            if (!entry) {
                if (errno != 0)
                    scan.complete = false;
                break;
            }
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (++entries > kKnowledgeScanEntryLimit) {
                scan.complete = false;
                co_return scan;
            }
            const QByteArray path = folder.path + '/' + name;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN || (type == DT_REG && isSourceName(name))) {
                struct ::stat status {};
                if (::lstat(path.constData(), &status) != 0) {
                    if (errno == ENOENT)
                        continue;
                    // The folder's other entries go unseen, like those of a folder that cannot be listed.
                    scan.complete = false;
                    break;
                }
                type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
                if (type == DT_REG && isSourceName(name)) {
                    const posix::FileStatus file = posix::toFileStatus(status);
                    const QString relative = folder.relative + QFile::decodeName(name);
                    scan.files.insert(relative, {file.modified, file.size});
                    scan.order.append(relative);
                    continue;
                }
            }
            if (type == DT_DIR && !isIgnoredSourceEntry(QFile::decodeName(name)))
                stack.append({path, folder.relative + QFile::decodeName(name) + u'/'});
        }
    }
    scan.complete = scan.complete && !stopped();
    co_return scan;
}

} // namespace varnel::renewal_app
