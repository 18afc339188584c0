#include "workspace/git/porcelain_status.h"

#include "workspace/human_edit/strict_utf8.h"

namespace varnel::workspace {

namespace {

bool isRenameOrCopy(QChar code) { return code == u'R' || code == u'C'; }

// The status pair of a piece that is not UTF-8 as a whole: its first three bytes, when they are
// ASCII and look like "XY ". Only the rename rule still needs it.
std::optional<std::pair<QChar, QChar>> rawStatusPair(const QByteArray& piece)
{
    if (piece.size() < 4 || piece.at(2) != ' ' || uchar(piece.at(0)) >= 0x80 || uchar(piece.at(1)) >= 0x80)
        return std::nullopt;
    return std::pair(QChar(uchar(piece.at(0))), QChar(uchar(piece.at(1))));
}

} // namespace

std::optional<GitChangeKind> gitChangeKindOf(QChar x, QChar y)
{
    if (x == u'?' && y == u'?')
        return GitChangeKind::untracked;
    if (x == u'!' && y == u'!')
        return std::nullopt;
    if (x == u'U' || y == u'U')
        return GitChangeKind::conflicted;
    if ((x == u'A' && y == u'A') || (x == u'D' && y == u'D'))
        return GitChangeKind::conflicted;
    if (x == u'D' || y == u'D')
        return GitChangeKind::deleted;
    if (x == u'A' || y == u'A')
        return GitChangeKind::added;
    if (isRenameOrCopy(x) || isRenameOrCopy(y))
        return GitChangeKind::added;
    if (x == u' ' && y == u' ')
        return std::nullopt;
    return GitChangeKind::modified;
}

QList<GitStatusEntry> parsePorcelainStatus(const QByteArray& output)
{
    const QList<QByteArray> pieces = output.split('\0');
    QList<GitStatusEntry> entries;
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        const auto decoded = decodeStrictUtf8(pieces.at(index));
        const QString* text = std::get_if<QString>(&decoded);
        if (!text) {
            // Its path is lost, but a rename's source piece must still not be read as an entry.
            const auto pair = rawStatusPair(pieces.at(index));
            if (pair && (isRenameOrCopy(pair->first) || isRenameOrCopy(pair->second)))
                ++index;
            continue;
        }
        if (text->size() < 4 || text->at(2) != u' ')
            continue;
        const QChar x = text->at(0);
        const QChar y = text->at(1);
        if (isRenameOrCopy(x) || isRenameOrCopy(y))
            ++index;
        const auto kind = gitChangeKindOf(x, y);
        if (!kind)
            continue;
        QString path = text->mid(3);
        const bool isDirectory = path.endsWith(u'/');
        if (isDirectory)
            path.chop(1);
        if (!path.isEmpty())
            entries.append(GitStatusEntry{isDirectory, *kind, path});
    }
    return entries;
}

} // namespace varnel::workspace
