/*
 * Supplies the devices the live preview can imitate and derives new ones from them by copying, so
 * a device already handed out never changes. The basic presets and the catalogue are built on
 * first use and kept in function-local statics. Rotating or folding a profile device works out a
 * new condition and passes it to _configured, which resolves it again so that width and height
 * follow from the condition. For QML a device becomes a text key: a plain id where presetById
 * gives back an equal device, otherwise an id with an index into one mutex-guarded list shared by
 * the whole process.
 */
#include "ui/preview/varnel_preview_device.h"

#include "base/number_text.h"
#include "vexa_core/mockup/mockup_profiles.h"

#include <QHashFunctions>
#include <QMutex>
#include <cmath>
#include <ostream>
#include <utility>

namespace varnel::ui {

using vexa_core::MockupCapture;
using vexa_core::MockupCondition;
using vexa_core::MockupDisplay;
using vexa_core::MockupProfile;
using vexa_core::MockupProfileSelection;
using vexa_core::MockupRotation;
using vexa_core::MockupViewport;

namespace {

// Appended by rotated, cut off by presetId and matched by presetById, so all three must keep using
// this one constant.
const QString rotatedSuffix = QStringLiteral("-rotated");

VarnelPreviewDevice preset(const char* id, const QString& label, double width, double height, VarnelPreviewFrameKind kind)
{
    return VarnelPreviewDevice{.id = QString::fromLatin1(id), .label = label, .width = width, .height = height, .kind = kind};
}

VarnelPreviewFrameKind frameKindOf(vexa_core::MockupDeviceKind kind)
{
    switch (kind) {
    case vexa_core::MockupDeviceKind::phone: return VarnelPreviewFrameKind::phone;
    case vexa_core::MockupDeviceKind::tablet: return VarnelPreviewFrameKind::tablet;
    case vexa_core::MockupDeviceKind::foldable: return VarnelPreviewFrameKind::foldable;
    }
    // Reached only by a value outside the enumerators. The switch has no default label, which lets
    // the compiler warn when a kind is added.
    return VarnelPreviewFrameKind::phone;
}

// The fields that say how the screen is laid out: all but how it is held, what drew it and the
// hinge angle.
bool sameScreenLayout(MockupCondition a, MockupCondition b)
{
    // Both parameters are copies, so blanking the ignored fields leaves the callers' conditions
    // alone, and a plain comparison covers whatever remains.
    for (MockupCondition* condition : {&a, &b}) {
        condition->rotation = MockupRotation::portrait;
        condition->osBuild.clear();
        condition->sdk.clear();
        condition->foldAngle.reset();
    }
    return a == b;
}

} // namespace

const VarnelPreviewDevice& VarnelPreviewDevice::phone()
{
    static const VarnelPreviewDevice device = preset("phone", QStringLiteral("폰"), 393, 852, VarnelPreviewFrameKind::phone);
    return device;
}

const VarnelPreviewDevice& VarnelPreviewDevice::tablet()
{
    static const VarnelPreviewDevice device = preset("tablet", QStringLiteral("태블릿"), 834, 1194, VarnelPreviewFrameKind::tablet);
    return device;
}

const VarnelPreviewDevice& VarnelPreviewDevice::desktop()
{
    static const VarnelPreviewDevice device = preset("desktop", QStringLiteral("데스크탑"), 1280, 800, VarnelPreviewFrameKind::desktop);
    return device;
}

const QList<VarnelPreviewDevice>& VarnelPreviewDevice::catalog()
{
    static const QList<VarnelPreviewDevice> all = [] {
        QList<VarnelPreviewDevice> devices;
        for (const MockupProfile& profile : vexa_core::MockupProfiles::models())
            devices.append(fromProfile(profile));
        return devices;
    }();
    return all;
}

const QList<VarnelPreviewDevice>& VarnelPreviewDevice::presets()
{
    // The three basic devices must stay in front: the device switch takes the first three entries
    // as its short list.
    static const QList<VarnelPreviewDevice> all = QList<VarnelPreviewDevice>{phone(), tablet(), desktop()} + catalog();
    return all;
}

std::optional<VarnelPreviewDevice> VarnelPreviewDevice::presetById(const QString& id)
{
    for (const VarnelPreviewDevice& device : presets()) {
        if (device.id == id)
            return device;
        // Turned devices are not stored but made on demand: "phone-rotated" matches "phone" and
        // gives 852 × 393.
        if (id == device.id + rotatedSuffix)
            return device.rotated();
    }
    return std::nullopt;
}

VarnelPreviewDevice VarnelPreviewDevice::fromProfile(const MockupProfile& profile)
{
    const MockupViewport viewport = MockupProfileSelection{profile, profile.defaultCondition, false}.resolve();
    // The condition stays unset, and profileSelection reads that as the profile's default. A copy
    // that spells out the default condition is therefore not equal to this device.
    return VarnelPreviewDevice{.id = profile.id,
                               .label = profile.name,
                               .width = viewport.window().width,
                               .height = viewport.window().height,
                               .kind = frameKindOf(profile.kind),
                               .profileId = profile.id};
}

QString VarnelPreviewDevice::presetId() const
{
    return id.endsWith(rotatedSuffix) ? id.chopped(rotatedSuffix.size()) : id;
}

VarnelPreviewDevice VarnelPreviewDevice::withSafeArea(bool flag) const
{
    VarnelPreviewDevice copy = *this;
    copy.safeArea = flag;
    return copy;
}

std::optional<MockupProfileSelection> VarnelPreviewDevice::profileSelection() const
{
    if (!profileId)
        return std::nullopt;
    const MockupProfile& profile = vexa_core::MockupProfiles::byId(*profileId);
    return MockupProfileSelection{profile, condition.value_or(profile.defaultCondition), true};
}

double VarnelPreviewDevice::foldAngle() const
{
    const std::optional<MockupProfileSelection> selection = profileSelection();
    // Two fallbacks meet here: a device without a profile and a condition without an angle both
    // count as fully open.
    return selection ? selection->condition.foldAngle.value_or(180) : 180;
}

bool VarnelPreviewDevice::isCover() const
{
    const std::optional<MockupProfileSelection> selection = profileSelection();
    return selection && selection->condition.display == MockupDisplay::cover;
}

double VarnelPreviewDevice::nextFoldAngle() const
{
    const std::optional<MockupProfileSelection> selection = profileSelection();
    if (!selection)
        return foldAngle();
    // Tested before the angle, because a cover condition without an angle would otherwise read as
    // 180 and step to the partial angle instead of opening.
    if (selection->condition.display == MockupDisplay::cover)
        return 180;
    const double angle = selection->condition.foldAngle.value_or(180);
    // Any angle other than exactly 180 counts as partly folded and shuts next; 180 goes to the
    // profile's own partial angle.
    return angle != 180 ? 0 : selection->profile.partialFoldAngle;
}

VarnelPreviewDevice VarnelPreviewDevice::rotated() const
{
    // The suffix follows the id alone, while the rotation below follows the condition. Turning
    // "tablet" gives "tablet-rotated", and turning that gives "tablet" again.
    const QString turnedId = id == presetId() ? id + rotatedSuffix : presetId();
    if (const std::optional<MockupProfileSelection> selection = profileSelection()) {
        const MockupRotation rotation =
            selection->condition.rotation == MockupRotation::portrait ? MockupRotation::landscapeLeft : MockupRotation::portrait;
        return _configured(selection->profile, selection->condition.copyWith({.rotation = rotation}), turnedId);
    }
    // Without a profile there is no condition to resolve, so the sides are simply swapped: 834 ×
    // 1194 becomes 1194 × 834.
    return VarnelPreviewDevice{.id = turnedId, .label = label, .width = height, .height = width, .kind = kind, .safeArea = safeArea};
}

VarnelPreviewDevice VarnelPreviewDevice::toggledFold() const
{
    if (kind != VarnelPreviewFrameKind::foldable)
        return *this;
    const std::optional<MockupProfileSelection> selection = profileSelection();
    if (!selection)
        return *this;
    // Stores the condition the fold landed on, which may carry another capture's OS build and SDK.
    // The id is kept, so a turned device keeps its suffix while folding.
    return _configured(selection->profile, resolvePreviewFold(*selection, nextFoldAngle()).condition(), id);
}

VarnelPreviewDevice VarnelPreviewDevice::_configured(const MockupProfile& profile, const MockupCondition& condition, const QString& id) const
{
    const MockupViewport viewport = MockupProfileSelection{profile, condition, false}.resolve();
    // Starting from a copy keeps label, kind, profile id and safe-area flag. The profile passed in
    // must be the one profileId names, since later selections look it up by that id.
    VarnelPreviewDevice copy = *this;
    copy.id = id;
    copy.condition = condition;
    copy.width = viewport.window().width;
    copy.height = viewport.window().height;
    return copy;
}

namespace {

// Devices that no id alone names, in the order they were first named; `key` numbers them.
struct NamedDevices {
    QMutex mutex;
    // A device's index is the number in its key, so entries may only be appended. Removing or
    // reordering them would make keys already handed out name other devices.
    QList<VarnelPreviewDevice> devices;
};

NamedDevices& namedDevices()
{
    static NamedDevices named;
    return named;
}

} // namespace

QString VarnelPreviewDevice::key() const
{
    // An equal id is not enough. A phone with the safe-area flag on still has the id "phone" but
    // differs from the preset, so it needs a number.
    if (presetById(id) == *this)
        return id;
    NamedDevices& named = namedDevices();
    // Held over both the search and the append, so two threads naming the same device cannot add
    // it twice.
    QMutexLocker lock(&named.mutex);
    qsizetype index = named.devices.indexOf(*this);
    if (index < 0) {
        index = named.devices.size();
        named.devices.append(*this);
    }
    // Numbers run across all ids: if the first two devices named are a phone and a tablet, their
    // keys are "phone#0" and "tablet#1".
    return id + QLatin1Char('#') + QString::number(index);
}

std::optional<VarnelPreviewDevice> VarnelPreviewDevice::fromKey(const QString& key)
{
    // Splits at the last mark, so an id that itself contains one still comes apart correctly.
    const qsizetype mark = key.lastIndexOf(QLatin1Char('#'));
    if (mark < 0)
        return presetById(key);
    bool ok = false;
    const qsizetype index = key.mid(mark + 1).toLongLong(&ok);
    NamedDevices& named = namedDevices();
    QMutexLocker lock(&named.mutex);
    // The range is checked before the list is indexed. The id must match as well, so "phone#1"
    // gives none when entry 1 is a tablet.
    if (!ok || index < 0 || index >= named.devices.size() || named.devices[index].id != key.left(mark))
        return std::nullopt;
    return named.devices[index];
}

MockupViewport resolvePreviewFold(const MockupProfileSelection& selection, double angle)
{
    const MockupViewport viewport = selection.resolve(angle);
    // Only a change of display without a capture of its own needs the search below.
    if (viewport.display() == selection.condition.display || viewport.capture())
        return viewport;
    const MockupCondition& landed = viewport.condition();
    const MockupCapture* winner = nullptr;
    double best = 0;
    for (const MockupCapture& capture : selection.profile.captures) {
        const MockupCondition& measured = capture.condition;
        if (measured.display != landed.display || !sameScreenLayout(measured, landed))
            continue;
        // Once the landed condition names an angle, a capture without one cannot be ranked by
        // distance and is passed over.
        if (!measured.foldAngle && landed.foldAngle)
            continue;
        // With angles from 0 to 180 the distance is at most 180, so 181 for another rotation
        // outweighs it. Folding to 0, a capture at 180 in the same rotation scores 180 and beats
        // one at 0 in another rotation, which scores 181. On a tie the earlier capture stays.
        const double score = (measured.foldAngle ? std::abs(*measured.foldAngle - angle) : 0) + (measured.rotation != landed.rotation ? 181 : 0);
        if (!winner || score < best) {
            winner = &capture;
            best = score;
        }
    }
    if (!winner)
        return viewport;
    // Only the build and SDK come from the winner; its angle and rotation do not replace the
    // landed ones.
    return MockupProfileSelection{selection.profile, landed.copyWith({.osBuild = winner->condition.osBuild, .sdk = winner->condition.sdk}), true}
        .resolve();
}

QString VarnelPreviewDevice::toString() const
{
    // The single arg call with all values substitutes them in one pass, so a label containing "%3"
    // is not taken for a placeholder.
    return QStringLiteral("VarnelPreviewDevice(id: %1, label: %2, width: %3, height: %4, kind: %5, profileId: %6, condition: %7, safeArea: %8)")
        .arg(id, label, realText(width), realText(height), varnel::ui::toString(kind), profileId.value_or(QStringLiteral("null")),
             condition ? condition->toString() : QStringLiteral("null"), safeArea ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const VarnelPreviewDevice& device, size_t seed)
{
    // Must draw only on fields that equality compares, or equal devices could hash apart. Hashing
    // has_value separately lets an absent profile id differ from an empty one.
    return qHashMulti(seed, device.id, device.label, device.width, device.height, int(device.kind), device.profileId.value_or(QString()),
                      device.profileId.has_value(), device.condition ? vexa_core::qHash(*device.condition) : 0, device.safeArea);
}

void PrintTo(const VarnelPreviewDevice& device, std::ostream* out)
{
    *out << device.toString().toStdString();
}

} // namespace varnel::ui
