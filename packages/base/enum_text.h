#pragma once
// Enumerations that print as "Type.value" and parse their stored value name, declared once:
//
//   VARNEL_ENUM(ReplaceFailureKind, transient, conflict)
//
// declares `enum class ReplaceFailureKind { transient, conflict }`, `toString(kind)` giving
// "ReplaceFailureKind.transient", `enumName(kind)` giving "transient", and makes
// `parseEnum<ReplaceFailureKind>(u"conflict")` work. Values keep their declaration index. A value
// named like a C++ keyword takes a trailing underscore (`concept_`), which its text leaves out.

#include <QList>
#include <QString>
#include <optional>

namespace varnel {

class EnumNames {
public:
    EnumNames(const char* typeName, const char* valueList);
    QString typeName() const { return type_; }
    QString name(int index) const { return index >= 0 && index < names_.size() ? names_.at(index) : QString::number(index); }
    QString text(int index) const { return type_ + QLatin1Char('.') + name(index); }
    std::optional<int> indexOf(QStringView name) const;
    int count() const { return int(names_.size()); }

private:
    QString type_;
    QList<QString> names_;
};

template <class E>
std::optional<E> parseEnum(QStringView name)
{
    const auto index = enumNames(E{}).indexOf(name);
    return index ? std::optional<E>(E(*index)) : std::nullopt;
}

template <class E>
int enumCount()
{
    return enumNames(E{}).count();
}

} // namespace varnel

#define VARNEL_ENUM(Name, ...)                                                                          \
    enum class Name { __VA_ARGS__ };                                                                    \
    inline const ::varnel::EnumNames& enumNames(Name)                                             \
    {                                                                                                   \
        static const ::varnel::EnumNames names(#Name, #__VA_ARGS__);                              \
        return names;                                                                                   \
    }                                                                                                   \
    inline QString toString(Name value) { return enumNames(value).text(int(value)); }                   \
    inline QString enumName(Name value) { return enumNames(value).name(int(value)); }
