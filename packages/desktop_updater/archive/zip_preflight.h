#pragma once
// Reads a ZIP archive's structure itself, without decompressing anything, and refuses archives that
// are malformed, ambiguous or too large: the end records (with their ZIP64 forms), every central and
// local header and every data descriptor must agree and lie in non-overlapping ranges. Also refuses
// unsafe entry paths and, on request, Unix link entries.

#include <QCoroTask>
#include <QString>

namespace varnel::desktop_updater {

inline constexpr qint64 zipEntryCountLimit = 100000;

// Throws FormatError with the archive's fixed messages. Runs off the event loop.
QCoro::Task<void> preflightZipArchive(QString file, qint64 maxEntryBytes, qint64 maxTotalBytes, bool rejectSymlinks);
// The same, on the calling thread.
void preflightZipArchiveNow(const QString& file, qint64 maxEntryBytes, qint64 maxTotalBytes, bool rejectSymlinks);

// The relative path in normalised form (possibly empty: the archive root); FormatError
// "Unsafe update path: <path>" for a ".." segment, a leading separator or a drive prefix.
QString normalizeArchivePath(const QString& path);

} // namespace varnel::desktop_updater
