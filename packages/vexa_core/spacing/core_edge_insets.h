#pragma once
// Padding or margins in logical pixels. A directional value stores start and end in place of left and
// right; whoever needs fixed sides resolves them with the ambient text direction. Nothing is clamped.

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

class CoreEdgeInsets {
public:
    constexpr CoreEdgeInsets() = default;
    constexpr CoreEdgeInsets(double left, double top, double right, double bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}
    static constexpr CoreEdgeInsets directional(double start, double top, double end, double bottom)
    {
        CoreEdgeInsets insets(start, top, end, bottom);
        insets.isDirectional_ = true;
        return insets;
    }

    // On a directional value `left` is the start inset and `right` the end inset.
    constexpr double left() const { return left_; }
    constexpr double top() const { return top_; }
    constexpr double right() const { return right_; }
    constexpr double bottom() const { return bottom_; }
    constexpr bool isDirectional() const { return isDirectional_; }

    struct Changes {
        std::optional<double> left = std::nullopt;
        std::optional<double> top = std::nullopt;
        std::optional<double> right = std::nullopt;
        std::optional<double> bottom = std::nullopt;
    };
    // Given fields replace, the rest (and the directional flag) stay: `copyWith({.left = 4})`.
    constexpr CoreEdgeInsets copyWith(const Changes& changes) const
    {
        CoreEdgeInsets insets = *this;
        insets.left_ = changes.left.value_or(left_);
        insets.top_ = changes.top.value_or(top_);
        insets.right_ = changes.right.value_or(right_);
        insets.bottom_ = changes.bottom.value_or(bottom_);
        return insets;
    }

    // "CoreEdgeInsets(8.0, 0.0, 8.0, 0.0)" or
    // "CoreEdgeInsets.directional(start: 8.0, top: 0.0, end: 8.0, bottom: 0.0)".
    QString toString() const;

    // Numeric comparison: a NaN field makes two distinct values unequal.
    constexpr bool operator==(const CoreEdgeInsets& other) const
    {
        return this == &other
                || (left_ == other.left_ && top_ == other.top_ && right_ == other.right_ && bottom_ == other.bottom_
                    && isDirectional_ == other.isDirectional_);
    }

private:
    double left_ = 0;
    double top_ = 0;
    double right_ = 0;
    double bottom_ = 0;
    bool isDirectional_ = false;
};

size_t qHash(const CoreEdgeInsets& insets, size_t seed = 0);
void PrintTo(const CoreEdgeInsets& insets, std::ostream* out);

} // namespace varnel::vexa_core
