/*
 * Appends lines to chain files and splits such files back into numbered lines, coping with a last
 * line that has no line end. Both append functions prepare the folder, open the file and let
 * `appendTo` repair the tail and write. They differ in durability: `appendChainLine` flushes the
 * file and changed folders before returning, while the deferred form hands them to the batch.
 * `ChainTails` carries sizes and folders between calls, so a file nobody else touched is not
 * checked again.
 */
#include "workspace/history/chain_file.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"
#include "workspace/gate/sync_batch.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace::detail {

namespace posix = varnel::posix;

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// A torn append is a strict prefix of a compact JSON object, which never parses; a whole line does.
bool isWholeLine(const QByteArray& text)
{
    return varnel::Json::accept(text.constBegin(), text.constEnd());
}

char lastByteOf(int fd, const QString& file, qint64 size)
{
    // The caller must make sure that `size` is above 0, since the offset is `size - 1`. A read of
    // 0 bytes leaves `errno` unset, so it is reported as `EIO`.
    char byte = 0;
    ssize_t n;
    do {
        n = ::pread(fd, &byte, 1, off_t(size - 1));
    } while (n < 0 && errno == EINTR);
    if (n != 1)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot read file"), file, n < 0 ? errno : EIO);
    return byte;
}

class OpenChain {
public:
    OpenChain(const QString& file, bool& created) : file_(file)
    {
        const QByteArray name = QFile::encodeName(file);
        // Opening without `O_CREAT` first, then with `O_EXCL`, lets `created` tell exactly whether
        // this call made the file. `EEXIST` means another writer made it in between, so it is
        // opened as an existing one. `created` is untouched when the first open succeeds, so
        // callers start it at false.
        fd_ = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd_ < 0 && errno == ENOENT) {
            fd_ = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            created = fd_ >= 0;
            if (fd_ < 0 && errno == EEXIST)
                fd_ = ::open(name.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
        }
        if (fd_ < 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot open file"), file, errno);
    }
    ~OpenChain() { ::close(fd_); }
    int fd() const { return fd_; }

    qint64 size() const
    {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot get status of file"), file_, errno);
        return st.st_size;
    }

private:
    QString file_;
    int fd_ = -1;
};

// Appends the line to the open chain, first cutting a torn last line off or ending a whole one;
// answers the size after the append.
qint64 appendTo(const OpenChain& chain, const QString& file, const QByteArray& line, const QByteArray& header,
                const ChainTails* tails)
{
    qint64 size = chain.size();
    QByteArray prefix;
    const auto known = tails ? tails->sizes.constFind(file) : QHash<QString, qint64>::const_iterator();
    // A size that differs from the remembered one means the file was changed since, for example by
    // another process or a partial write, so its tail must be looked at again.
    const bool trusted = tails && known != tails->sizes.constEnd() && *known == size;
    if (!trusted && size > 0 && !isLineEnd(lastByteOf(chain.fd(), file, size))) {
        const QByteArray content = posix::readFile(file);
        // Finds where the last line starts. With `{"a":1}`, a line feed and the torn `{"b":`, the
        // size is 13 and `start` stops at 8, so the file is cut to 8 bytes. Had the tail been
        // `{"b":2}`, it would stay and get a line feed ahead of the new line.
        qsizetype start = content.size();
        while (start > 0 && !isLineEnd(content.at(start - 1)))
            --start;
        if (isWholeLine(content.mid(start))) {
            prefix = "\n";
        } else {
            if (::ftruncate(chain.fd(), off_t(start)) != 0)
                throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot truncate file"), file, errno);
            size = start;
        }
    }
    // This comes after the cut because cutting a torn only line, such as the header itself, leaves
    // the file empty. The line feed prefix is never overwritten here, as it is set only when
    // `size` is above 0.
    if (size == 0 && !header.isEmpty())
        prefix = header;
    const QByteArray bytes = prefix + line;
    posix::writeAll(chain.fd(), bytes, file);
    return size + bytes.size();
}

// Creates the chain's folder once; answers the folders that now hold new entries.
QList<QString> prepareFolder(const QString& file, ChainTails* tails)
{
    const QString folder = QFileInfo(file).path();
    QList<QString> createdIn;
    if (!tails || !tails->folders.contains(folder)) {
        posix::createDirectories(folder, &createdIn);
        if (tails)
            tails->folders.insert(folder);
    }
    return createdIn;
}

} // namespace

QList<ChainLine> chainLinesOf(const QByteArray& content)
{
    QList<ChainLine> lines;
    int number = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (!isLineEnd(c))
            continue;
        lines.append({++number, content.mid(start, i - start)});
        if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size()) {
        const QByteArray last = content.mid(start);
        if (isWholeLine(last))
            lines.append({++number, last});
    }
    return lines;
}

void appendChainLine(const QString& file, const QByteArray& line, const QByteArray& header, ChainTails* tails)
{
    QList<QString> folders = prepareFolder(file, tails);
    bool created = false;
    const OpenChain chain(file, created);
    const qint64 size = appendTo(chain, file, line, header, tails);
    if (::fsync(chain.fd()) != 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot flush file"), file, errno);
    // Recorded only after a successful flush. If the write or flush throws, the old size stays,
    // and a partly written line makes the sizes differ, so the next append checks the tail.
    if (tails)
        tails->sizes.insert(file, size);
    // A new file is only reachable after a crash once the folder entry naming it has been flushed
    // as well.
    if (created)
        folders.prepend(QFileInfo(file).path());
    for (const QString& folder : folders)
        posix::syncFolder(folder);
}

void appendChainLineDeferred(const QString& file, const QByteArray& line, const QByteArray& header, ChainTails& tails,
                             SyncBatch& batch, int barrier)
{
    const QList<QString> folders = prepareFolder(file, &tails);
    bool created = false;
    const OpenChain chain(file, created);
    // The size can be remembered before the flush because it only describes the tail this process
    // just wrote.
    tails.sizes.insert(file, appendTo(chain, file, line, header, &tails));
    batch.addData(file, barrier);
    if (created)
        batch.addFolder(QFileInfo(file).path(), barrier);
    for (const QString& folder : folders)
        batch.addFolder(folder, barrier);
}

} // namespace varnel::workspace::detail
