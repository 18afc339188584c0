#pragma once
// The line discipline of the JSON Lines chain files. A crash in the middle of an append can leave a
// last line without its line feed: when that line is still a whole JSON value only the line feed is
// missing and the line counts; otherwise it is a torn write that readers ignore and the next append
// cuts off first. Recovery files the lost record again from its write journal.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace varnel::workspace {
class SyncBatch;
}

namespace varnel::workspace::detail {

// What appends learned about chain files: the size each had after this process's last append to it
// (which always ends with a line feed, so while the size is unchanged the tail needs no check) and
// the folders known to exist.
struct ChainTails {
    QHash<QString, qint64> sizes;
    QSet<QString> folders;
};

struct ChainLine {
    int number = 0; // 1-based, counting blank lines too
    QByteArray text;
};

// Splits at LF, CRLF or CR. A torn unterminated last line is left out.
QList<ChainLine> chainLinesOf(const QByteArray& content);

// Appends `line` (which ends with a line feed) and flushes it, creating the folder as needed. A torn
// last line is cut off and a whole one without line feed is terminated first. `header`, when not
// empty, is written ahead of the line whenever the file is missing or empty (after a cut).
void appendChainLine(const QString& file, const QByteArray& line, const QByteArray& header = {}, ChainTails* tails = nullptr);

// The same without flushing: the file, and the folders that hold new entries, are added to `batch`.
void appendChainLineDeferred(const QString& file, const QByteArray& line, const QByteArray& header, ChainTails& tails,
                             SyncBatch& batch, int barrier);

} // namespace varnel::workspace::detail
