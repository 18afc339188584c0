#pragma once
// A picked widget's layout size in logical pixels, as the app reported it.

#include <QString>
#include <ostream>

namespace varnel::preview_inspector {

struct PreviewBounds {
    double width = 0;
    double height = 0;

    // "PreviewBounds(<width>×<height>)"
    QString toString() const;
    bool operator==(const PreviewBounds&) const = default;
};

size_t qHash(const PreviewBounds& bounds, size_t seed = 0);
void PrintTo(const PreviewBounds& bounds, std::ostream* out);

} // namespace varnel::preview_inspector
