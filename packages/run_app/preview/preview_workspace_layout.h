#pragma once
// How the workbench's main area holds the editor area and the live preview for a placement and a
// width: side by side once the editor area's reserved width, the preview's 320 and the 8 between
// them fit, else the preview below; the preview's starting share of the split; and where each of
// the two goes. The two views are moved between places, never made again.
//
// Immutable value; PreviewWorkspacePaneLayout hands it to QML.

#include "run_app/preview/preview_placement.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <iosfwd>

namespace varnel::run_app {

struct PreviewWorkspaceLayout {
    Q_GADGET
    Q_PROPERTY(bool previewOnly MEMBER previewOnly)
    Q_PROPERTY(bool sideBySide MEMBER sideBySide)
    Q_PROPERTY(double previewShare MEMBER previewShare)
    Q_PROPERTY(double editorShare MEMBER editorShare)
    Q_PROPERTY(bool previewInSplit MEMBER previewInSplit)
    Q_PROPERTY(bool previewOffstage MEMBER previewOffstage)
    Q_PROPERTY(bool stackedNote MEMBER stackedNote)

public:
    // The preview fills the area; the editor area waits offstage.
    bool previewOnly = false;
    bool sideBySide = true;
    double previewShare = 0;
    // The editor area's starting share: the rest of the preview's while docked, else all.
    double editorShare = 1;
    // Docked: the preview is the split's second pane.
    bool previewInSplit = false;
    // Hidden: the preview runs on, unseen, over the split.
    bool previewOffstage = false;
    // Docked below: the note over the preview.
    bool stackedNote = false;

    static constexpr double previewMinimum = 320;
    static constexpr double gap = 8;
    static constexpr double stackedShare = 0.35;
    static constexpr double editorMinimumShare = 0.25;
    static constexpr double previewMinimumShare = 0.2;

    static PreviewWorkspaceLayout of(PreviewPlacement placement, double width, double reservedWidth, bool previewOnly);

    bool operator==(const PreviewWorkspaceLayout&) const = default;
    QString toString() const;
};

void PrintTo(const PreviewWorkspaceLayout& layout, std::ostream* out);

// The layout for the pane's current inputs, as QML reads it.
class PreviewWorkspacePaneLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // PreviewPlacement as a number: 0 hidden, 1 dock, 2 tab.
    Q_PROPERTY(int placement READ placement WRITE setPlacement NOTIFY layoutChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double reservedWidth READ reservedWidth WRITE setReservedWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool previewOnly READ previewOnly WRITE setPreviewOnly NOTIFY layoutChanged)
    Q_PROPERTY(varnel::run_app::PreviewWorkspaceLayout value READ value NOTIFY layoutChanged)
    Q_PROPERTY(double editorMinimumShare READ editorMinimumShare CONSTANT)
    Q_PROPERTY(double previewMinimumShare READ previewMinimumShare CONSTANT)

public:
    using QObject::QObject;

    int placement() const { return int(placement_); }
    void setPlacement(int placement);
    double width() const { return width_; }
    void setWidth(double width);
    double reservedWidth() const { return reservedWidth_; }
    void setReservedWidth(double width);
    bool previewOnly() const { return previewOnly_; }
    void setPreviewOnly(bool previewOnly);
    PreviewWorkspaceLayout value() const { return PreviewWorkspaceLayout::of(placement_, width_, reservedWidth_, previewOnly_); }
    double editorMinimumShare() const { return PreviewWorkspaceLayout::editorMinimumShare; }
    double previewMinimumShare() const { return PreviewWorkspaceLayout::previewMinimumShare; }

signals:
    void layoutChanged();

private:
    PreviewPlacement placement_ = PreviewPlacement::hidden;
    double width_ = 0;
    double reservedWidth_ = 320 + 48;
    bool previewOnly_ = false;
};

} // namespace varnel::run_app

Q_DECLARE_METATYPE(varnel::run_app::PreviewWorkspaceLayout)
