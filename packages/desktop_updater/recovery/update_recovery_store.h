#pragma once
// The pending-install marker: what is being installed, from where, under which transaction, with a
// problem report of the moment. Written before the hand-off to the installer and read by the next
// process at start-up, in the preferences under one key per update channel.

#include "base/iso_time.h"
#include "base/json.h"
#include "core/contract/preferences_store.h"

#include <QCoroTask>
#include <optional>

namespace varnel::desktop_updater {

// 8-4-4-4-12 lowercase hex digits, a version of 1 to 5 and the standard variant.
bool isLowercaseTransactionId(const QString& text);

struct UpdateInstallRecoveryMarker {
    varnel::Timestamp createdAt{};
    QString packageVersion;
    QString platform;
    QString channel;
    std::optional<QString> appVersion;
    std::optional<QString> updateVersion;
    std::optional<qint64> updateBuildNumber;
    std::optional<QString> expectedPackageId;
    std::optional<QString> stagingPath;
    std::optional<QString> stageProvenanceSha256;
    std::optional<QString> diagnosticsText;
    std::optional<QString> transactionId;

    // A marker for a hand-off: validated in order (InvalidArgumentError naming the field), strings
    // trimmed, the time in UTC.
    static UpdateInstallRecoveryMarker pendingV3(varnel::Timestamp createdAt, std::optional<QString> appVersion,
                                                 QString diagnosticsText, QString expectedPackageId, QString stageProvenanceSha256,
                                                 QString stagingPath, QString transactionId, std::optional<qint64> updateBuildNumber,
                                                 QString updateVersion);
    // The twelve keys in order, absent values as null.
    Json toJson() const;
    // Every field equal, the times as instants.
    bool sameAs(const UpdateInstallRecoveryMarker& other) const;
};

// A marker written and read back unchanged: the only kind that may be dispatched.
struct PersistedInstallTransaction {
    UpdateInstallRecoveryMarker marker;
};

// StateError "Recovery marker readback did not match the write." unless the read-back marker is the
// written one.
PersistedInstallTransaction persistedInstallTransactionFromExactReadback(const std::optional<UpdateInstallRecoveryMarker>& readBack,
                                                                         const UpdateInstallRecoveryMarker& written);

class UpdateRecoveryStore {
public:
    virtual ~UpdateRecoveryStore() = default;
    // The marker of the stable channel, or nothing; an unreadable one is set aside once.
    virtual QCoro::Task<std::optional<UpdateInstallRecoveryMarker>> readPendingInstall() = 0;
    virtual QCoro::Task<void> writePendingInstall(UpdateInstallRecoveryMarker marker) = 0;
    virtual QCoro::Task<void> clearPendingInstall() = 0;

    static QString keyOf(const QString& channel);
    static inline const QString unreadableKey = QStringLiteral("varnel.update.pending_install_unreadable.stable");
};

class PreferencesUpdateRecoveryStore final : public UpdateRecoveryStore {
public:
    explicit PreferencesUpdateRecoveryStore(core::PreferencesStore& preferences) : preferences_(preferences) {}

    QCoro::Task<std::optional<UpdateInstallRecoveryMarker>> readPendingInstall() override;
    QCoro::Task<void> writePendingInstall(UpdateInstallRecoveryMarker marker) override;
    QCoro::Task<void> clearPendingInstall() override;

private:
    core::PreferencesStore& preferences_;
};

} // namespace varnel::desktop_updater
