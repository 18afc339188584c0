#include "workspace/search/file_bytes.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace {

bool readFileInto(const QString& path, QByteArray& buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct ::stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // One byte more than the size: a regular file that fills less than asked has ended, which saves
    // the read that would answer nothing.
    // Emptied first, so that growing the buffer never copies the last file.
    buffer.resize(0);
    buffer.resize(regular ? qsizetype(status.st_size) + 1 : 65536);
    qsizetype filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2);
        const qsizetype wanted = buffer.size() - filled;
        const ssize_t n = ::read(fd, buffer.data() + filled, size_t(wanted));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        filled += n;
        if (n == 0 || (regular && n < wanted))
            break;
    }
    ::close(fd);
    buffer.resize(filled);
    return ok;
}

} // namespace varnel::workspace
