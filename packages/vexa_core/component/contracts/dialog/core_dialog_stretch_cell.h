#pragma once
// Where one action of a stretched row goes: its line (from 0, top to bottom), the x of its left edge
// from the row's left edge, and the exact width it is laid out at.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreDialogStretchCell {
    int line = 0;
    double left = 0;
    double width = 0;

    // "CoreDialogStretchCell(line 1, 154.0, 146.0)".
    QString toString() const;

    bool operator==(const CoreDialogStretchCell&) const = default;
};

size_t qHash(const CoreDialogStretchCell& cell, size_t seed = 0);
void PrintTo(const CoreDialogStretchCell& cell, std::ostream* out);

} // namespace varnel::vexa_core
