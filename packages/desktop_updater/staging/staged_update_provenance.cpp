/*
 * Converts the provenance marker between its structs and JSON, and holds the text rules that the
 * staging code shares for nonces, digests, paths and sort order. Parsing is strict: a wrong type,
 * a bad digest, a field that does not fit the entry's kind, or an unsorted or repeated path throws
 * a format error, so no partly filled struct gets out. Writing goes through toJson and then
 * canonicalJson, whose bytes are both the marker's content and the input of its digest. Parsing
 * drops unknown keys without complaint; the marker's reader finds them by encoding the result
 * again and comparing bytes.
 */
#include "desktop_updater/staging/staged_update_provenance.h"

#include "desktop_updater/feed/update_errors.h"

#include "base/failures.h"
#include "desktop_updater/signing/canonical_json.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <cstring>

namespace varnel::desktop_updater {

namespace {

void checkObject(const Json& json, const char* what)
{
    // JSON object keys are always strings once parsed, so only the object test can fail here.
    if (!json.is_object())
        throwFormatError(QStringLiteral("%1 must be an object.").arg(QString::fromLatin1(what)));
}

QString nonEmptyString(const Json& json, const char* key)
{
    auto it = json.find(key);
    // The type is tested before get_ref, which throws the JSON library's own error on a value that
    // is not a string. A string of spaces passes here, which is why packageId is trimmed and
    // tested again later.
    if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throwFormatError(QStringLiteral("Stage provenance %1 is invalid.").arg(QString::fromLatin1(key)));
    return varnel::fromStd(it->get<std::string>());
}

// A null counts as absent, so a folder entry with "sha256": null parses. toJson then leaves the
// key out, and the marker's byte comparison fails on it.
bool has(const Json& json, const char* key)
{
    auto it = json.find(key);
    return it != json.end() && !it->is_null();
}

} // namespace

namespace staging {

// Lower case only, with version digit 4 and a variant digit from 8 to b, the form createNonce
// builds.
bool isNonce(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    return pattern.match(text).hasMatch();
}

// Upper-case hex is refused because digests are compared as text and toHex writes lower case.
bool isSha256(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(text).hasMatch();
}

void validateRelativePath(const QString& path, const QString& label)
{
    bool safe = !path.isEmpty() && !path.startsWith(u'/') && !path.endsWith(u'/') && !path.contains(u'\\');
    // A letter and a colon in front mean a drive on Windows, so "C:x" is refused although it has
    // no slash. The test for values under 128 limits this to ASCII letters.
    if (safe && path.size() >= 2 && path[0].unicode() < 128 && path[0].isLetter() && path[1] == u':')
        safe = false;
    if (safe) {
        // Splitting keeps empty parts, so "a//b" gives "a", "", "b" and is refused, as is "a/../b"
        // for its middle part.
        for (const QString& segment : path.split(u'/')) {
            if (segment.isEmpty() || segment == u"." || segment == u"..")
                safe = false;
        }
    }
    if (!safe)
        throwFormatError(QStringLiteral("Invalid %1: %2").arg(label, path));
}

// QString's own order goes by UTF-16 units and differs beyond the basic plane: U+1F600 (starting
// D83D) comes before U+FF5E there, but after it in UTF-8 (F0 against EF). Replacing this with the
// operator would change the order that markers are checked against.
int compareUtf8(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (c != 0)
        return c < 0 ? -1 : 1;
    // With an equal common part the shorter text comes first, so a folder "a" precedes its content
    // "a/b".
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

} // namespace staging

StagedUpdateProvenanceEntry StagedUpdateProvenanceEntry::fromJson(const Json& json)
{
    checkObject(json, "provenance entry");
    StagedUpdateProvenanceEntry out;
    out.path = nonEmptyString(json, "path");
    staging::validateRelativePath(out.path, QStringLiteral("entry path"));
    out.kind = nonEmptyString(json, "kind");
    auto length = json.find("length");
    // The field is required for each kind, even where it must be 0. A number written as 1.0 is not
    // an integer to the parser and is refused.
    if (length == json.end() || !length->is_number_integer() || length->get<qint64>() < 0)
        throwFormatError(QStringLiteral("Provenance entry length is invalid."));
    out.length = length->get<qint64>();
    const bool hasSha = has(json, "sha256"), hasTarget = has(json, "target");
    if (out.kind == u"file") {
        // The order of the tests matters: operator[] on a const object requires the key to exist,
        // so hasSha has to be known before json["sha256"] is read.
        if (!hasSha || !json["sha256"].is_string() || !staging::isSha256(varnel::fromStd(json["sha256"].get<std::string>())) || hasTarget)
            throwFormatError(QStringLiteral("Provenance file entry is invalid."));
        out.sha256 = varnel::fromStd(json["sha256"].get<std::string>());
    } else if (out.kind == u"directory") {
        if (out.length != 0 || hasSha || hasTarget)
            throwFormatError(QStringLiteral("Provenance directory entry is invalid."));
    } else if (out.kind == u"symlink") {
        // A link carries its target and nothing about the content behind it, just as
        // stageInventory records it.
        if (out.length != 0 || hasSha || !hasTarget || !json["target"].is_string())
            throwFormatError(QStringLiteral("Provenance symlink entry is invalid."));
        out.target = varnel::fromStd(json["target"].get<std::string>());
        staging::validateRelativePath(*out.target, QStringLiteral("symlink target"));
    } else {
        throwFormatError(QStringLiteral("Unsupported provenance entry kind: ") + out.kind);
    }
    return out;
}

// Unset fields are left out, not written as null, because canonical bytes must come out the same
// for the same entry.
Json StagedUpdateProvenanceEntry::toJson() const
{
    Json out{{"path", toStd(path)}, {"kind", toStd(kind)}, {"length", length}};
    if (sha256)
        out["sha256"] = toStd(*sha256);
    if (target)
        out["target"] = toStd(*target);
    return out;
}

StagedUpdateProvenance StagedUpdateProvenance::fromJson(const Json& json)
{
    checkObject(json, "stage provenance");
    auto schema = json.find("schemaVersion");
    // Another version is refused outright, so out.schemaVersion can keep its default of 1.
    if (schema == json.end() || !schema->is_number_integer() || schema->get<qint64>() != 1)
        throwFormatError(QStringLiteral("Unsupported stage provenance schema."));
    StagedUpdateProvenance out;
    out.nonce = nonEmptyString(json, "nonce");
    out.packageId = nonEmptyString(json, "packageId");
    out.descriptorSha256 = nonEmptyString(json, "descriptorSha256");
    out.artifactSha256 = nonEmptyString(json, "artifactSha256");
    if (!staging::isNonce(out.nonce) || out.packageId.trimmed().isEmpty())
        throwFormatError(QStringLiteral("Stage provenance identity is invalid."));
    if (!staging::isSha256(out.descriptorSha256) || !staging::isSha256(out.artifactSha256))
        throwFormatError(QStringLiteral("Stage provenance SHA-256 is invalid."));
    auto entries = json.find("entries");
    if (entries == json.end() || !entries->is_array())
        throwFormatError(QStringLiteral("Stage provenance entries are invalid."));
    for (const Json& element : *entries)
        out.entries.append(StagedUpdateProvenanceEntry::fromJson(element));
    QSet<QString> seen;
    // Strict ascent alone would rule out duplicates; the set is there for the message. For "a",
    // "b", "a" the third entry is reported as a duplicate, not as unsorted.
    for (qsizetype i = 0; i < out.entries.size(); ++i) {
        const QString& path = out.entries[i].path;
        if (seen.contains(path))
            throwFormatError(QStringLiteral("Duplicate provenance path: ") + path);
        seen.insert(path);
        if (i > 0 && staging::compareUtf8(out.entries[i - 1].path, path) >= 0)
            throwFormatError(QStringLiteral("Stage provenance entries are not sorted."));
    }
    return out;
}

Json StagedUpdateProvenance::toJson() const
{
    Json list = Json::array();
    for (const StagedUpdateProvenanceEntry& entry : entries)
        list.push_back(entry.toJson());
    return Json{{"schemaVersion", schemaVersion}, {"nonce", toStd(nonce)}, {"packageId", toStd(packageId)},
                {"descriptorSha256", toStd(descriptorSha256)}, {"artifactSha256", toStd(artifactSha256)}, {"entries", list}};
}

// Sealing, reading and the digest all depend on these exact bytes. A change to the fields or the
// encoding makes markers already on disk fail as not canonical.
QByteArray StagedUpdateProvenance::canonicalJson() const
{
    return canonicalJsonBytes(sortJsonValue(toJson()));
}

QString canonicalJsonSha256(const Json& value)
{
    return QString::fromLatin1(QCryptographicHash::hash(canonicalJsonBytes(sortJsonValue(value)), QCryptographicHash::Sha256).toHex());
}

} // namespace varnel::desktop_updater
