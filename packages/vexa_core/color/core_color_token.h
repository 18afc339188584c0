#pragma once
// A named reference to one slot of the colour scheme. The name is the slot's kebab-case name and is
// all that identity depends on; the slot index says which scheme slot the token reads, so schemes can
// look tokens up without string work.

#include <QString>
#include <iosfwd>
#include <string_view>

namespace varnel::vexa_core {

class CoreColorToken {
public:
    // `name` must point at static storage (a string literal): tokens are compile-time constants.
    constexpr CoreColorToken(std::string_view name, int slot) : name_(name), slot_(slot) {}

    QString name() const { return QString::fromLatin1(name_.data(), qsizetype(name_.size())); }
    constexpr std::string_view nameView() const { return name_; }
    // Index of the scheme slot this token stands for, in the scheme's slot order.
    constexpr int slot() const { return slot_; }

    // "CoreColorToken(on-surface)".
    QString toString() const;

    // Equal by name alone, so a token rebuilt elsewhere still matches the catalogue's.
    constexpr bool operator==(const CoreColorToken& other) const { return name_ == other.name_; }

private:
    std::string_view name_;
    int slot_;
};

size_t qHash(const CoreColorToken& token, size_t seed = 0);
void PrintTo(const CoreColorToken& token, std::ostream* out);

} // namespace varnel::vexa_core
