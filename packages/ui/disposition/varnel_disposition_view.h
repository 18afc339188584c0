#pragma once
// What the dirty-disposition dialog shows for a request, decided in one place: the layout (the
// project switch has its own), the title, the buttons left to right with their looks and labels, the
// sections of the ordinary layout, and the switch layout's sentence and rows.

#include "ui/disposition/varnel_disposition_request.h"

#include <QList>
#include <QString>

namespace varnel::ui {

enum class VarnelDispositionButtonLook { secondary, primary, destructive, ghost };

struct VarnelDispositionButton {
    VarnelDispositionChoice choice;
    QString label;
    VarnelDispositionButtonLook look;
    // The choice's key.
    QString key;

    bool operator==(const VarnelDispositionButton&) const = default;
};

struct VarnelDispositionRow {
    QString label;
    // A failure's message; empty otherwise.
    QString message;

    bool operator==(const VarnelDispositionRow&) const = default;
};

enum class VarnelDispositionSectionKind { failures, dirtyFiles, runningSessions };

struct VarnelDispositionSection {
    VarnelDispositionSectionKind kind;
    QString heading;
    // "varnel.disposition.failure_list" and the like.
    QString listKey;
    QList<VarnelDispositionRow> rows;

    bool operator==(const VarnelDispositionSection&) const = default;
};

struct VarnelDispositionView {
    bool switchLayout = false;
    QString title;
    // Left to right; in the switch layout "취소" first, the two others at the right.
    QList<VarnelDispositionButton> buttons;
    // The single request's sentence.
    QString message;
    // Batch sections in display order; in the switch layout the unsaved files' and sessions' lists.
    QList<VarnelDispositionSection> sections;
    // The switch layout's first sentence and, with running sessions, its note.
    QString switchSentence;
    QString switchNote;
    bool saving = false;

    bool operator==(const VarnelDispositionView&) const = default;
};

// A batch for a switch to another project, both names given, with unsaved files and no failures.
bool isProjectSwitch(const VarnelDispositionRequest& request);
// "을" after a name whose last code point is a Hangul syllable with a final consonant, else "를".
QString objectParticleOf(const QString& name);
// How many rows a list of `count` shows before it scrolls: min(max(count, 1), 6).
int visibleRowsOf(qsizetype count);
VarnelDispositionView varnelDispositionView(const VarnelDispositionRequest& request);

} // namespace varnel::ui
