#pragma once
// One action of a stretched action row as the layout sees it: the least width it can take (the
// caller caps it at the row width) and its natural width.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreDialogStretchAction {
    double minWidth = 0;
    double maxWidth = 0;

    // "CoreDialogStretchAction(40.0, 120.0)".
    QString toString() const;

    bool operator==(const CoreDialogStretchAction&) const = default;
};

void PrintTo(const CoreDialogStretchAction& action, std::ostream* out);

} // namespace varnel::vexa_core
