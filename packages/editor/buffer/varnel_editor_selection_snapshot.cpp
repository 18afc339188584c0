/*
 * Gives a selection snapshot its printed form and its hash; the printed form shows the length of
 * the selected text instead of the text itself.
 */
#include "editor/buffer/varnel_editor_selection_snapshot.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::editor {

QString VarnelEditorSelectionSnapshot::toString() const
{
    return QStringLiteral("VarnelEditorSelectionSnapshot(%1:%2-%3:%4, length: %5, versionTag: %6)")
        .arg(startLine).arg(startColumn).arg(endLine).arg(endColumn).arg(text.size()).arg(versionTag);
}

size_t qHash(const VarnelEditorSelectionSnapshot& snapshot, size_t seed)
{
    // Takes in the same six fields that equality compares, so equal snapshots hash alike.
    return qHashMulti(seed, snapshot.text, snapshot.versionTag, snapshot.startLine, snapshot.startColumn,
                      snapshot.endLine, snapshot.endColumn);
}

void PrintTo(const VarnelEditorSelectionSnapshot& snapshot, std::ostream* out)
{
    *out << snapshot.toString().toStdString();
}

} // namespace varnel::editor
