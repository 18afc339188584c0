#pragma once
// Strict readers of the hosted service's reply members. A member that is missing or of another type
// fails with CustomerTypeError, naming the record (`where`) and the member; an unparsable date-time
// fails with FormatError.

#include "base/iso_time.h"
#include "base/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace varnel::customer_app {

const Json& customerMember(const Json& object, const char* key, const char* where);
[[noreturn]] void customerWrongType(const char* key, const char* where, const char* expected);
QString customerText(const Json& object, const char* key, const char* where);
std::optional<QString> customerNullableText(const Json& object, const char* key, const char* where);
// A text member that may be absent or null (none either way).
std::optional<QString> customerOptionalText(const Json& object, const char* key, const char* where);
bool customerFlag(const Json& object, const char* key, const char* where);
// A JSON integer (not a fraction, not a text).
qint64 customerInteger(const Json& object, const char* key, const char* where);
// An integer member that may be absent or null (none either way).
std::optional<qint64> customerOptionalInteger(const Json& object, const char* key, const char* where);
const Json& customerArray(const Json& object, const char* key, const char* where);
// The elements of an array member, each of which must be an object.
const Json& customerObjectArray(const Json& object, const char* key, const char* where);
Timestamp customerTime(const QString& text, const char* key);
// A date-time text member, or none when null.
std::optional<Timestamp> customerNullableTime(const Json& object, const char* key, const char* where);
// The service's numbers sent as texts: optional sign and decimal digits only. Anything else, or a
// value past 64 bits, fails with FormatError "Invalid number: <text>".
qint64 customerParseInteger(const QString& text);
// A JSON list of texts, as requests carry them.
Json customerTextArray(const QStringList& texts);

} // namespace varnel::customer_app
