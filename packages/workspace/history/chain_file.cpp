#include "workspace/history/chain_file.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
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

char lastByteOf(const QString& file, qint64 size)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot open file"), file, errno);
    char byte = 0;
    ssize_t n;
    do {
        n = ::pread(fd, &byte, 1, off_t(size - 1));
    } while (n < 0 && errno == EINTR);
    const int code = errno;
    ::close(fd);
    if (n != 1)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot read file"), file, n < 0 ? code : EIO);
    return byte;
}

void truncateTo(const QString& file, qint64 size)
{
    if (::truncate(QFile::encodeName(file).constData(), off_t(size)) != 0)
        throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot truncate file"), file, errno);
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

void appendChainLine(const QString& file, const QByteArray& line, const QByteArray& header)
{
    posix::createDirectories(QFileInfo(file).path());
    qint64 size = posix::statNoFollow(file).size;
    QByteArray prefix;
    if (size > 0 && !isLineEnd(lastByteOf(file, size))) {
        const QByteArray content = posix::readFile(file);
        qsizetype start = content.size();
        while (start > 0 && !isLineEnd(content.at(start - 1)))
            --start;
        if (isWholeLine(content.mid(start))) {
            prefix = "\n";
        } else {
            truncateTo(file, start);
            size = start;
        }
    }
    if (size == 0 && !header.isEmpty())
        prefix = header;
    posix::appendFileSynced(file, prefix + line);
}

} // namespace varnel::workspace::detail
