#pragma once
// Reading and writing the update feed's JSON: typed member reads that fail with a JsonTypeError on a
// value of the wrong type (absent and null read as nothing), text forms of values, URLs, UTC times,
// and the client's fixed platform and channel.

#include "base/iso_time.h"
#include "base/json.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace varnel::desktop_updater {

// This client installs Linux releases of the stable channel.
inline constexpr const char* clientPlatform = "linux";
inline constexpr const char* clientChannel = "stable";

namespace feed {

std::optional<QString> optionalString(const Json& object, const char* key);
std::optional<qint64> optionalInt(const Json& object, const char* key);
std::optional<bool> optionalBool(const Json& object, const char* key);
// The member when it is an object, nothing when absent or null; a JsonTypeError otherwise.
const Json* optionalObject(const Json& object, const char* key);
// Absent or null: nothing; a list of strings; a FormatError with the feed's messages otherwise.
QStringList stringList(const Json& object, const char* key, const QString& dottedName);
bool isAbsent(const Json& object, const char* key);

// A value's text form: a string as itself, null as "", anything else as its compact JSON.
QString textForm(const Json& value);

// Parses a feed URL strictly; an empty text is the empty URL, a refused text a FormatError with the
// parser's reason.
QUrl parseUrl(const QString& text);
// The text written back, and so signed.
QString urlText(const QUrl& url);

// An ISO-8601 date-time; a text without a zone designator is read as UTC (never as the local time of
// the machine that verifies it). A refused text is a FormatError.
varnel::Timestamp parseUtcTime(const QString& text);

Json stringsJson(const QStringList& values);

// A SHA-256 digest as the feed writes it: 64 lower-case hex digits.
bool isLowerHex64(const QString& text);

} // namespace feed
} // namespace varnel::desktop_updater
