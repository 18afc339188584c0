/*
 * Holds the behaviour of the theme value: building it, deriving changed copies, writing the JSON
 * message and comparing, hashing and printing. No method changes an existing theme, since
 * copyWith() edits a fresh copy and returns it. A new field has to be carried through the
 * constructor, equality and hash together, and through toJson() only if it belongs in the external
 * message.
 */
#include "vexa_core/theme/core_theme_data.h"

#include <QHashFunctions>
#include <ostream>
#include <utility>

namespace varnel::vexa_core {

CoreThemeData::CoreThemeData(CoreColorScheme colorScheme, CoreBrightness brightness, DesignSystem designSystem,
                             CoreTypography typography, std::optional<CoreSurfaceToken> defaultSurface,
                             CoreSurfaceGeometryConstraint surfaceGeometry, double textScaling, double sizeScaling,
                             double radiusScaling, bool tapSoundEnabled)
    : colorScheme_(std::move(colorScheme)), brightness_(brightness), designSystem_(designSystem),
      typography_(std::move(typography)), defaultSurface_(std::move(defaultSurface)),
      surfaceGeometry_(std::move(surfaceGeometry)), textScaling_(textScaling), sizeScaling_(sizeScaling),
      radiusScaling_(radiusScaling), tapSoundEnabled_(tapSoundEnabled)
{
}

CoreThemeData CoreThemeData::copyWith(const Changes& changes) const
{
    // Starting from a full copy carries over the fields that Changes can't name, such as
    // typography, sizeScaling and defaultSurface.
    CoreThemeData copy = *this;
    copy.brightness_ = changes.brightness.value_or(brightness_);
    // value_or would create another scheme by value even when none is given, so the scheme is
    // assigned only when it is present.
    if (changes.colorScheme)
        copy.colorScheme_ = *changes.colorScheme;
    copy.textScaling_ = changes.textScaling.value_or(textScaling_);
    copy.radiusScaling_ = changes.radiusScaling.value_or(radiusScaling_);
    return copy;
}

varnel::Json CoreThemeData::toJson() const
{
    // Colours are gathered first, so a slot that can't be written raises before any of the frame
    // is built.
    varnel::Json colors = varnel::Json::object();
    for (const auto& [token, hex] : colorScheme_.toMap())
        colors[varnel::toStd(token)] = varnel::toStd(hex);

    varnel::Json json = varnel::Json::object();
    // The insertion order from here on is the key order of the message.
    json["brightness"] = varnel::toStd(enumName(brightness_));
    json["designSystem"] = varnel::toStd(enumName(designSystem_));
    // An absent surface is written as an explicit null, so the key is present in every message.
    json["defaultSurface"] = defaultSurface_ ? defaultSurface_->toJson() : varnel::Json(nullptr);
    json["textScaling"] = textScaling_;
    json["sizeScaling"] = sizeScaling_;
    json["radiusScaling"] = radiusScaling_;
    json["tapSoundEnabled"] = tapSoundEnabled_;
    json["colors"] = std::move(colors);
    return json;
}

bool CoreThemeData::operator==(const CoreThemeData& other) const
{
    // The identity test saves comparing a theme with itself field by field. It also makes a theme
    // equal to itself when a factor is NaN, though not to its copy.
    return this == &other
            || (colorScheme_ == other.colorScheme_ && brightness_ == other.brightness_
                && designSystem_ == other.designSystem_ && typography_ == other.typography_
                && defaultSurface_ == other.defaultSurface_ && surfaceGeometry_ == other.surfaceGeometry_
                && textScaling_ == other.textScaling_ && sizeScaling_ == other.sizeScaling_
                && radiusScaling_ == other.radiusScaling_ && tapSoundEnabled_ == other.tapSoundEnabled_);
}

size_t qHash(const CoreThemeData& theme, size_t seed)
{
    // Covers the same fields as operator==, so equal themes get equal hashes. A missing surface
    // contributes a fixed 0.
    return qHashMulti(seed, qHash(theme.colorScheme()), int(theme.brightness()), int(theme.designSystem()),
                      qHash(theme.typography()), theme.defaultSurface() ? qHash(*theme.defaultSurface()) : size_t(0),
                      qHash(theme.surfaceGeometry()), theme.textScaling(), theme.sizeScaling(), theme.radiusScaling(),
                      theme.tapSoundEnabled());
}

// GoogleTest finds this by name lookup when it reports a failed comparison. Typography, surfaces
// and design system are not printed, so two unequal themes can look the same in the output.
void PrintTo(const CoreThemeData& theme, std::ostream* out)
{
    *out << "CoreThemeData(brightness: " << toString(theme.brightness()).toStdString()
         << ", textScaling: " << theme.textScaling() << ", sizeScaling: " << theme.sizeScaling()
         << ", radiusScaling: " << theme.radiusScaling() << ", tapSoundEnabled: " << theme.tapSoundEnabled()
         << ", colorScheme: " << theme.colorScheme().toString().toStdString() << ")";
}

} // namespace varnel::vexa_core
