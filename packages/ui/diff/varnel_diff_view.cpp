/*
 * Appends the index unchecked: 12 gives "varnel.diff.line.12".
 */
#include "ui/diff/varnel_diff_view.h"

namespace varnel::ui {

QString VarnelDiffView::lineKeyOf(int index)
{
    return QStringLiteral("varnel.diff.line.") + QString::number(index);
}

} // namespace varnel::ui
