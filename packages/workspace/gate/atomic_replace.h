#pragma once
// Replaces a file's whole content so that a reader, or a crash, sees the old content or the new,
// never a mixture: a hidden sibling is written, flushed and renamed onto the target, and the folder is
// flushed after the rename, so a returned replace also survives a power cut.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace varnel::workspace {

// Creates missing parent folders; keeps the mode of an owner-writable target; a read-only or absent
// target gets the default mode. Raises the file-system error of the failed step and leaves no
// temporary file behind.
QCoro::Task<void> replaceFileAtomically(QString file, QByteArray bytes);
// The same, without awaiting (for callers already inside a serial step); `stagingName`, when given,
// is the hidden sibling's name, which the caller has noted down for a recovery to find.
void replaceFileAtomicallyNow(const QString& file, const QByteArray& bytes, const QString& stagingName = {});
// True when the file's mode has the owner-write bit (0200).
bool isOwnerWritable(const QString& file);
// The name of the hidden staging sibling for a file named `fileName`:
// ".<name>.varnel-tmp-<id>", with a new id unless one is given.
QString temporarySiblingName(const QString& fileName, const QString& id = {});
// A new staging id, "<micros hex>-<random hex>", from the one random source of this mechanism.
QString newStagingId();

} // namespace varnel::workspace
