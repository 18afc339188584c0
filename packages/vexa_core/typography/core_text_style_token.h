#pragma once
// A typography role ("body-medium", "label-small", ...) that a text style can refer to instead of
// fixing its own measures. Identity is the name; the index is the role's position among the 22 roles,
// by which a typography looks the role's style up.

#include <QString>
#include <array>
#include <iosfwd>
#include <string_view>

namespace varnel::vexa_core {

class CoreTextStyleToken {
public:
    // `name` must point at static storage (a string literal): tokens are compile-time constants.
    constexpr CoreTextStyleToken(std::string_view name, int index) : name_(name), index_(index) {}

    QString name() const { return QString::fromLatin1(name_.data(), qsizetype(name_.size())); }
    constexpr std::string_view nameView() const { return name_; }
    // Position of the role in the order of `values()`.
    constexpr int index() const { return index_; }

    // "CoreTextStyleToken(body-medium)".
    QString toString() const;

    constexpr bool operator==(const CoreTextStyleToken& other) const { return name_ == other.name_; }

    static const CoreTextStyleToken displayLarge, displayMedium, displaySmall;
    static const CoreTextStyleToken headlineLarge, headlineMedium, headlineSmall;
    static const CoreTextStyleToken titleLarge, titleMedium, titleSmall;
    static const CoreTextStyleToken bodyLarge, bodyMedium, bodySmall, bodyXs;
    static const CoreTextStyleToken labelXl2, labelXl, labelLarge, labelMedium, labelSmall, labelXs;
    static const CoreTextStyleToken codeXs, codeSm, codeMd;

    // The 22 roles in role order.
    static const std::array<CoreTextStyleToken, 22>& values();

private:
    std::string_view name_;
    int index_;
};

inline constexpr CoreTextStyleToken CoreTextStyleToken::displayLarge{"display-large", 0};
inline constexpr CoreTextStyleToken CoreTextStyleToken::displayMedium{"display-medium", 1};
inline constexpr CoreTextStyleToken CoreTextStyleToken::displaySmall{"display-small", 2};
inline constexpr CoreTextStyleToken CoreTextStyleToken::headlineLarge{"headline-large", 3};
inline constexpr CoreTextStyleToken CoreTextStyleToken::headlineMedium{"headline-medium", 4};
inline constexpr CoreTextStyleToken CoreTextStyleToken::headlineSmall{"headline-small", 5};
inline constexpr CoreTextStyleToken CoreTextStyleToken::titleLarge{"title-large", 6};
inline constexpr CoreTextStyleToken CoreTextStyleToken::titleMedium{"title-medium", 7};
inline constexpr CoreTextStyleToken CoreTextStyleToken::titleSmall{"title-small", 8};
inline constexpr CoreTextStyleToken CoreTextStyleToken::bodyLarge{"body-large", 9};
inline constexpr CoreTextStyleToken CoreTextStyleToken::bodyMedium{"body-medium", 10};
inline constexpr CoreTextStyleToken CoreTextStyleToken::bodySmall{"body-small", 11};
inline constexpr CoreTextStyleToken CoreTextStyleToken::bodyXs{"body-xs", 12};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelXl2{"label-xl2", 13};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelXl{"label-xl", 14};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelLarge{"label-large", 15};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelMedium{"label-medium", 16};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelSmall{"label-small", 17};
inline constexpr CoreTextStyleToken CoreTextStyleToken::labelXs{"label-xs", 18};
inline constexpr CoreTextStyleToken CoreTextStyleToken::codeXs{"code-xs", 19};
inline constexpr CoreTextStyleToken CoreTextStyleToken::codeSm{"code-sm", 20};
inline constexpr CoreTextStyleToken CoreTextStyleToken::codeMd{"code-md", 21};

size_t qHash(const CoreTextStyleToken& token, size_t seed = 0);
void PrintTo(const CoreTextStyleToken& token, std::ostream* out);

} // namespace varnel::vexa_core
