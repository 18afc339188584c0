#pragma once
// The device the live preview imitates: its id, label, logical window size, frame kind, optional
// mock-up profile and whether its guides show. The three basic presets live here; the measured
// catalogue, rotation and folding extend this value where they are built.
//
// Immutable value.

#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::ui {

VARNEL_ENUM(VarnelPreviewFrameKind, phone, tablet, desktop, foldable, plain)

struct VarnelPreviewDevice {
    QString id;
    QString label;
    double width = 0;
    double height = 0;
    VarnelPreviewFrameKind kind = VarnelPreviewFrameKind::phone;
    // Absent for the presets.
    std::optional<QString> profileId;
    bool safeArea = false;

    static const VarnelPreviewDevice& phone();
    static const VarnelPreviewDevice& tablet();
    static const VarnelPreviewDevice& desktop();
    // phone, tablet, desktop.
    static const QList<VarnelPreviewDevice>& presets();
    // A preset or a rotated preset by its id; none for any other id.
    static std::optional<VarnelPreviewDevice> presetById(const QString& id);

    // The id without a trailing "-rotated".
    QString presetId() const;
    // A quarter turn: the "-rotated" suffix toggles and width and height swap.
    VarnelPreviewDevice rotated() const;

    QString toString() const;
    bool operator==(const VarnelPreviewDevice&) const = default;
};

size_t qHash(const VarnelPreviewDevice& device, size_t seed = 0);
void PrintTo(const VarnelPreviewDevice& device, std::ostream* out);

} // namespace varnel::ui
