#pragma once
// What the review page and tests know of the diff view without a window: the keys of its rows.
// The view itself is qml/VarnelDiffView.qml.

#include <QString>

namespace varnel::ui {

class VarnelDiffView {
public:
    // "varnel.diff.line." followed by the line's index in decimal.
    static QString lineKeyOf(int index);
};

} // namespace varnel::ui
