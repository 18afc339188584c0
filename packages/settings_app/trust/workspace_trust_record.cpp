/*
 * Turns one trust decision into its stored JSON object and back, and gives it label, hash and
 * debug texts. Reading settles doubt towards less trust: a missing or odd field falls back to
 * untrusted, the reason settings, the epoch or no remote, and only a value without a usable path
 * is dropped whole. The key is not part of the object, so whoever calls fromJson() has to supply
 * it.
 */
#include "settings_app/trust/workspace_trust_record.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::settings_app {

namespace {

// These names are in stored documents: after a rename, records already written lose that field on
// reading, and without their path they are dropped.
const QString kPath = QStringLiteral("path");
const QString kState = QStringLiteral("state");
const QString kReason = QStringLiteral("reason");
const QString kAt = QStringLiteral("at");
const QString kRemote = QStringLiteral("remote");

} // namespace

TrustReason parseTrustReason(const QJsonValue& value)
{
    if (!value.isString())
        return TrustReason::settings;
    return parseEnum<TrustReason>(value.toString()).value_or(TrustReason::settings);
}

QString labelOf(TrustReason reason)
{
    switch (reason) {
    case TrustReason::created:
        return QStringLiteral("Varnel 가 만든 프로젝트");
    case TrustReason::cloned:
        return QStringLiteral("복제한 뒤 확인");
    case TrustReason::opened:
        return QStringLiteral("폴더를 열며 확인");
    case TrustReason::agentRun:
        return QStringLiteral("에이전트 실행 전 확인");
    case TrustReason::settings:
        // Leaves the switch for the shared return below, so a value outside the enumeration gets a
        // label too.
        break;
    }
    return QStringLiteral("설정에서 변경");
}

QString WorkspaceTrustRecord::toString() const
{
    return QStringLiteral("WorkspaceTrustRecord(") + path + QStringLiteral(", ") + enumName(trust) + QLatin1Char(')');
}

std::optional<WorkspaceTrustRecord> WorkspaceTrustRecord::fromJson(const QString& key, const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue path = object.value(kPath);
    if (!path.isString() || path.toString().isEmpty())
        return std::nullopt;
    WorkspaceTrustRecord record;
    record.key = key;
    record.path = path.toString();
    // Only the exact text "trusted" grants trust; "Trusted", true or a missing state read as
    // untrusted.
    record.trust = object.value(kState) == QJsonValue(QStringLiteral("trusted")) ? core::WorkspaceTrust::trusted
                                                                                 : core::WorkspaceTrust::untrusted;
    record.reason = parseTrustReason(object.value(kReason));
    // Whatever "at" holds is read as text; what does not parse is the epoch, so it sorts last.
    const QString at = object.value(kAt).toVariant().toString();
    record.at = parseIso(at).value_or(Timestamp{});
    const QJsonValue remote = object.value(kRemote);
    if (remote.isString() && !remote.toString().isEmpty())
        record.remoteUrl = remote.toString();
    return record;
}

QJsonObject WorkspaceTrustRecord::toJson() const
{
    QJsonObject object{
        {kPath, path},
        {kState, enumName(trust)},
        {kReason, enumName(reason)},
        {kAt, formatIsoUtc(at)},
    };
    if (remoteUrl)
        object.insert(kRemote, *remoteUrl);
    return object;
}

size_t qHash(const WorkspaceTrustRecord& record, size_t seed)
{
    // Covers the same fields as operator==, so equal records hash alike. has_value() goes in on
    // its own because no remote and an empty remote are unequal yet share the same fallback text.
    return qHashMulti(seed, record.key, record.path, int(record.trust), int(record.reason), epochMicros(record.at),
                      record.remoteUrl.has_value(), record.remoteUrl.value_or(QString()));
}

void PrintTo(const WorkspaceTrustRecord& record, std::ostream* out)
{
    *out << record.toString().toStdString() << " " << enumName(record.reason).toStdString() << " "
         << formatIsoUtc(record.at).toStdString() << " " << record.remoteUrl.value_or(QStringLiteral("-")).toStdString();
}

} // namespace varnel::settings_app
