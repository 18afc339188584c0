/*
 * Turns the loosely typed reply of a fold feed into a checked reading, then projects that reading
 * onto a window as display features. Parsing is all or nothing: one bad division discards the
 * whole message, so a half-read set of folds never reaches a window. Projection first drops the
 * divisions that do not cut right across the window, then lets the hinge status decide whether a
 * remaining one becomes a band with an area or a line without one. The hash and text functions
 * work on the same fields that the parser fills.
 */
#include "vexa_kit/window/fold_reading.h"

#include "base/number_text.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <optional>

namespace varnel::vexa_kit {

namespace {

bool isFoldMessageNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<FoldHingeStatus> foldStatusNamed(const QString& name)
{
    // Counts up from 0, so the enumerators must stay contiguous from 0. The match is exact and
    // case-sensitive, which makes the enumerator spellings part of the message format.
    for (int i = 0; i < enumCount<FoldHingeStatus>(); ++i)
        if (enumName(FoldHingeStatus(i)) == name)
            return FoldHingeStatus(i);
    return std::nullopt;
}

// The band the division cuts across the whole window, or nothing when it does not cross it.
std::optional<QRectF> foldBandAcross(const QRectF& r, const QSizeF& size)
{
    // Rejects a division only when both extents are zero; a fold without width but with height
    // goes on to the tests below.
    if (std::max(r.width(), r.height()) <= 0)
        return std::nullopt;
    // A vertical band may miss the top and bottom by half a pixel but must lie within the sides
    // exactly. In an 800 by 600 window, a band at left 390 and width 20 that runs from 0.3 to
    // 599.8 gives (390, 0) to (410, 600). A division covering the whole window also ends here, as
    // a vertical one.
    if (r.top() <= 0.5 && r.bottom() >= size.height() - 0.5 && r.left() >= 0 && r.right() <= size.width())
        return QRectF(QPointF(r.left(), 0), QPointF(r.right(), size.height()));
    // The same test turned on its side, for a band running from the left edge to the right.
    if (r.left() <= 0.5 && r.right() >= size.width() - 0.5 && r.top() >= 0 && r.bottom() <= size.height())
        return QRectF(QPointF(0, r.top()), QPointF(size.width(), r.bottom()));
    return std::nullopt;
}

QRectF foldCentreLine(const QRectF& r)
{
    // The longer side gives the line its direction, and a square counts as vertical. The band
    // (390, 0) to (410, 600) becomes the line x = 400 from 0 to 600.
    if (r.height() >= r.width())
        return QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    return QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

} // namespace

QString FoldDivision::toString() const
{
    return QStringLiteral("FoldDivision(Rect.fromLTRB(%1, %2, %3, %4), active: %5)")
            .arg(realText(rect.left()), realText(rect.top()), realText(rect.right()), realText(rect.bottom()),
                 active ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const FoldDivision& division, size_t seed)
{
    return qHashMulti(seed, division.rect.left(), division.rect.top(), division.rect.right(), division.rect.bottom(),
                      division.active);
}

FoldReading FoldReading::fromMessage(const QVariant& message)
{
    if (message.typeId() != QMetaType::QVariantMap)
        return unavailable();
    const QVariantMap map = message.toMap();
    const QVariant status = map.value(QStringLiteral("status"));
    const QVariant divisions = map.value(QStringLiteral("divisions"));
    // A missing key yields an invalid QVariant, so this type test catches absent entries as well
    // as wrong ones.
    if (status.typeId() != QMetaType::QString || divisions.typeId() != QMetaType::QVariantList)
        return unavailable();
    const std::optional<FoldHingeStatus> named = foldStatusNamed(status.toString());
    if (!named)
        return unavailable();
    FoldReading reading{*named, {}};
    for (const QVariant& element : divisions.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            return unavailable();
        const QVariantMap division = element.toMap();
        double ltwh[4];
        int i = 0;
        // The keys are listed in the order of QRectF's constructor arguments, since the loop fills
        // ltwh by position; reordering them would swap coordinates silently.
        for (const char* key : {"left", "top", "width", "height"}) {
            const QVariant value = division.value(QLatin1String(key));
            if (!isFoldMessageNumber(value))
                return unavailable();
            ltwh[i++] = value.toDouble();
        }
        const QVariant active = division.value(QStringLiteral("active"));
        // A zero width or height is accepted, because a fold may have no thickness; only negative
        // extents are refused.
        if (active.typeId() != QMetaType::Bool || ltwh[2] < 0 || ltwh[3] < 0)
            return unavailable();
        reading.divisions.append({QRectF(ltwh[0], ltwh[1], ltwh[2], ltwh[3]), active.toBool()});
    }
    return reading;
}

QList<DisplayFeature> FoldReading::displayFeaturesFor(const QSizeF& size) const
{
    QList<DisplayFeature> features;
    // The unknown status is let through: its divisions still come out below, with an unknown
    // state.
    if (status == FoldHingeStatus::unavailable || status == FoldHingeStatus::closed)
        return features;
    for (const FoldDivision& division : divisions) {
        const std::optional<QRectF> band = foldBandAcross(division.rect, size);
        if (!band)
            continue;
        // Only this case keeps the band's full area. An inactive division of a partly open device
        // falls through and becomes a centre line with an unknown state.
        if (status == FoldHingeStatus::partiallyOpen && division.active) {
            features.append({*band, DisplayFeature::Type::fold, DisplayFeature::State::postureHalfOpened});
            continue;
        }
        const auto state = status == FoldHingeStatus::fullyOpen ? DisplayFeature::State::postureFlat
                                                                 : DisplayFeature::State::unknown;
        features.append({foldCentreLine(*band), DisplayFeature::Type::fold, state});
    }
    return features;
}

QString FoldReading::toString() const
{
    QStringList parts;
    for (const FoldDivision& division : divisions)
        parts << division.toString();
    return QStringLiteral("FoldReading(%1, [%2])").arg(vexa_kit::toString(status), parts.join(QStringLiteral(", ")));
}

size_t qHash(const FoldReading& reading, size_t seed)
{
    return qHashMulti(seed, int(reading.status), qHashRange(reading.divisions.begin(), reading.divisions.end()));
}

// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of their types.
void PrintTo(const FoldDivision& division, std::ostream* out) { *out << division.toString().toStdString(); }
void PrintTo(const FoldReading& reading, std::ostream* out) { *out << reading.toString().toStdString(); }

} // namespace varnel::vexa_kit
