#pragma once
// Dragging editor tabs: what a tab drag carries, the wiring a page gets for its group, the zones of a
// group's body a tab can be dropped in, and the session event a drop becomes.

#include "base/enum_text.h"
#include "editor_app/bloc/editor_session_event.h"
#include "editor_app/layout/editor_tab_id.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace varnel::editor_app {

class EditorSessionBloc;

struct EditorTabDrag {
    EditorTabId tabId;
    qint64 sourceGroupId = 0;
    QString label;
    bool operator==(const EditorTabDrag&) const = default;
};

// Order matters: on equal distances the earlier edge wins.
VARNEL_ENUM(EditorDropZone, center, left, right, up, down)

struct EditorTabDnd {
    qint64 groupId = 0;
    // Put the dragged tab at this index of this group.
    std::function<void(const EditorTabDrag&, qsizetype)> move;
    std::function<void(const EditorTabDrag&, EditorDropZone)> bodyDrop;
    bool isActiveGroup = false;
    bool isSplit = false;
};

// The zone of a point in the body's own coordinates: the outer quarter on each side is that side's
// edge (corners go to the nearer edge), the rest and an empty body are the centre.
EditorDropZone editorDropZoneOf(QPointF offset, QSizeF size);
// The part of a body of `size` a drop in `zone` would take.
QRectF previewIn(EditorDropZone zone, QSizeF size);

// Whether a body refuses a drag: a group's only tab cannot land on its own body.
bool bodyRefuses(const EditorTabDrag& drag, qint64 groupId, qsizetype tabCount);
// A drop on the centre of the tab's own group changes nothing.
bool isNoOpBodyDrop(const EditorTabDrag& drag, qint64 groupId, EditorDropZone zone);

// What a drop on a chip or strip of `groupId` asks of the session; `copy` is the copy key at the drop.
MoveTabRequested moveEventOf(const EditorTabDrag& drag, qint64 groupId, std::optional<qsizetype> index, bool copy);
// What a drop on the body of `groupId` asks: a move for the centre, a split on that side otherwise.
EditorSessionEvent bodyDropEventOf(const EditorTabDrag& drag, qint64 groupId, EditorDropZone zone, bool copy);

// The copy key of a tab drop: Ctrl, as in the desktop's file managers (window managers take Alt with
// the mouse).
bool isCopyModifier(Qt::KeyboardModifiers modifiers);

// The tab a key part names ("file:" + path key, "tool:" + tool id), or none.
std::optional<EditorTabId> tabIdOfKeyPart(const QString& keyPart);

// The wiring of one page over a session: drops go to the session unless it is closed, with the copy
// flag read from `copyHeld` at the drop (by default the keyboard's state at that moment).
EditorTabDnd editorTabDndOf(EditorSessionBloc* bloc, qint64 groupId, std::function<bool()> copyHeld);

} // namespace varnel::editor_app
