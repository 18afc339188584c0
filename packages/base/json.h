#pragma once
// JSON as the system stores and sends it: insertion-ordered objects, compact UTF-8 text, and a
// typed field reader whose failures name the place read.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace varnel {

using Json = nlohmann::ordered_json;

// Compact UTF-8 text in insertion order (no spaces, non-ASCII kept as UTF-8).
QByteArray dumpJson(const Json& value);
// Arrays and objects nested deeper than this are refused by parseJson.
inline constexpr int maxJsonNesting = 512;

// Parses UTF-8 JSON text. Whatever the library refuses (syntax, a number out of range, invalid
// UTF-8) and nesting past maxJsonNesting raise FormatError("<where> — <reason>"); nothing else. The
// whole range is read: any byte after the document but JSON white space, a NUL included, is refused.
Json parseJson(const QByteArray& text, const QString& where = {});

std::string toStd(const QString& text);
QString fromStd(const std::string& text);

// Reads `key` of a decoded JSON object with an expected type. A missing key reads as null; a nullable
// (std::optional) type accepts null; an integer must be a JSON integer. A mismatch raises FormatError
// "필드 `<key>` 의 형식이 다르다: <found> (기대 <expected>)", an integer past qint64 FormatError
// "필드 `<key>` 의 값이 int 범위를 벗어난다: <value>", each preceded by `where` and " — " when given.
// Supported: QString, qint64, bool, double, Json (object) and their std::optional forms.
template <class T>
T jsonField(const Json& object, std::string_view key, const QString& where = {});

// An array-valued field (nullable arrays read as empty when `nullable` is set).
Json jsonArrayField(const Json& object, std::string_view key, const QString& where = {}, bool nullable = false);

// The type name used in field errors: String, int, double, bool, Map, List, Null.
QString jsonTypeName(const Json& value);

} // namespace varnel
