#include "varnel/cleanup/link_safe_removal.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::app {

namespace {

// Empties the open folder `folder` (which it closes) and answers whether all of it went. Entries
// are examined relative to the folder's descriptor, so a folder replaced by a link on the way is
// never entered: it is opened with O_NOFOLLOW.
bool emptyFolderWithoutFollowingLinks(int folder)
{
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return false;
    }
    bool complete = true;
    while (true) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (!entry) {
            complete = complete && errno == 0;
            break;
        }
        const char* name = entry->d_name;
        if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0)
            continue;
        struct ::stat status {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            complete = complete && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(status.st_mode)) {
            const int child = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !emptyFolderWithoutFollowingLinks(child) || ::unlinkat(folder, name, AT_REMOVEDIR) != 0)
                complete = false;
        } else if (::unlinkat(folder, name, 0) != 0 && errno != ENOENT) {
            complete = false;
        }
    }
    ::closedir(listing);
    return complete;
}

} // namespace

bool removeTreeWithoutFollowingLinks(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct ::stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISDIR(status.st_mode))
        return ::unlink(native.constData()) == 0 || errno == ENOENT;
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0 || !emptyFolderWithoutFollowingLinks(folder))
        return false;
    return ::rmdir(native.constData()) == 0 || errno == ENOENT;
}

} // namespace varnel::app
