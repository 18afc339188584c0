/*
 * Maps a point in a group's body to a drop zone, a zone to its preview rectangle, and a finished
 * drop to a session event. A centre drop becomes a move and an edge drop becomes a split on that
 * side. editorTabDndOf ties this together for one group: it reads the layout flags once and
 * returns two callbacks that build the event and add it to the session when they run.
 */
#include "editor_app/tab_drag/editor_tab_dnd.h"

#include "editor_app/bloc/editor_session_bloc.h"

#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <array>
#include <utility>

namespace varnel::editor_app {

EditorDropZone editorDropZoneOf(QPointF offset, QSizeF size)
{
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
    // before the divisions below.
    if (!(size.width() > 0) || !(size.height() > 0))
        return EditorDropZone::center;
    // Clamping puts a point outside the body on its nearest border, so it still counts as an edge
    // hit.
    const double fx = std::clamp(offset.x() / size.width(), 0.0, 1.0);
    const double fy = std::clamp(offset.y() / size.height(), 0.0, 1.0);
    const std::array<std::pair<EditorDropZone, double>, 4> edges = {{
            {EditorDropZone::left, fx},
            {EditorDropZone::right, 1 - fx},
            {EditorDropZone::up, fy},
            {EditorDropZone::down, 1 - fy},
    }};
    auto nearest = edges.front();
    for (const auto& edge : edges) {
        // The strict comparison keeps the earlier entry on a tie: at the top left corner left and
        // up are both 0, and left wins.
        if (edge.second < nearest.second)
            nearest = edge;
    }
    // In a 400 by 200 body, the point (60, 100) is 0.15 from the left and gives left; (100, 100)
    // is exactly 0.25 away and gives the centre.
    return nearest.second < 0.25 ? nearest.first : EditorDropZone::center;
}

QRectF previewIn(EditorDropZone zone, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    switch (zone) {
    case EditorDropZone::center:
        return QRectF(0, 0, w, h);
    case EditorDropZone::left:
        return QRectF(0, 0, w / 2, h);
    case EditorDropZone::right:
        return QRectF(QPointF(w / 2, 0), QPointF(w, h));
    case EditorDropZone::up:
        return QRectF(0, 0, w, h / 2);
    case EditorDropZone::down:
        return QRectF(QPointF(0, h / 2), QPointF(w, h));
    }
    return QRectF(0, 0, w, h);
}

bool bodyRefuses(const EditorTabDrag& drag, qint64 groupId, qsizetype tabCount)
{
    // The count only matters for a drag from this same group; tabs from other groups are accepted
    // even by an empty body.
    return drag.sourceGroupId == groupId && tabCount <= 1;
}

bool isNoOpBodyDrop(const EditorTabDrag& drag, qint64 groupId, EditorDropZone zone)
{
    return drag.sourceGroupId == groupId && zone == EditorDropZone::center;
}

MoveTabRequested moveEventOf(const EditorTabDrag& drag, qint64 groupId, std::optional<qsizetype> index, bool copy)
{
    return MoveTabRequested{drag.tabId, groupId, drag.sourceGroupId, index, copy};
}

EditorSessionEvent bodyDropEventOf(const EditorTabDrag& drag, qint64 groupId, EditorDropZone zone, bool copy)
{
    EditorSplitDirection direction = EditorSplitDirection::right;
    switch (zone) {
    case EditorDropZone::center:
        // A body drop names no place in the strip, so the move carries no index.
        return moveEventOf(drag, groupId, std::nullopt, copy);
    case EditorDropZone::left:
        direction = EditorSplitDirection::left;
        break;
    case EditorDropZone::right:
        direction = EditorSplitDirection::right;
        break;
    case EditorDropZone::up:
        direction = EditorSplitDirection::up;
        break;
    case EditorDropZone::down:
        direction = EditorSplitDirection::down;
        break;
    }
    return SplitTabRequested{drag.tabId, groupId, direction, drag.sourceGroupId, copy};
}

bool isCopyModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::ControlModifier);
}

std::optional<EditorTabId> tabIdOfKeyPart(const QString& keyPart)
{
    // Five characters are cut off, the length of either prefix: "file:src/a.cpp" gives the path
    // key "src/a.cpp".
    if (keyPart.startsWith(u"file:"))
        return EditorFileTabId{keyPart.mid(5)};
    if (keyPart.startsWith(u"tool:"))
        return EditorToolTabId{keyPart.mid(5)};
    return std::nullopt;
}

EditorTabDnd editorTabDndOf(EditorSessionBloc* bloc, qint64 groupId, std::function<bool()> copyHeld)
{
    // The callbacks may outlive the session; the QPointer then turns null and they do nothing.
    const QPointer<EditorSessionBloc> session = bloc;
    const auto copy = [copyHeld] {
        return copyHeld ? copyHeld() : isCopyModifier(QGuiApplication::queryKeyboardModifiers());
    };
    EditorTabDnd dnd;
    dnd.groupId = groupId;
    if (bloc) {
        // These flags are a snapshot, so the wiring has to be made again after the layout changes.
        // Without a session both stay false.
        const EditorLayout& layout = bloc->state().layout();
        dnd.isActiveGroup = layout.activeGroupId() == groupId;
        dnd.isSplit = layout.isSplit();
    }
    dnd.move = [session, groupId, copy](const EditorTabDrag& drag, qsizetype index) {
        const bool copying = copy();
        if (session && !session->isClosed())
            session->add(moveEventOf(drag, groupId, index, copying));
    };
    dnd.bodyDrop = [session, groupId, copy](const EditorTabDrag& drag, EditorDropZone zone) {
        const bool copying = copy();
        if (session && !session->isClosed() && !isNoOpBodyDrop(drag, groupId, zone))
            session->add(bodyDropEventOf(drag, groupId, zone, copying));
    };
    return dnd;
}

} // namespace varnel::editor_app
