/*
 * Gives an entry its text form and a hash over path and kind, the same two fields equality
 * compares, so equal entries hash alike.
 */
#include "workspace/scan/scanned_entry.h"

namespace varnel::workspace {

QString ScannedEntry::toString() const
{
    return (isDirectory ? QStringLiteral("dir:") : QStringLiteral("file:")) + path;
}

size_t qHash(const ScannedEntry& entry, size_t seed)
{
    return qHashMulti(seed, entry.path, entry.isDirectory);
}

void PrintTo(const ScannedEntry& entry, std::ostream* out) { *out << entry.toString().toStdString(); }

} // namespace varnel::workspace
