#include "base/json.h"

#include "base/failures.h"

namespace varnel {

QByteArray dumpJson(const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

Json parseJson(const QByteArray& text, const QString& where)
{
    try {
        return Json::parse(text.constBegin(), text.constEnd());
    } catch (const nlohmann::json::parse_error& e) {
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

template <class T> T required(const Json& object, std::string_view key, const QString& where)
{
    const Json& v = lookUp(object, key);
    if (!FieldKind<T>::accepts(v))
        mismatch(key, v, QString::fromLatin1(FieldKind<T>::name), where);
    return FieldKind<T>::get(v);
}

template <class T> std::optional<T> nullable(const Json& object, std::string_view key, const QString& where)
{
    const Json& v = lookUp(object, key);
    if (v.is_null())
        return std::nullopt;
    if (!FieldKind<T>::accepts(v))
        mismatch(key, v, QString::fromLatin1(FieldKind<T>::name) + QLatin1Char('?'), where);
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
