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
    // One byte more than the size, so that reaching the end takes no second growth.
    const qsizetype expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? qsizetype(status.st_size) + 1 : 65536;
    buffer.resize(expected);
    qsizetype filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2);
        const ssize_t n = ::read(fd, buffer.data() + filled, size_t(buffer.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    buffer.resize(filled);
    return ok;
}

} // namespace varnel::workspace
