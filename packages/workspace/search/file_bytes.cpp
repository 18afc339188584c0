#include "workspace/search/file_bytes.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace {

namespace {

bool readOpenFile(int fd, QByteArray& buffer)
{
    struct ::stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // Emptied first, so that growing the buffer never copies the last file. One byte more than the
    // size: a regular file that fills less than asked has ended, which saves the read that would
    // answer nothing.
    buffer.resize(0);
    buffer.resize(regular ? qsizetype(status.st_size) + 1 : 65536);
    qsizetype filled = 0;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2);
        const qsizetype wanted = buffer.size() - filled;
        const ssize_t n = ::read(fd, buffer.data() + filled, size_t(wanted));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += n;
        if (n == 0 || (regular && n < wanted))
            break;
    }
    buffer.resize(filled);
    return true;
}

} // namespace

TreeFileReader::TreeFileReader(const QString& root) : root_(QFile::encodeName(root)) {}

TreeFileReader::~TreeFileReader()
{
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

bool TreeFileReader::read(const QString& relative, QByteArray& buffer)
{
    const QByteArray path = QFile::encodeName(relative);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : path.left(slash);
    if (!folderKnown_ || folder != folder_) {
        if (folderFd_ >= 0)
            ::close(folderFd_);
        // Resolved as the joined path's folder part would be: ".." and links included.
        const QByteArray folderPath = slash < 0 ? root_ : root_ + '/' + folder;
        folderFd_ = ::open(folderPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        folder_ = folder;
        folderKnown_ = true;
    }
    if (folderFd_ < 0)
        return false;
    const int fd = ::openat(folderFd_, path.constData() + slash + 1, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readOpenFile(fd, buffer);
    ::close(fd);
    return ok;
}

} // namespace varnel::workspace
