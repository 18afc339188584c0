#pragma once
// Where the app's widget was created in the project's sources. Its text form is also the key under
// which an inspector session remembers the ids it issued.

#include <QString>
#include <ostream>

namespace varnel::preview_inspector {

struct PreviewSourceLocation {
    // Relative to the project root, segments joined by "/".
    QString path;
    int line = 0;
    int column = 0;

    // "<path>:<line>:<column>"
    QString toString() const;
    bool operator==(const PreviewSourceLocation&) const = default;
};

size_t qHash(const PreviewSourceLocation& location, size_t seed = 0);
void PrintTo(const PreviewSourceLocation& location, std::ostream* out);

} // namespace varnel::preview_inspector
