/*
 * Looks up single members of a parsed JSON reply and hands them back as Qt or standard values,
 * throwing where a value does not fit. The readers of a member go through `customerMember`, then
 * test the JSON type before taking the value, so no text or number is converted into another type.
 * `customerTime` and `customerParseInteger` work on text that was already read, and
 * `customerTextArray` builds JSON for the other direction. No state is kept between calls; readers
 * that return a reference point into the caller's JSON, which must outlive it.
 */
#include "customer_app/model/customer_json_fields.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <limits>

namespace varnel::customer_app {

const Json& customerMember(const Json& object, const char* key, const char* where)
{
    // Tested before the lookup, so that a reply of the wrong shape is reported as no object and
    // not as a missing member.
    if (!object.is_object())
        throw CustomerTypeError(QStringLiteral("%1 is not an object").arg(QLatin1String(where)));
    const auto found = object.find(key);
    if (found == object.end())
        throw CustomerTypeError(QStringLiteral("%1.%2 is missing").arg(QLatin1String(where), QLatin1String(key)));
    return *found;
}

[[noreturn]] void customerWrongType(const char* key, const char* where, const char* expected)
{
    // Throws on every path, which lets callers go straight on to `value.get` after their type test
    // without a return.
    throw CustomerTypeError(QStringLiteral("%1.%2 is not %3").arg(QLatin1String(where), QLatin1String(key), QLatin1String(expected)));
}

QString customerText(const Json& object, const char* key, const char* where)
{
    const Json& value = customerMember(object, key, where);
    if (!value.is_string())
        customerWrongType(key, where, "a text");
    return fromStd(value.get<std::string>());
}

std::optional<QString> customerNullableText(const Json& object, const char* key, const char* where)
{
    const Json& value = customerMember(object, key, where);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        customerWrongType(key, where, "a text or null");
    return fromStd(value.get<std::string>());
}

std::optional<QString> customerOptionalText(const Json& object, const char* key, const char* where)
{
    // Only an object can lack the key; anything else falls through, so that `customerMember` still
    // refuses it.
    if (object.is_object() && !object.contains(key))
        return std::nullopt;
    return customerNullableText(object, key, where);
}

std::optional<qint64> customerOptionalInteger(const Json& object, const char* key, const char* where)
{
    // `contains` has to come first: `[]` on a const object must not be used with an absent key.
    if (object.is_object() && (!object.contains(key) || object[key].is_null()))
        return std::nullopt;
    return customerInteger(object, key, where);
}

bool customerFlag(const Json& object, const char* key, const char* where)
{
    const Json& value = customerMember(object, key, where);
    if (!value.is_boolean())
        customerWrongType(key, where, "a boolean");
    return value.get<bool>();
}

const Json& customerArray(const Json& object, const char* key, const char* where)
{
    const Json& value = customerMember(object, key, where);
    if (!value.is_array())
        customerWrongType(key, where, "an array");
    return value;
}

Timestamp customerTime(const QString& text, const char* key)
{
    const std::optional<Timestamp> parsed = parseIso(text);
    if (!parsed)
        throw FormatError(QStringLiteral("Invalid date-time in %1: %2").arg(QLatin1String(key), text));
    return *parsed;
}
qint64 customerInteger(const Json& object, const char* key, const char* where)
{
    const Json& value = customerMember(object, key, where);
    if (!value.is_number_integer())
        customerWrongType(key, where, "an integer");
    // Non-negative numbers can be held unsigned, up to twice the signed range. 9223372036854775807
    // passes, while 9223372036854775808 is refused here instead of wrapping to a negative value.
    if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        throw FormatError(QStringLiteral("%1.%2 is out of range").arg(QLatin1String(where), QLatin1String(key)));
    return value.get<qint64>();
}

const Json& customerObjectArray(const Json& object, const char* key, const char* where)
{
    const Json& value = customerArray(object, key, where);
    // The whole list is checked before the caller sees any element; an empty list passes.
    for (const Json& element : value) {
        if (!element.is_object())
            customerWrongType(key, where, "an array of objects");
    }
    return value;
}

std::optional<Timestamp> customerNullableTime(const Json& object, const char* key, const char* where)
{
    const std::optional<QString> text = customerNullableText(object, key, where);
    if (!text)
        return std::nullopt;
    return customerTime(*text, key);
}

qint64 customerParseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // `toLongLong` skips surrounding spaces, so " 7" would pass without this test. The empty check
    // comes first because `front` and `back` need a character.
    const bool plain = !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    if (!ok || !plain)
        throw FormatError(QStringLiteral("Invalid number: %1").arg(text));
    return value;
}

Json customerTextArray(const QStringList& texts)
{
    // Made an array explicitly, so that no texts give [] and not null.
    Json list = Json::array();
    for (const QString& text : texts)
        list.push_back(toStd(text));
    return list;
}

} // namespace varnel::customer_app
