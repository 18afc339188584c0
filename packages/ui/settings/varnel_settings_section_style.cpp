/*
 * Builds the look the settings sections share, the style records handed to the kit's filter,
 * select and switch field, and the small text and number helpers the sections use. There are two
 * routes for text: sectionText converts a style against the theme for the look, while coreText
 * makes unconverted records for the kit's widgets. The QML-facing class keeps no values of its own
 * here; it forwards to the free functions and checks the type of what QML passes in.
 */
#include "ui/settings/varnel_settings_section_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/select/select_look.h"
#include "vexa_kit/toggle/switch_field_style.h"
#include "vexa_kit/toggle_group/filter_look.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace varnel::ui {

namespace {

constexpr double kSectionLineHeight = 1.5;
constexpr double kChipLineHeight = 1.4;
// Letter spacing in em: the sections' tracking factor, and the heading's −0.56 at 28.
constexpr double kTracking = -0.01;
// Comes to -0.02 em, twice the tracking of the other texts.
constexpr double kHeadingTracking = -0.56 / 28;
constexpr double kWidePaddingFrom = 700;
constexpr double kWidePadding = 44;
constexpr double kNarrowPadding = 20;
constexpr int kDefaultScrollback = 10000;
constexpr int kOptionalScrollback = 20000;

constexpr QRgb kText = 0xFFF4F5F6;
constexpr QRgb kSecondaryText = 0xFFB1B5BA;
constexpr QRgb kNoteText = 0xFF90959B;
constexpr QRgb kErrorText = 0xFFFD9286;
constexpr QRgb kDisabledText = 0xFF6F757C;
constexpr QRgb kRaised = 0xFF3C4249;

constexpr QRgb kSegmentTrack = 0xFF272B31;
constexpr QRgb kFieldFill = 0xFF14171B;

// Without a colour the record's colour stays unset, which lets the receiving widget keep its own;
// the line height and tracking are the sections' in either case.
vexa_core::CoreTextStyle coreText(double size, int weight, std::optional<QRgb> colour = std::nullopt)
{
    vexa_core::CoreTextStyle text{.fontSize = size, .lineHeight = kSectionLineHeight, .fontWeight = weight,
                                  .letterSpacing = kTracking, .fontFamily = VarnelFonts::interfaceFamily()};
    if (colour)
        text.color = vexa_core::CoreColor(quint32(*colour));
    return text;
}

constexpr vexa_core::CoreBorderRadius corners(double radius)
{
    return {radius, radius, radius, radius};
}

// The defaults describe plain body text, so a caller overriding a late argument such as the family
// must spell out those before it, even when they equal the defaults.
vexa_kit::DisplayTextStyle sectionText(const vexa_kit::ThemeData& theme, double size, QRgb colour = kText, int weight = 400,
                                       double tracking = kTracking, double lineHeight = kSectionLineHeight,
                                       const QString& family = VarnelFonts::interfaceFamily())
{
    const vexa_core::CoreTextStyle text{.fontSize = size, .lineHeight = lineHeight, .fontWeight = weight,
                                        .letterSpacing = tracking, .fontFamily = family,
                                        .color = vexa_core::CoreColor(quint32(colour))};
    return {vexa_kit::CoreTextStyleToToolkit::toValue(text, theme)};
}

} // namespace

// Designated initialisers must follow the declaration order of VarnelSettingsSectionLook, so a new
// member goes in the same position here as in the struct.
VarnelSettingsSectionLook resolveVarnelSettingsSection(const vexa_kit::ThemeData& theme)
{
    const QString mono = VarnelFonts::monoFamily();
    return {
        .heading = sectionText(theme, 28, kText, 700, kHeadingTracking),
        .description = sectionText(theme, 15, kSecondaryText),
        .error = sectionText(theme, 13, kErrorText),
        .note = sectionText(theme, 13, kNoteText),
        .cardTitle = sectionText(theme, 16, kText, 700),
        .body = sectionText(theme, 14, kSecondaryText),
        .productTitle = sectionText(theme, 20, kText, 700),
        .versions = sectionText(theme, 12, kNoteText, 400, kTracking, kSectionLineHeight, mono),
        .host = sectionText(theme, 13, kText, 400, kTracking, kSectionLineHeight, mono),
        .reason = sectionText(theme, 13, kSecondaryText),
        .chipUnit = sectionText(theme, 13, kSecondaryText, 500, kTracking, kChipLineHeight),
        .chipCount = sectionText(theme, 14, kSecondaryText, 500, kTracking, kChipLineHeight),
        .fieldText = sectionText(theme, 14, kText),
        .cardFill = QColor::fromRgba(0xFF1D2025),
        .divider = QColor::fromRgba(0xFF31353C),
        .logoFill = QColor::fromRgba(0xFF4395F5),
        .chipSelectedFill = QColor::fromRgba(kRaised),
        .chipOutline = QColor::fromRgba(kRaised),
        .chipSelectedText = QColor::fromRgba(kText),
        .chipText = QColor::fromRgba(kSecondaryText),
        .chipDisabledText = QColor::fromRgba(kDisabledText),
        .fieldFill = QColor::fromRgba(kFieldFill),
        .fieldOutline = QColor::fromRgba(kRaised),
    };
}

// The limit is inclusive: a width of 700 gets 44 a side, 699.5 gets 20.
double varnelSettingsSidePadding(double width)
{
    return width >= kWidePaddingFrom ? kWidePadding : kNarrowPadding;
}

