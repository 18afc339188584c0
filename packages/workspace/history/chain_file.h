#pragma once
// The line discipline of the JSON Lines chain files. A crash in the middle of an append can leave a
// last line without its line feed: when that line is still a whole JSON value only the line feed is
// missing and the line counts; otherwise it is a torn write that readers ignore and the next append
// cuts off first. Recovery files the lost record again from its write journal.

#include <QByteArray>
#include <QList>
#include <QString>

namespace varnel::workspace::detail {

struct ChainLine {
    int number = 0; // 1-based, counting blank lines too
    QByteArray text;
};

// Splits at LF, CRLF or CR. A torn unterminated last line is left out.
QList<ChainLine> chainLinesOf(const QByteArray& content);

// Appends `line` (which ends with a line feed) and flushes it, creating the folder as needed. A torn
// last line is cut off and a whole one without line feed is terminated first. `header`, when not
// empty, is written ahead of the line whenever the file is missing or empty (after a cut).
void appendChainLine(const QString& file, const QByteArray& line, const QByteArray& header = {});

} // namespace varnel::workspace::detail
