/*
 * Builds, serialises and stores the record of an install that is about to be handed over, so that
 * a later process can find it. pendingV3 validates the inputs, writePendingInstall puts the
 * marker's JSON in the preferences under its channel's key, and readPendingInstall parses that
 * text back through markerFromJson. To get a PersistedInstallTransaction, a caller writes, reads
 * back, and passes both markers to persistedInstallTransactionFromExactReadback, which compares
 * them field by field. Reading and clearing look for a marker only under the stable channel's key.
 */
#include "desktop_updater/recovery/update_recovery_store.h"

#include "desktop_updater/feed/update_errors.h"

#include "base/failures.h"
#include "desktop_updater/feed/feed_json.h"

#include <QRegularExpression>

namespace varnel::desktop_updater {

namespace {

// pendingV3 stamps this channel on its markers, and reading and clearing build their key from it,
// so these uses must keep agreeing.
const QString stableChannel = QStringLiteral("stable");

// Gives back the trimmed text, but the error carries the input as it came: " 1.2 " yields "1.2",
// and a text of blanks is refused.
QString requireNonEmpty(const QString& value, const char* name)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        throw varnel::InvalidArgumentError(QString::fromLatin1(name), value, QStringLiteral("must not be blank"));
    return trimmed;
}

Json optionalText(const std::optional<QString>& value)
{
    return value ? Json(varnel::toStd(*value)) : Json();
}

// An absent key, a value of another type and "" all end in the same FormatError. The type test has
// to come before get_ref, which throws the JSON library's own error on a non-string.
QString requiredText(const Json& json, const char* key)
{
    auto it = json.find(key);
    if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throwFormatError(QStringLiteral("Recovery marker is missing %1.").arg(QString::fromLatin1(key)));
    return varnel::fromStd(it->get<std::string>());
}

// An absent key and an explicit null both become nullopt, which mirrors toJson writing null for a
// value that is not there. An empty string stays a present value.
std::optional<QString> textOrNull(const Json& json, const char* key)
{
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throwFormatError(QStringLiteral("Recovery marker %1 must be a string or null.").arg(QString::fromLatin1(key)));
    return varnel::fromStd(it->get<std::string>());
}

// Raises FormatError for a wrong shape, the type readPendingInstall catches to set the text aside.
// Keys it does not look up are ignored, and the patterns pendingV3 applies to the transaction id
// and digest are not applied again here.
UpdateInstallRecoveryMarker markerFromJson(const Json& json)
{
    if (!json.is_object())
        throwFormatError(QStringLiteral("Recovery marker must be a JSON object."));
    UpdateInstallRecoveryMarker marker;
    const QString createdAt = requiredText(json, "createdAt");
    marker.packageVersion = requiredText(json, "packageVersion");
    marker.platform = requiredText(json, "platform");
    marker.channel = requiredText(json, "channel");
    const auto parsed = varnel::parseIso(createdAt);
    if (!parsed)
        throwFormatError(QStringLiteral("Recovery marker createdAt is not a date-time: ") + createdAt);
    marker.createdAt = *parsed;
    marker.appVersion = textOrNull(json, "appVersion");
    marker.updateVersion = textOrNull(json, "updateVersion");
    marker.expectedPackageId = textOrNull(json, "expectedPackageId");
    marker.stagingPath = textOrNull(json, "stagingPath");
    marker.stageProvenanceSha256 = textOrNull(json, "stageProvenanceSha256");
    marker.diagnosticsText = textOrNull(json, "diagnosticsText");
    marker.transactionId = textOrNull(json, "transactionId");
    auto build = json.find("updateBuildNumber");
    // The number must be written as an integer: 42 is taken, while 42.0 and "42" are refused.
    if (build != json.end() && !build->is_null()) {
        if (!build->is_number_integer())
            throwFormatError(QStringLiteral("Recovery marker updateBuildNumber must be an integer or null."));
        marker.updateBuildNumber = build->get<qint64>();
    }
    return marker;
}

} // namespace

