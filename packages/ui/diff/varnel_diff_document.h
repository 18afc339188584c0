#pragma once
// A unified diff as the review shows it: every line classified and numbered, and the length of the
// longest line's text (UTF-16 units, markers left out), measured once so the view never measures a
// row. `parse` accepts any text; a line it cannot place is `meta`.

#include "ui/diff/varnel_diff_line.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace varnel::ui {

class VarnelDiffDocument {
public:
    // The empty document.
    VarnelDiffDocument() = default;

    static VarnelDiffDocument parse(const QString& text);
    // The one shared empty document: no lines, `longestLine` 0.
    static const VarnelDiffDocument& empty();

    const QList<VarnelDiffLine>& lines() const { return lines_; }
    int longestLine() const { return longestLine_; }

    bool operator==(const VarnelDiffDocument&) const = default;

private:
    VarnelDiffDocument(QList<VarnelDiffLine> lines, int longestLine);

    QList<VarnelDiffLine> lines_;
    int longestLine_ = 0;
};

} // namespace varnel::ui

Q_DECLARE_METATYPE(varnel::ui::VarnelDiffDocument)
