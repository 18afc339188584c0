#pragma once
// The device the live preview imitates: its id, label, logical window size, frame kind, optional
// mock-up profile and condition, and whether its guides show. Three basic presets and one device
// per measured profile of the catalogue; rotating, folding and the safe-area flag each make a new
// device that the caller stores.
//
// Immutable value.

#include "base/enum_text.h"
#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_profile.h"
#include "vexa_core/mockup/mockup_profile_selection.h"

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
    // Absent means the profile's default condition.
    std::optional<vexa_core::MockupCondition> condition;
    bool safeArea = false;

    static const VarnelPreviewDevice& phone();
    static const VarnelPreviewDevice& tablet();
    static const VarnelPreviewDevice& desktop();
    // One device per profile of the mock-up catalogue, in catalogue order.
    static const QList<VarnelPreviewDevice>& catalog();
    // phone, tablet, desktop, then the catalogue.
    static const QList<VarnelPreviewDevice>& presets();
    // A device of `presets` or one of them turned once, by its id; none for any other id.
    static std::optional<VarnelPreviewDevice> presetById(const QString& id);

    // The profile under its default condition, sized by its window.
    static VarnelPreviewDevice fromProfile(const vexa_core::MockupProfile& profile);

    // The id without a trailing "-rotated".
    QString presetId() const;
    // This very device when the flag is already so.
    VarnelPreviewDevice withSafeArea(bool flag) const;
    // Absent without a profile. A profile id outside the catalogue throws the catalogue's
    // StateError, as does everything below that needs the selection.
    std::optional<vexa_core::MockupProfileSelection> profileSelection() const;
    // 180 when there is no selection or the condition names no angle.
    double foldAngle() const;
    bool isCover() const;
    // The next stop of the fold cycle: cover → fully open → partly folded → shut.
    double nextFoldAngle() const;
    // A quarter turn: the "-rotated" suffix toggles; a profile device swaps between portrait and
    // landscapeLeft, any other device swaps width and height.
    VarnelPreviewDevice rotated() const;
    // The next stop of the fold cycle; any device but a foldable with a profile stays as it is.
    VarnelPreviewDevice toggledFold() const;
    // A copy under `condition` with `id`, sized by the profile's window there.
    VarnelPreviewDevice _configured(const vexa_core::MockupProfile& profile, const vexa_core::MockupCondition& condition,
                                    const QString& id) const;

    // A text that names this device for QML, which hands devices around as text: the id for a
    // device of `presetById`, else the id with a number that `fromKey` turns back into it.
    QString key() const;
    // The device of `key`; none for a text that `key` never gave.
    static std::optional<VarnelPreviewDevice> fromKey(const QString& key);

    QString toString() const;
    bool operator==(const VarnelPreviewDevice&) const = default;
};

// Folding into the cover display (or out of it) lands on the measurements of that display's
// nearest capture, preferring the same rotation: the selection resolved at `angle`, unless it
// stays on its display or has a capture of its own, else under the winning capture's OS build
// and SDK.
vexa_core::MockupViewport resolvePreviewFold(const vexa_core::MockupProfileSelection& selection, double angle);

size_t qHash(const VarnelPreviewDevice& device, size_t seed = 0);
void PrintTo(const VarnelPreviewDevice& device, std::ostream* out);

} // namespace varnel::ui