bool isLowercaseTransactionId(const QString& text)
{
    // In 123e4567-e89b-12d3-a456-426614174000 the third group starts with the version digit 1 and
    // the fourth with the variant digit a, so it matches. Upper-case hex fails, because the
    // pattern is case-sensitive.
    static const QRegularExpression lowercaseUuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[1-5][0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return lowercaseUuid.match(text).hasMatch();
}

// With several bad inputs, the first in the order transaction id, package id, update version,
// staging path, digest decides which field the error names. Channel, package version and platform
// are not parameters but come from constants.
UpdateInstallRecoveryMarker UpdateInstallRecoveryMarker::pendingV3(varnel::Timestamp createdAt, std::optional<QString> appVersion,
                                                                   QString diagnosticsText, QString expectedPackageId,
                                                                   QString stageProvenanceSha256, QString stagingPath, QString transactionId,
                                                                   std::optional<qint64> updateBuildNumber, QString updateVersion)
{
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
    UpdateInstallRecoveryMarker marker;
    const QString transaction = transactionId.trimmed();
    if (!isLowercaseTransactionId(transaction))
        throw varnel::InvalidArgumentError(QStringLiteral("transactionId"), transactionId, QStringLiteral("must be a lowercase UUID"));
    marker.transactionId = transaction;
    marker.expectedPackageId = requireNonEmpty(expectedPackageId, "expectedPackageId");
    marker.updateVersion = requireNonEmpty(updateVersion, "updateVersion");
    marker.channel = requireNonEmpty(stableChannel, "channel");
    marker.stagingPath = requireNonEmpty(stagingPath, "stagingPath");
    // Surrounding white space is dropped before the match and from the stored value; upper-case
    // hex is refused rather than converted.
    const QString digest = stageProvenanceSha256.trimmed();
    if (!sha256.match(digest).hasMatch())
        throw varnel::InvalidArgumentError(QStringLiteral("stageProvenanceSha256"), stageProvenanceSha256,
                                           QStringLiteral("must be lowercase 64-hex SHA-256"));
    marker.stageProvenanceSha256 = digest;
    marker.createdAt = createdAt;
    marker.packageVersion = requireNonEmpty(QStringLiteral("3.2.3"), "packageVersion");
    marker.platform = requireNonEmpty(QString::fromLatin1(clientPlatform), "platform");
    // Optional and not checked for blankness: a text of blanks becomes a present empty string, not
    // nullopt.
    marker.appVersion = appVersion ? std::optional<QString>(appVersion->trimmed()) : std::nullopt;
    // Kept exactly as passed, white space included, and present even when empty.
    marker.diagnosticsText = diagnosticsText;
    marker.updateBuildNumber = updateBuildNumber;
    return marker;
}

Json UpdateInstallRecoveryMarker::toJson() const
{
    // These keys must match the ones markerFromJson looks up. A required key renamed on one side
    // makes the stored text unreadable; an optional one silently reads back as nullopt. The time
    // also takes part in sameAs, so any precision its text form dropped would make a read-back
    // differ.
    return Json{{"createdAt", varnel::toStd(varnel::formatIsoUtc(createdAt))},
                {"packageVersion", varnel::toStd(packageVersion)},
                {"platform", varnel::toStd(platform)},
                {"channel", varnel::toStd(channel)},
                {"appVersion", optionalText(appVersion)},
                {"updateVersion", optionalText(updateVersion)},
                {"updateBuildNumber", updateBuildNumber ? Json(*updateBuildNumber) : Json()},
                {"expectedPackageId", optionalText(expectedPackageId)},
                {"stagingPath", optionalText(stagingPath)},
                {"stageProvenanceSha256", optionalText(stageProvenanceSha256)},
                {"diagnosticsText", optionalText(diagnosticsText)},
                {"transactionId", optionalText(transactionId)}};
}

// Two absent optionals are equal, but an absent one differs from a present empty string. A new
// field has to be added here, in toJson and in markerFromJson, or a read-back could lose it
// unnoticed.
bool UpdateInstallRecoveryMarker::sameAs(const UpdateInstallRecoveryMarker& other) const
{
    return createdAt == other.createdAt && packageVersion == other.packageVersion && platform == other.platform && channel == other.channel
        && appVersion == other.appVersion && updateVersion == other.updateVersion && updateBuildNumber == other.updateBuildNumber
        && expectedPackageId == other.expectedPackageId && stagingPath == other.stagingPath
        && stageProvenanceSha256 == other.stageProvenanceSha256 && diagnosticsText == other.diagnosticsText
        && transactionId == other.transactionId;
}

PersistedInstallTransaction persistedInstallTransactionFromExactReadback(const std::optional<UpdateInstallRecoveryMarker>& readBack,
                                                                         const UpdateInstallRecoveryMarker& written)
{
    // Nothing read back counts as a mismatch too, which covers text that readPendingInstall found
    // unreadable or of another channel.
    if (!readBack || !readBack->sameAs(written))
        throw varnel::StateError(QStringLiteral("Recovery marker readback did not match the write."));
    return PersistedInstallTransaction{written};
}

QString UpdateRecoveryStore::keyOf(const QString& channel)
{
    // "stable" gives "varnel.update.pending_install.stable", which is distinct from unreadableKey,
    // so setting a text aside does not overwrite a marker.
    return QStringLiteral("varnel.update.pending_install.") + channel;
}

QCoro::Task<std::optional<UpdateInstallRecoveryMarker>> PreferencesUpdateRecoveryStore::readPendingInstall()
{
    const QString key = keyOf(stableChannel);
    const std::optional<QString> text = preferences_.getString(key);
    if (!text)
        co_return std::nullopt;
    std::optional<UpdateInstallRecoveryMarker> marker;
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the preferences are changed after it.
    bool unreadable = false;
    try {
        marker = markerFromJson(varnel::parseJson(text->toUtf8(), QStringLiteral("recovery marker")));
    } catch (const varnel::FormatError&) {
        unreadable = true;
    }
    if (unreadable) {
        // Never blocks start-up: set aside once, and go on as if nothing were stored.
        co_await preferences_.setString(unreadableKey, *text);
        // The removal comes after the copy, so if the process ended between the two, the text
        // would still be under its own key and the next read would try again.
        co_await preferences_.remove(key);
        co_return std::nullopt;
    }
    // The stored text names its own channel, which may disagree with the key it was found under.
    // Such a marker is reported as nothing but left in place.
    if (marker->channel != stableChannel)
        co_return std::nullopt;
    co_return marker;
}

QCoro::Task<void> PreferencesUpdateRecoveryStore::writePendingInstall(UpdateInstallRecoveryMarker marker)
{
    // The key follows the marker's own channel. The store reports failure as false, which becomes
    // an exception so that a caller cannot go on as if the marker were stored.
    const bool stored = co_await preferences_.setString(keyOf(marker.channel), QString::fromUtf8(varnel::dumpJson(marker.toJson())));
    if (!stored)
        throw varnel::StateError(QStringLiteral("Recovery marker could not be stored."));
}

QCoro::Task<void> PreferencesUpdateRecoveryStore::clearPendingInstall()
{
    const QString key = keyOf(stableChannel);
    // Clearing when nothing is stored succeeds, so a repeated call does nothing.
    if (!preferences_.containsKey(key))
        co_return;
    const bool removed = co_await preferences_.remove(key);
    if (!removed)
        throw varnel::StateError(QStringLiteral("Recovery marker could not be cleared."));
}

} // namespace varnel::desktop_updater
