/*
 * Computes the status bar's look from the theme and three inputs: workspace label, task counts and
 * lock count. The resolver is a free function that depends only on its arguments, and the style
 * object supplies its stored inputs to it. Every setter edits a copy of those inputs and passes it
 * to one shared step, which drops unchanged values and signals the rest.
 */
#include "ui/shell/varnel_status_bar_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include <QLocale>
#include <QStringList>

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;

constexpr double kStatusBarHeight = 28;
// Colours are written as 0xAARRGGBB; the leading FF makes them opaque.
constexpr quint32 kStatusBarFill = 0xFF14171B;
constexpr quint32 kStatusBarLine = 0xFF31353C;
constexpr double kStatusBarPadding = 14;
constexpr double kStatusBarGap = 16;
constexpr double kStatusBarWorkspaceWidth = 180;
constexpr double kStatusBarTextSize = 12;
// −0.12 px at 12 px, in em.
constexpr double kStatusBarLetterSpacing = -0.01;
constexpr double kStatusBarLineHeight = 1.4;
constexpr quint32 kStatusBarText = 0xFFB1B5BA;

} // namespace

QString varnelCountText(qint64 count)
{
    // English digits group in threes with "," and keep the minus sign plain.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

VarnelStatusBarLook resolveVarnelStatusBar(const vexa_kit::ThemeData& theme, const VarnelStatusBarInputs& inputs)
{
    VarnelStatusBarLook look;
    look.height = kStatusBarHeight;
    look.background = QColor::fromRgba(kStatusBarFill);
    look.borderColor = QColor::fromRgba(kStatusBarLine);
    // Unlike the other measures, the line's width goes through the theme's geometry and scaling,
    // so it can differ from the nominal 1.
    look.borderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    look.padding = kStatusBarPadding;
    look.gap = kStatusBarGap;
    look.workspaceMaxWidth = kStatusBarWorkspaceWidth;
    const vexa_core::CoreTextStyle text{.fontSize = kStatusBarTextSize, .lineHeight = kStatusBarLineHeight, .fontWeight = 500,
                                        .letterSpacing = kStatusBarLetterSpacing, .fontFamily = VarnelFonts::interfaceFamily(),
                                        .color = CoreColor(kStatusBarText)};
    look.textStyle = {vexa_kit::CoreTextStyleToToolkit::toValue(text, theme)};
    // One arg call takes all three texts, so %1 to %3 are filled in a single pass. With 1234
    // running, 2 waiting and no errors the text is "실행 중 1,234 · 승인 대기 2 · 오류 0".
    look.countsText = QStringLiteral("실행 중 %1 · 승인 대기 %2 · 오류 %3")
                          .arg(varnelCountText(inputs.counts.running), varnelCountText(inputs.counts.awaitingApproval),
                               varnelCountText(inputs.counts.errors));
    // Only the label and the lock count vary here; the last part is fixed text.
    look.detailsText = QStringList{inputs.workspaceLabel, QStringLiteral("잠금 ") + varnelCountText(inputs.lockCount),
                                   QStringLiteral("되돌림 보존: 정책 미확정")}
                           .join(QStringLiteral(" · "));
    return look;
}

VarnelStatusBarStyle::VarnelStatusBarStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelStatusBarStyle::setWorkspaceLabel(const QString& label)
{
    VarnelStatusBarInputs next = inputs_;
    next.workspaceLabel = label;
    changed(next);
}

void VarnelStatusBarStyle::setCounts(const QVariant& counts)
{
    VarnelStatusBarInputs next = inputs_;
    // The type must match exactly. Any other value, an undefined one from QML included, resets the
    // counts to zero instead of keeping the previous ones.
    next.counts = counts.metaType() == QMetaType::fromType<VarnelTaskCounts>() ? counts.value<VarnelTaskCounts>() : VarnelTaskCounts{};
    changed(next);
}

void VarnelStatusBarStyle::setLockCount(int count)
{
    VarnelStatusBarInputs next = inputs_;
    next.lockCount = count;
    changed(next);
}

VarnelStatusBarLook VarnelStatusBarStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelStatusBar(theme, inputs_);
}

void VarnelStatusBarStyle::changed(const VarnelStatusBarInputs& next)
{
    // Setting an equal value, as a re-evaluated QML binding may do, ends here without a signal.
    if (next == inputs_)
        return;
    // The field is passed to the base class's update with its new value rather than assigned here,
    // and inputsChanged follows.
    update(inputs_, next);
    emit inputsChanged();
}

} // namespace varnel::ui
