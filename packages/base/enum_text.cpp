#include "base/enum_text.h"

namespace varnel {

EnumNames::EnumNames(const char* typeName, const char* valueList) : type_(QString::fromLatin1(typeName))
{
    for (const QString& part : QString::fromLatin1(valueList).split(QLatin1Char(','))) {
        QString name = part.trimmed();
        // A value whose name is a C++ keyword (`concept`) is declared with a trailing underscore.
        if (name.endsWith(QLatin1Char('_')))
            name.chop(1);
        names_.append(name);
    }
}

std::optional<int> EnumNames::indexOf(QStringView name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i) == name)
            return i;
    return std::nullopt;
}

} // namespace varnel
