#pragma once
// Reads a file that may change under the reader: opened without following a link and without
// blocking, checked as a regular file on the open descriptor, and read to at most its limit plus one
// byte. A file that grows, or is swapped for a link or a FIFO, can then neither exceed the limit nor
// hang the read.

#include <QByteArray>
#include <QString>

namespace varnel::knowledge_graph {

struct BoundedFileRead {
    enum class Outcome { read, notRegular, tooLarge } outcome = Outcome::read;
    QByteArray bytes;
};

// Fails with FileSystemError when the file cannot be opened or read (a link at the end is ELOOP).
BoundedFileRead readBoundedFile(const QString& path, qint64 limit);

} // namespace varnel::knowledge_graph
