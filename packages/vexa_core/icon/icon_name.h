#pragma once
// An icon of an icon set: the set's prefix ("lucide") and the icon's kebab-case name in it.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct IconName {
    QString prefix;
    QString name;

    // "lucide:circle-check"; also the text form.
    QString id() const { return prefix + QLatin1Char(':') + name; }
    QString toString() const { return id(); }
    bool operator==(const IconName&) const = default;
};

size_t qHash(const IconName& icon, size_t seed = 0);
void PrintTo(const IconName& icon, std::ostream* out);

} // namespace varnel::vexa_core