// The optional length is added before 50000 to keep the list ascending. Any other stored value,
// 3000 for instance, adds nothing, and an empty optional never equals 20000.
QList<int> varnelScrollbackChoices(std::optional<int> stored)
{
    QList<int> choices{1000, 5000, kDefaultScrollback};
    if (stored == kOptionalScrollback)
        choices.append(kOptionalScrollback);
    choices.append(50000);
    return choices;
}

QString varnelScrollbackLabel(int count)
{
    // Grouped by hand: the separator is "," whatever the user's locale.
    QString digits = QString::number(count);
    // Works from the right so that an insertion does not shift the positions still to visit:
    // 1234567 becomes "1234,567" at 4, then "1,234,567" at 1. The digit test stops at a minus
    // sign, so -100 does not turn into "-,100".
    for (qsizetype at = digits.size() - 3; at > 0 && digits.at(at - 1).isDigit(); at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count == kDefaultScrollback ? digits + QStringLiteral(" · 기본") : digits;
}

// Cutting by grapheme and not by QChar keeps a surrogate pair, or a letter with its combining
// accent, in one piece.
QString varnelFirstGrapheme(const QString& text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at position 0, so the next boundary is the end of the first grapheme. It
    // reports -1 when it finds none, and the whole text is then returned.
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

vexa_core::CoreFilterStyle varnelSettingsFilterStyle()
{
    vexa_core::CoreToggleGroupStyle group;
    group.backgroundColor = vexa_core::CoreColor(quint32(kSegmentTrack));
    group.selectedItemColor = vexa_core::CoreColor(quint32(kRaised));
    group.borderRadius = corners(10);
    // The item radius of 6 plus the track's padding of 4 equals the track's radius of 10, which
    // keeps the two curves concentric.
    group.itemBorderRadius = corners(6);
    group.padding = vexa_core::CoreEdgeInsets(4, 4, 4, 4);
    group.itemPadding = vexa_core::CoreEdgeInsets(8, 0, 8, 0);
    group.labelPadding = vexa_core::CoreEdgeInsets(2, 0, 2, 0);
    group.itemHeight = 32;
    // The labels keep the kit's colours (they tell selected, resting and disabled apart).
    group.labelStyle = coreText(14, 500);
    group.selectedLabelStyle = coreText(14, 600);
    vexa_core::CoreFilterStyle filter;
    filter.toggleGroupStyle = group;
    return filter;
}

vexa_core::CoreSelectStyle varnelSettingsSelectStyle()
{
    vexa_core::CoreTextFieldStyle field;
    field.backgroundColor = vexa_core::CoreColor(quint32(kFieldFill));
    field.borderColor = vexa_core::CoreColor(quint32(kRaised));
    field.borderRadius = corners(10);
    field.height = 40;
    field.minHeight = 40;
    field.padding = vexa_core::CoreEdgeInsets(12, 0, 12, 0);
    // No colour is passed, so this record leaves the text colour unset, as the filter's labels do.
    field.textStyle = coreText(14, 400);
    vexa_core::CoreSelectStyle select;
    select.triggerStyle = field;
    return select;
}

// Unlike the filter and select records, both texts here carry an explicit colour.
vexa_core::CoreSwitchFieldStyle varnelSettingsSwitchFieldStyle()
{
    vexa_core::CoreSwitchFieldStyle field;
    field.titleStyle = coreText(14, 500, kText);
    field.descriptionStyle = coreText(12, 500, kNoteText);
    return field;
}

VarnelSettingsSectionStyle::VarnelSettingsSectionStyle(QObject* parent) : ResolvedStyleOf(parent) {}

QVariantList VarnelSettingsSectionStyle::scrollbackChoices(const QVariant& stored) const
{
    bool isNumber = false;
    // The conversion is skipped for undefined or null, and toInt clears the flag for text that is
    // no number. In each case isNumber is false and the value 0 is ignored, so the four standard
    // lengths come back; a stored 20000 gives five.
    const int value = stored.isValid() && !stored.isNull() ? stored.toInt(&isNumber) : 0;
    QVariantList out;
    for (int count : varnelScrollbackChoices(isNumber ? std::optional<int>(value) : std::nullopt))
        out.append(count);
    return out;
}

// Takes the view and searches its descendants by both type and object name, so the style child
// must already exist when this is called. A null view or a failed search changes nothing, and no
// error is reported.
void VarnelSettingsSectionStyle::styleFilter(QObject* filter) const
{
    if (auto* look = filter ? filter->findChild<vexa_kit::FilterStyle*>(QStringLiteral("varnel.vexa_kit.filter.style")) : nullptr)
        look->setStyle(varnelSettingsFilterStyle());
}

// qobject_cast yields null for a null argument as well as for an object of another type, so a
// wrong argument is ignored silently. styleSwitchField behaves the same way.
void VarnelSettingsSectionStyle::styleSelect(QObject* selectStyle) const
{
    if (auto* look = qobject_cast<vexa_kit::SelectStyle*>(selectStyle))
        look->setStyle(varnelSettingsSelectStyle());
}

void VarnelSettingsSectionStyle::styleSwitchField(QObject* switchFieldStyle) const
{
    if (auto* look = qobject_cast<vexa_kit::SwitchFieldStyle*>(switchFieldStyle))
        look->setStyle(varnelSettingsSwitchFieldStyle());
}

VarnelSettingsSectionLook VarnelSettingsSectionStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelSettingsSection(theme);
}

} // namespace varnel::ui
