#include "knowledge_graph/corpus/bounded_file_read.h"

#include "base/failures.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::knowledge_graph {

namespace {

// At most this much per read. A kernel built without preemption (a common server default) may let a thread
// inside a system call keep its processor until the call ends: a single read of a whole 32 MiB graph
// file, which also faults in every page it fills, kept the caller's thread waiting 20 to 40 ms at a time
// in the load benchmark; reads of this size leave it gaps of a few milliseconds.
constexpr qsizetype readChunk = qsizetype(1) << 20;

} // namespace

BoundedFileRead readBoundedFile(const QString& path, qint64 limit)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileSystemError::fromErrno(QStringLiteral("Cannot open file"), path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw FileSystemError::fromErrno(QStringLiteral("Cannot get status of file"), path, errno);
    if (!S_ISREG(st.st_mode))
        return {BoundedFileRead::Outcome::notRegular, {}};
    if (st.st_size > limit)
        return {BoundedFileRead::Outcome::tooLarge, {}};

    // Room for the length seen now plus one byte; grown (never past limit + 1) only if the file grew.
    QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > limit)
                return {BoundedFileRead::Outcome::tooLarge, {}};
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, qint64(filled) * 2)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(std::min<qsizetype>(bytes.size() - filled, readChunk)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError::fromErrno(QStringLiteral("Cannot read file"), path, errno);
        }
        if (n == 0)
            break;
        filled += n;
    }
    bytes.truncate(filled);
    return {BoundedFileRead::Outcome::read, std::move(bytes)};
}

} // namespace varnel::knowledge_graph
