/*
 * Reads and writes the feed's index and picks the release to install from it. Each type checks its
 * own members while reading, so there is no later validate step, and one malformed item refuses
 * the whole index. selectReleaseIndexItem then works on the parsed items, whose version texts are
 * parsed only at that point. The support policy is a separate question asked of the running
 * version; the selection consults neither it nor the mandatory flag.
 */
#include "desktop_updater/feed/release_index.h"

#include "base/failures.h"
#include "desktop_updater/feed/feed_json.h"
#include "desktop_updater/feed/update_errors.h"
#include "desktop_updater/signing/canonical_json.h"

#include <algorithm>

namespace varnel::desktop_updater {

namespace {

// The member when it is an object, nothing when absent or null, the given refusal otherwise.
const Json* objectOrRefuse(const Json& json, const char* key, const char* message)
{
    if (feed::isAbsent(json, key))
        return nullptr;
    const Json& value = json[key];
    if (!value.is_object())
        throwFormatError(message);
    // The pointer leads into the caller's JSON and must not outlive it.
    return &value;
}

} // namespace

ReleaseRollout ReleaseRollout::fromJson(const Json& json)
{
    ReleaseRollout out;
    // A missing member becomes null, so one type test below covers both absent and wrong. The
    // conditional yields a temporary, which the const reference keeps alive until the function
    // ends.
    const Json& percentage = json.contains("percentage") ? json["percentage"] : Json();
    // The type test has to come first, because the number is read only when it is an integer. Both
    // ends are allowed: 0 and 100 pass, while 101, 50.5 and "50" are refused.
    if (!percentage.is_number_integer() || percentage.get<qint64>() < 0 || percentage.get<qint64>() > 100)
        throwFormatError("Release rollout percentage must be an integer from 0 to 100.");
    out.percentage = percentage.get<qint64>();
    const Json& salt = json.contains("salt") ? json["salt"] : Json();
    if (!salt.is_string() || varnel::fromStd(salt.get<std::string>()).trimmed().isEmpty())
        throwFormatError("Release rollout salt must be a non-empty string.");
    // Trimming serves only the emptiness test; surrounding spaces stay in the stored salt and so
    // in what toJson writes.
    out.salt = varnel::fromStd(salt.get<std::string>());
    return out;
}

Json ReleaseRollout::toJson() const
{
    return Json{{"percentage", percentage}, {"salt", toStd(salt)}};
}

ReleaseFreshInstall ReleaseFreshInstall::fromJson(const Json& json)
{
    ReleaseFreshInstall out;
    const Json& url = json.contains("downloadUrl") ? json["downloadUrl"] : Json();
    if (!url.is_string() || varnel::fromStd(url.get<std::string>()).trimmed().isEmpty())
        throwFormatError("freshInstall.downloadUrl must be a non-empty string.");
    out.downloadUrl = feed::parseUrl(varnel::fromStd(url.get<std::string>()));
    // A null message counts as absent and is not written back, while an empty string is kept as a
    // message.
    if (!feed::isAbsent(json, "message")) {
        if (!json["message"].is_string())
            throwFormatError("freshInstall.message must be a string when present.");
        out.message = varnel::fromStd(json["message"].get<std::string>());
    }
    return out;
}

Json ReleaseFreshInstall::toJson() const
{
    Json out{{"downloadUrl", toStd(feed::urlText(downloadUrl))}};
    if (message)
        out["message"] = toStd(*message);
    return out;
}

// Both members are required, and both are tested before either is converted. The minimum version
// is only checked for being non-blank; it is parsed when appliesTo needs it.
ReleaseSupportPolicy ReleaseSupportPolicy::fromJson(const Json& json)
{
    ReleaseSupportPolicy out;
    const Json& minimum = json.contains("minimumSupportedVersion") ? json["minimumSupportedVersion"] : Json();
    if (!minimum.is_string() || varnel::fromStd(minimum.get<std::string>()).trimmed().isEmpty())
        throwFormatError("supportPolicy.minimumSupportedVersion must be a non-empty string.");
    const Json& deadline = json.contains("enforcedAfter") ? json["enforcedAfter"] : Json();
    if (!deadline.is_string() || varnel::fromStd(deadline.get<std::string>()).trimmed().isEmpty())
        throwFormatError("supportPolicy.enforcedAfter must be a non-empty ISO-8601 string.");
    out.minimumSupportedVersion = varnel::fromStd(minimum.get<std::string>()).trimmed();
    out.enforcedAfter = feed::parseUtcTime(varnel::fromStd(deadline.get<std::string>()));
    return out;
}

Json ReleaseSupportPolicy::toJson() const
{
    return Json{{"minimumSupportedVersion", toStd(minimumSupportedVersion)},
                {"enforcedAfter", toStd(varnel::formatIsoUtc(enforcedAfter))}};
}

bool ReleaseSupportPolicy::appliesTo(const DesktopVersionInfo& currentVersion) const
{
    // Strictly below: a running version that compares equal to the minimum is still supported.
    return compareDesktopVersions(currentVersion, DesktopVersionInfo::fromParts(minimumSupportedVersion)) < 0;
}

bool ReleaseSupportPolicy::isEnforced(const DesktopVersionInfo& currentVersion, varnel::Timestamp now) const
{
    return appliesTo(currentVersion) && now >= enforcedAfter;
}

ReleaseIndexItem ReleaseIndexItem::fromJson(const Json& json)
{
    // Tested first, so the item is refused for this before its other members are read, and the
    // lookup of "release" further down finds a member that exists.
    if (feed::isAbsent(json, "release"))
        throwFormatError("Release index schema v3 items must include release.");
    ReleaseIndexItem out;
    out.version = feed::optionalString(json, "version").value_or(QString()).trimmed();
    out.platform = feed::optionalString(json, "platform").value_or(QString()).trimmed();
    out.channel = feed::optionalString(json, "channel").value_or(QStringLiteral("stable")).trimmed();
    // An absent channel has already become "stable", but one written as blanks is trimmed to
    // nothing and refused.
    if (out.version.isEmpty() || out.platform.isEmpty() || out.channel.isEmpty())
        throwFormatError("Release index identity fields must be non-empty strings.");
    // shortVersion is consulted only when buildNumber is absent or null. Either way toJson writes
    // the number as buildNumber: an item with only shortVersion 12 is written back with
    // buildNumber 12.
    out.buildNumber = feed::isAbsent(json, "buildNumber") ? feed::optionalInt(json, "shortVersion")
                                                          : feed::optionalInt(json, "buildNumber");
    out.mandatory = feed::optionalBool(json, "mandatory").value_or(false);
    out.release = feed::parseUrl(feed::textForm(json["release"]));
    // For these two blocks a wrong type is reported as a format error with the index's own message
    // instead of a JsonTypeError.
    if (const Json* fresh = objectOrRefuse(json, "freshInstall", "Release index freshInstall must be an object."))
        out.freshInstall = ReleaseFreshInstall::fromJson(*fresh);
    if (const Json* rollout = objectOrRefuse(json, "rollout", "Release index rollout must be an object."))
        out.rollout = ReleaseRollout::fromJson(*rollout);
    return out;
}

Json ReleaseIndexItem::toJson() const
{
    Json out{{"version", toStd(version)}};
    if (buildNumber)
        out["buildNumber"] = *buildNumber;
    out["platform"] = toStd(platform);
    out["channel"] = toStd(channel);
    out["mandatory"] = mandatory;
    if (freshInstall)
        out["freshInstall"] = freshInstall->toJson();
    out["release"] = toStd(feed::urlText(release));
    if (rollout)
        out["rollout"] = rollout->toJson();
    return out;
}

DesktopVersionInfo ReleaseIndexItem::versionInfo() const
{
    std::optional<QString> build;
    // Build numbers below 1 are dropped, so 0 and absent give the same version for ordering,
    // although verifyDescriptorMatchesIndexItem tells them apart.
    if (buildNumber && *buildNumber >= 1)
        build = QString::number(*buildNumber);
    return DesktopVersionInfo::fromParts(version, build);
}

ReleaseIndex ReleaseIndex::fromJson(const Json& json)
{
    const Json& schema = json.is_object() && json.contains("schemaVersion") ? json["schemaVersion"] : Json();
    // Absent, null and numeric schema versions share one refusal unless the value is the integer
    // 3; 3.0 is not an integer in JSON terms here and is refused too.
    if (schema.is_null() || schema.is_number()) {
        if (!schema.is_number_integer() || schema.get<qint64>() != 3)
            throwFormatError("Release index must include schemaVersion 3.");
    } else {
        // Called for its exception alone: the value is a string, boolean, list or object, so the
        // typed read fails with a JsonTypeError.
        feed::optionalInt(json, "schemaVersion");
    }
    ReleaseIndex out;
    out.appName = feed::optionalString(json, "appName").value_or(QString());
    if (const Json* policy = objectOrRefuse(json, "supportPolicy", "Release index supportPolicy must be an object."))
        out.supportPolicy = ReleaseSupportPolicy::fromJson(*policy);
    if (const Json* signature = feed::optionalObject(json, "signature"))
        out.signature = ReleaseSignature::fromJson(*signature);
    // An index without items is valid and simply gives the selection nothing to choose from.
    if (!feed::isAbsent(json, "items")) {
        const Json& items = json["items"];
        if (!items.is_array())
            throw JsonTypeError(QStringLiteral("items"), QStringLiteral("List"), varnel::jsonTypeName(items));
        for (const Json& item : items) {
            if (!item.is_object())
                throw JsonTypeError(QStringLiteral("items"), QStringLiteral("Map"), varnel::jsonTypeName(item));
            out.items.append(ReleaseIndexItem::fromJson(item));
        }
    }
    return out;
}

Json ReleaseIndex::toJson() const
{
    Json out{{"schemaVersion", schemaVersion}, {"appName", toStd(appName)}};
    if (supportPolicy)
        out["supportPolicy"] = supportPolicy->toJson();
    Json list = Json::array();
    for (const ReleaseIndexItem& item : items)
        list.push_back(item.toJson());
    out["items"] = list;
    if (signature)
        out["signature"] = signature->toJson();
    return out;
}

std::optional<ReleaseIndexItem> selectReleaseIndexItem(const DesktopVersionInfo& currentVersion, const ReleaseIndex& index,
                                                      const QString& platform)
{
    struct Candidate {
        // Points into the index, which stays unchanged during the call; the chosen item is copied
        // on return.
        const ReleaseIndexItem* item;
        DesktopVersionInfo version;
    };
    QList<Candidate> eligible;
    for (const ReleaseIndexItem& item : index.items) {
        if (item.platform != platform || item.channel != QLatin1String(clientChannel))
            continue;
        // Only a missing rollout or one of 100 counts as complete; 99 is still skipped. The salt
        // plays no part.
        if (item.rollout && item.rollout->percentage <= 99)
            continue;
        // Parsing happens after the filters, so a bad version text in an item for another platform
        // does no harm, but one in a matching item throws and ends the selection.
        DesktopVersionInfo version = item.versionInfo();
        if (compareDesktopVersions(version, currentVersion) > 0)
            eligible.append({&item, std::move(version)});
    }
    if (eligible.isEmpty())
        return std::nullopt;
    // Ascending order puts the newest last, and stability keeps equal versions in file order. With
    // 1.1.0 running and items 1.3.0, 1.2.0, 1.3.0, the order becomes 1.2.0, first 1.3.0, second
    // 1.3.0, and the second 1.3.0 is returned.
    std::stable_sort(eligible.begin(), eligible.end(), [](const Candidate& a, const Candidate& b) {
        return compareDesktopVersions(a.version, b.version) < 0;
    });
    return *eligible.last().item;
}

Json ReleaseIndex::toCanonicalSignatureJson() const
{
    return desktop_updater::toCanonicalSignatureJson(*this);
}

QByteArray ReleaseIndex::canonicalSignatureBytes() const
{
    return desktop_updater::canonicalSignatureBytes(*this);
}

} // namespace varnel::desktop_updater
