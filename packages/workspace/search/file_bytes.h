#pragma once
// Reads a whole file into a buffer the caller keeps from file to file, so that a search of many
// files reads each straight into place instead of growing and copying a new array every time.

#include <QByteArray>
#include <QString>

namespace varnel::workspace {

// False when the file cannot be opened or read (a folder, a dangling link, no permission); the
// buffer then holds nothing useful.
bool readFileInto(const QString& path, QByteArray& buffer);

} // namespace varnel::workspace
