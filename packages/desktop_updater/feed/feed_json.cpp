/*
 * Reads typed values out of feed JSON and converts them to Qt types. The optional readers go
 * through one lookup that treats a missing key, an explicit null and a parent that is not an
 * object as the same absence. A value that is present with the wrong type is an error and is not
 * converted, so a malformed feed fails at the field concerned. The remaining functions convert
 * text to and from addresses, times and string lists.
 */
#include "desktop_updater/feed/feed_json.h"

#include "base/failures.h"
#include "desktop_updater/feed/update_errors.h"

#include <QRegularExpression>
#include <limits>

namespace varnel::desktop_updater::feed {

namespace {

// Returns a reference into the given object or to one shared null, so callers can test is_null()
// without checking the parent first. The reference must not outlive the object.
const Json& member(const Json& object, const char* key)
{
    static const Json null;
    if (!object.is_object())
        return null;
    auto it = object.find(key);
    return it == object.end() ? null : *it;
}

[[noreturn]] void wrongType(const char* key, const char* expected, const Json& found)
{
    throw JsonTypeError(QString::fromUtf8(key), QString::fromLatin1(expected), varnel::jsonTypeName(found));
}

} // namespace

bool isAbsent(const Json& object, const char* key)
{
    return member(object, key).is_null();
}

std::optional<QString> optionalString(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(key, "String", value);
    return varnel::fromStd(value.get<std::string>());
}

std::optional<qint64> optionalInt(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    // Tested before the conversion, because an unsigned value above the signed range would come
    // out negative: 9223372036854775808 is refused here.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
        wrongType(key, "int", value);
    // A number with a fraction or exponent is stored as floating point, so even 1.0 is refused.
    if (!value.is_number_integer())
        wrongType(key, "int", value);
    return value.get<qint64>();
}

std::optional<bool> optionalBool(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_boolean())
        wrongType(key, "bool", value);
    return value.get<bool>();
}

// The pointer is borrowed from the given object and is valid only while that object lives
// unchanged.
const Json* optionalObject(const Json& object, const char* key)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return nullptr;
    if (!value.is_object())
        wrongType(key, "Map", value);
    return &value;
}

// Absence gives an empty list, but one element that is not a string rejects the whole list. The
// dotted name serves only the error text.
QStringList stringList(const Json& object, const char* key, const QString& dottedName)
{
    const Json& value = member(object, key);
    if (value.is_null())
        return {};
    if (!value.is_array())
        throw varnel::FormatError(QStringLiteral("release.json %1 must be a list.").arg(dottedName));
    QStringList out;
    for (const Json& element : value) {
        if (!element.is_string())
            throw varnel::FormatError(QStringLiteral("release.json %1 must contain only strings.").arg(dottedName));
        out.append(varnel::fromStd(element.get<std::string>()));
    }
    return out;
}

// A string comes back without JSON quotes, while other values keep their JSON spelling: true
// becomes "true".
QString textForm(const Json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return varnel::fromStd(value.get<std::string>());
    return QString::fromUtf8(varnel::dumpJson(value));
}

// Empty text gives an empty QUrl instead of an error, so a caller that needs an address has to
// check for that itself.
QUrl parseUrl(const QString& text)
{
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw varnel::FormatError(url.errorString());
    return url;
}

QString urlText(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded);
}

varnel::Timestamp parseUtcTime(const QString& text)
{
    // parseIso reads a zone-less text as local time; a feed's time must mean one instant everywhere.
    QString zoned = text.trimmed();
    const qsizetype timeAt = zoned.indexOf(QRegularExpression(QStringLiteral("[T ]")), 4);
    // A date alone means midnight UTC: "2024-05-01" becomes "2024-05-01T00:00:00Z".
    if (timeAt < 0) {
        zoned += QStringLiteral("T00:00:00Z");
    } else {
        // Only the part after the separator is searched for a zone, as the hyphens of the date
        // would otherwise pass for an offset. "2024-05-01T10:00:00" gets a Z, while
        // "2024-05-01T10:00:00+02:00" stays as it is.
        const QStringView clock = QStringView(zoned).mid(timeAt + 1);
        const bool hasZone = clock.contains(u'Z') || clock.contains(u'z') || clock.contains(u'+') || clock.contains(u'-');
        if (!hasZone)
            zoned += u'Z';
    }
    const auto parsed = varnel::parseIso(zoned);
    // The error quotes the text as the feed gave it, without the zone added above.
    if (!parsed)
        throw varnel::FormatError(QStringLiteral("Invalid date format: ") + text);
    return *parsed;
}

Json stringsJson(const QStringList& values)
{
    Json out = Json::array();
    for (const QString& value : values)
        out.push_back(varnel::toStd(value));
    return out;
}

bool isLowerHex64(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(text).hasMatch();
}

} // namespace varnel::desktop_updater::feed
