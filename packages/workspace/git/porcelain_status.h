#pragma once
// Reads the output of `git status --porcelain=v1 -z`: NUL-separated pieces "XY path", where a rename
// or copy is followed by a piece with its source path. Malformed pieces are skipped one by one and
// never fail the whole read.
//
// File names on Linux need not be UTF-8, so the output arrives as bytes and each piece is decoded on
// its own: a piece whose path is not UTF-8 is dropped, and the others still count.

#include "workspace/git/git_status.h"

#include <QByteArray>
#include <QChar>
#include <optional>

namespace varnel::workspace {

QList<GitStatusEntry> parsePorcelainStatus(const QByteArray& output);

// The kind of the status pair X, Y; none for ignored files and unchanged pairs.
std::optional<GitChangeKind> gitChangeKindOf(QChar x, QChar y);

} // namespace varnel::workspace
