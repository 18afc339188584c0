#pragma once
// A person's save stages its new content in a hidden sibling of the file, which only a rename makes
// the file's. Before the sibling is made, a note under .varnel/history/journal/human-writes/<id>.json
// names it, and the note goes once the save is over: a save killed in between leaves the note, by
// which the gate's start-up recovery knows the sibling for the program's own.

#include "workspace/layout/varnel_layout.h"

#include <QList>
#include <QString>

namespace varnel::workspace {

struct HumanWriteNote {
    QString id;
    // The staging sibling, relative to the root; empty when the note could not be read.
    QString staging;
};

// Writes the note of a staging sibling (relative to the root) before the sibling is made. False,
// and nothing written, where the root has no metadata folder: no gate ever ran there to clean up.
// Raises the file-system error of a failed write.
bool writeHumanWriteNote(const VarnelLayout& layout, const QString& id, const QString& staging);
// Removes the note when it is there as a regular file of this user; failures are ignored, as a note
// outliving its save only names a sibling that is gone.
void removeHumanWriteNote(const VarnelLayout& layout, const QString& id);
// The notes in the folder, by id; nothing without a folder. Only regular files named "<id>.json"
// for a staging id count.
QList<HumanWriteNote> humanWriteNotes(const VarnelLayout& layout);

} // namespace varnel::workspace
