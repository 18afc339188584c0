#include "base/json.h"

#include "base/failures.h"

#include <limits>
#include <type_traits>

namespace varnel {

QByteArray dumpJson(const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

namespace {

// The library reads any depth without recursion, but copying or writing a value recurses once per
// level: a few tens of thousands of brackets overflow the stack there. The scan is exact for valid
// JSON; on malformed text it may count wrongly, and the parser refuses that text anyway.
bool nestsDeeperThan(const QByteArray& text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json parseJson(const QByteArray& text, const QString& where)
{
    if (nestsDeeperThan(text, maxJsonNesting))
        throw FormatError::at(where, QStringLiteral("JSON 이 %1 단계보다 깊게 중첩되어 있다").arg(maxJsonNesting));
    try {
        Json value = Json::parse(text.constBegin(), text.constEnd());
        // The library takes a NUL byte for the end of its input and never looks past it. A NUL cannot
        // stand inside a document (a string must escape it), so after a successful read the first NUL
        // is the first byte after the document and its white space.
        if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
            throw FormatError::at(where, QStringLiteral("JSON 이 아니다: 문서가 끝난 뒤 오프셋 %1 에 바이트가 더 있다").arg(nul));
        return value;
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number out of range (1e400) and invalid UTF-8 raise other kinds.
        throw FormatError::at(where, QStringLiteral("JSON 이 아니다: ") + QString::fromUtf8(e.what()));
    }
}

std::string toStd(const QString& text) { return text.toStdString(); }
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QString jsonTypeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return QStringLiteral("Null");
    case Json::value_t::string: return QStringLiteral("String");
    case Json::value_t::boolean: return QStringLiteral("bool");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return QStringLiteral("int");
    case Json::value_t::number_float: return QStringLiteral("double");
    case Json::value_t::object: return QStringLiteral("Map");
    case Json::value_t::array: return QStringLiteral("List");
    default: return QStringLiteral("Object");
    }
}

namespace {

const Json& lookUp(const Json& object, std::string_view key)
{
    static const Json null;
    if (!object.is_object())
        return null;
    auto it = object.find(key);
    return it == object.end() ? null : *it;
}

[[noreturn]] void mismatch(std::string_view key, const Json& found, const QString& expected, const QString& where)
{
    throw FormatError::at(where, QStringLiteral("필드 `%1` 의 형식이 다르다: %2 (기대 %3)")
                                     .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), jsonTypeName(found), expected));
}

template <class T> struct FieldKind;
template <> struct FieldKind<QString> {
    static constexpr const char* name = "String";
    static bool accepts(const Json& v) { return v.is_string(); }
    static QString get(const Json& v) { return fromStd(v.get<std::string>()); }
};
template <> struct FieldKind<qint64> {
    static constexpr const char* name = "int";
    static bool accepts(const Json& v) { return v.is_number_integer(); }
    static qint64 get(const Json& v) { return v.get<qint64>(); }
};
template <> struct FieldKind<bool> {
    static constexpr const char* name = "bool";
    static bool accepts(const Json& v) { return v.is_boolean(); }
    static bool get(const Json& v) { return v.get<bool>(); }
};
template <> struct FieldKind<double> {
    static constexpr const char* name = "double";
    static bool accepts(const Json& v) { return v.is_number(); }
    static double get(const Json& v) { return v.get<double>(); }
};
template <> struct FieldKind<Json> {
    static constexpr const char* name = "Map";
    static bool accepts(const Json& v) { return v.is_object(); }
    static Json get(const Json& v) { return v; }
};

// An unsigned number past qint64's range would otherwise read as a negative one.
template <class T> void requireInRange(std::string_view key, const Json& v, const QString& where)
{
    if constexpr (std::is_same_v<T, qint64>) {
        if (v.is_number_unsigned() && v.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            throw FormatError::at(where, QStringLiteral("필드 `%1` 의 값이 int 범위를 벗어난다: %2")
                                             .arg(QString::fromUtf8(key.data(), qsizetype(key.size())))
                                             .arg(v.get<quint64>()));
    }
}

template <class T> T required(const Json& object, std::string_view key, const QString& where)
{
    const Json& v = lookUp(object, key);
    if (!FieldKind<T>::accepts(v))
        mismatch(key, v, QString::fromLatin1(FieldKind<T>::name), where);
    requireInRange<T>(key, v, where);
    return FieldKind<T>::get(v);
}

template <class T> std::optional<T> nullable(const Json& object, std::string_view key, const QString& where)
{
    const Json& v = lookUp(object, key);
    if (v.is_null())
        return std::nullopt;
    if (!FieldKind<T>::accepts(v))
        mismatch(key, v, QString::fromLatin1(FieldKind<T>::name) + QLatin1Char('?'), where);
    requireInRange<T>(key, v, where);
    return FieldKind<T>::get(v);
}

} // namespace

#define VARNEL_JSON_FIELD(T)                                                                              \
    template <> T jsonField<T>(const Json& o, std::string_view k, const QString& w) { return required<T>(o, k, w); } \
    template <> std::optional<T> jsonField<std::optional<T>>(const Json& o, std::string_view k, const QString& w)    \
    { return nullable<T>(o, k, w); }

VARNEL_JSON_FIELD(QString)
VARNEL_JSON_FIELD(qint64)
VARNEL_JSON_FIELD(bool)
VARNEL_JSON_FIELD(double)
VARNEL_JSON_FIELD(Json)
#undef VARNEL_JSON_FIELD

Json jsonArrayField(const Json& object, std::string_view key, const QString& where, bool allowNull)
{
    const Json& v = lookUp(object, key);
    if (v.is_array())
        return v;
    if (allowNull && v.is_null())
        return Json::array();
    mismatch(key, v, allowNull ? QStringLiteral("List?") : QStringLiteral("List"), where);
}

} // namespace varnel
