/*
 * Computes how the editor area and the preview share the workspace, and exposes the result to QML.
 * PreviewWorkspaceLayout::of depends on its four arguments alone; the pane object stores those
 * inputs, and its setters signal layoutChanged only on a real change, upon which value() computes
 * the layout afresh.
 */
#include "run_app/preview/preview_workspace_layout.h"

#include <algorithm>
#include <ostream>

namespace varnel::run_app {

PreviewWorkspaceLayout PreviewWorkspaceLayout::of(PreviewPlacement placement, double width, double reservedWidth, bool previewOnly)
{
    PreviewWorkspaceLayout layout;
    // Returns with the other fields at their defaults, whatever the placement and widths.
    if (previewOnly) {
        layout.previewOnly = true;
        return layout;
    }
    layout.sideBySide = width >= reservedWidth + previewMinimum + gap;
    // The preview wants what is left after 800, held between 320 and 400: at width 1000 that is
    // 320, a share of 0.32; at 2400 it is 400, whose share of 0.167 is raised to 0.2.
    const double wanted = std::clamp(width - 800, previewMinimum, 400.0);
    layout.previewShare = layout.sideBySide ? std::clamp(width > 0 ? wanted / width : 1.0, 0.2, 0.75) : stackedShare;
    const bool docked = placement == PreviewPlacement::dock;
    layout.editorShare = docked ? 1 - layout.previewShare : 1.0;
    layout.previewInSplit = docked;
    layout.previewOffstage = placement == PreviewPlacement::hidden;
    layout.stackedNote = docked && !layout.sideBySide;
    return layout;
}

QString PreviewWorkspaceLayout::toString() const
{
    return QStringLiteral("PreviewWorkspaceLayout(previewOnly: %1, sideBySide: %2, previewShare: %3, editorShare: %4, previewInSplit: %5, "
                          "previewOffstage: %6, stackedNote: %7)")
            .arg(previewOnly)
            .arg(sideBySide)
            .arg(previewShare)
            .arg(editorShare)
            .arg(previewInSplit)
            .arg(previewOffstage)
            .arg(stackedNote);
}

void PrintTo(const PreviewWorkspaceLayout& layout, std::ostream* out)
{
    *out << layout.toString().toStdString();
}

void PreviewWorkspacePaneLayout::setPlacement(int placement)
{
    // Clamped so that an out-of-range number from QML still gives a valid placement: 7 becomes 2.
    const auto value = PreviewPlacement(std::clamp(placement, 0, 2));
    if (value == placement_)
        return;
    placement_ = value;
    emit layoutChanged();
}

void PreviewWorkspacePaneLayout::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    emit layoutChanged();
}

void PreviewWorkspacePaneLayout::setReservedWidth(double width)
{
    if (width == reservedWidth_)
        return;
    reservedWidth_ = width;
    emit layoutChanged();
}

void PreviewWorkspacePaneLayout::setPreviewOnly(bool previewOnly)
{
    if (previewOnly == previewOnly_)
        return;
    previewOnly_ = previewOnly;
    emit layoutChanged();
}

} // namespace varnel::run_app
