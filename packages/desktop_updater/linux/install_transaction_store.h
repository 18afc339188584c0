#pragma once
// The Linux installer's record of each install transaction, one JSON file per transaction in a
// folder only the user can read. A record is replaced whole (a temporary file, then a rename), so a
// reader never sees half of one. A helper at work holds an advisory lock on the transaction's lock
// file; a later process tells a working helper from a dead one by that lock, never by a PID, which
// the system may have given to another process since.

#include "base/iso_time.h"
#include "base/json.h"
#include "desktop_updater/channel/native_install_transaction.h"

#include <QStringList>
#include <optional>

namespace varnel::desktop_updater {

struct InstallTransactionRecord {
    QString transactionId;
    NativeInstallTransactionState state = NativeInstallTransactionState::prepared;
    NativeInstallTransactionResultCode resultCode = NativeInstallTransactionResultCode::accepted;
    QString stagingPath;
    QString expectedPackageId;
    QString expectedArtifactSha256;
    QString stageProvenanceSha256;
    // The SHA-256 of the stage's release manifest, from its provenance.
    QString descriptorSha256;
    QString installRoot;
    // The running program's path inside the install root ("bin/varnel").
    QString programPath;
    // The SHA-256 of the release manifest the install root held when the install was accepted.
    QString previousManifestSha256;
    qint64 applicationPid = 0;
    varnel::Timestamp createdAt{};
    varnel::Timestamp updatedAt{};
    std::optional<QString> detail;

    Json toJson() const;
    // FormatError for a record this version cannot read.
    static InstallTransactionRecord fromJson(const Json& json);
    // What the channel answers: the id, the state and result code by name, and the detail.
    Json statusJson() const;
    // The sibling folder of the install root that the helper copies the stage into.
    QString copyPath() const;
};

class InstallTransactionStore {
public:
    // The program's state folder: $XDG_STATE_HOME/varnel, ~/.local/state when the variable is unset.
    static QString programStateFolder();
    // "update-transactions" in the program's state folder.
    static QString defaultFolder();

    explicit InstallTransactionStore(QString folder = defaultFolder());
    const QString& folder() const { return folder_; }

    // Creates the folder (0700) when needed and replaces the record (0600); a folder inside the
    // program's state folder narrows every level from that folder down, as earlier versions made
    // them readable to all.
    void write(const InstallTransactionRecord& record) const;
    // Nothing when there is no record; FormatError for an unreadable one.
    std::optional<InstallTransactionRecord> read(const QString& transactionId) const;
    QString recordPath(const QString& transactionId) const;
    QString lockPath(const QString& transactionId) const;
    // True while some process holds the transaction's lock.
    bool isLocked(const QString& transactionId) const;
    // The transactions of the folder whose lock some process holds now, by id; none without a folder.
    QStringList lockedTransactionIds() const;

private:
    QString folder_;
    QString stateFolder_;
};

} // namespace varnel::desktop_updater
