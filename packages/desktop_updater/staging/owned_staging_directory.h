#pragma once
// Stage roots the engine owns: created exclusively with a random nonce in their name, sealed by a
// provenance marker once staged, and deleted only after the marker and the inventory prove that the
// engine made everything in them. Every check fails with a format or file-system error and changes
// nothing on disk.

#include "desktop_updater/staging/staged_update_provenance.h"

#include <QCoroTask>

namespace varnel::desktop_updater {

// The stage's entries as they are on disk now, sorted by UTF-8 path; never follows links.
QCoro::Task<QList<StagedUpdateProvenanceEntry>> stageInventory(QString stageRoot);

QCoro::Task<StagedUpdateProvenanceState> writeStagedUpdateProvenance(QString artifactSha256, QString descriptorSha256,
                                                                     QString nonce, QString packageId, QString stageRoot);
QCoro::Task<StagedUpdateProvenanceState> readStagedUpdateProvenance(QString stageRoot);
QCoro::Task<StagedUpdateProvenance> verifyStagedUpdateProvenance(bool allowMissingEntries, QString expectedDigest,
                                                                 QString stageRoot);
// A new, empty stage root (mode 0700) under the staging parent.
QCoro::Task<QString> createOwnedStagingDirectory(QString stagingParent);
QCoro::Task<void> deleteOwnedStagingDirectory(QString nonce, QString stagingParent, QString stageRoot,
                                              bool allowMissingEntries = false);
// Whether anything stands at the stage's marker path (links not followed).
bool hasStageProvenanceMarker(const QString& stageRoot);
// Deletes a stage that never got its marker, as a download killed part-way leaves it. Without a
// marker the proof is the creation itself: a real directory that is a direct child of the parent,
// named after a valid nonce, this user's own with the mode it was made with (0700), which nobody
// else can have put anything into; every entry must be this user's too. Links are removed, never
// followed. Any other finding throws a format error and deletes nothing.
QCoro::Task<void> deleteUnsealedOwnedStagingDirectory(QString nonce, QString stagingParent, QString stageRoot);
// The proof of creation alone, for a folder that no marker could ever seal: a real directory (not a
// link), this user's own with mode 0700, every entry this user's. Deletes it, links unfollowed;
// throws a format error and deletes nothing otherwise.
void deleteOwnPrivateTree(const QString& root);

namespace staging {

// The path with its links resolved; throws FileSystemError "<label> must be a real directory." when
// the path itself is not a directory (a link to one does not count).
QString canonicalRealDirectory(const QString& directory, const QString& label);
// Throws FormatError "Stage root is not bound to its marker nonce." unless the root's name is the
// owned prefix and the nonce.
void validateOwnedStageName(const QString& stageRoot, const QString& nonce);
QString createNonce();

} // namespace staging
} // namespace varnel::desktop_updater
