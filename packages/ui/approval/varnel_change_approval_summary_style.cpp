/*
 * Resolves what the approval summary shows: whether approval is possible, why not, the joined
 * rows, the note and their text styles. The setters for rows, gate and note each build a full copy
 * of the inputs and pass it to `changed`, which drops equal ones and otherwise updates and
 * signals. The card is handled apart: it gets a style that needs no theme as soon as it is set.
 */
#include "ui/approval/varnel_change_approval_summary_style.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_core/color/core_color_tokens.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColor;
using vexa_core::CoreColorTokens;

constexpr double kApprovalTextSize = 12;
// −0.12 px at 12 px, in em.
constexpr double kApprovalLetterSpacing = -0.01;
constexpr double kApprovalLineHeight = 1.4;
constexpr quint32 kApprovalText = 0xFFF4F5F6;
constexpr quint32 kApprovalGrey = 0xFFB1B5BA;

// The card's own text: the interface face at 12, weight 400, in the light text colour.
vexa_core::CoreTextStyle approvalCardText()
{
    return {.fontSize = kApprovalTextSize, .lineHeight = kApprovalLineHeight, .fontWeight = 400,
            .letterSpacing = kApprovalLetterSpacing, .fontFamily = VarnelFonts::interfaceFamily(),
            .color = CoreColor(kApprovalText)};
}

vexa_kit::DisplayTextStyle approvalTextStyle(const vexa_kit::ThemeData& theme, const vexa_core::CoreTextStyle& style)
{
    return {vexa_kit::CoreTextStyleToToolkit::toValue(style, theme)};
}

} // namespace

// Takes no theme: the border and fill stay colour tokens, left for the kit card to resolve.
vexa_core::CoreCardStyle varnelChangeApprovalCardStyle()
{
    vexa_core::CoreCardStyle style;
    style.padding = vexa_core::CoreEdgeInsets(14, 12, 14, 12);
    style.borderRadius = vexa_core::CoreBorderRadius{12, 12, 12, 12};
    style.borderWidth = 1;
    style.borderColor = CoreColor::fromToken(CoreColorTokens::warningIcon);
    style.backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainerLow);
    style.sizing = vexa_core::CoreCardSizing::expand;
    style.textStyle = approvalCardText();
    return style;
}

VarnelChangeApprovalLook resolveVarnelChangeApproval(const vexa_kit::ThemeData& theme,
                                                     const VarnelChangeApprovalInputs& inputs)
{
    VarnelChangeApprovalLook look;
    const bool noRows = inputs.rows.isEmpty();
    // The gate and the rows are set separately and can disagree. A gate with all opened and a
    // count of 2 but no rows is still not approvable.
    look.approvable = inputs.gate.canApprove() && !noRows;
    look.rowsText = inputs.rows.join(QLatin1Char('\n'));
    look.note = inputs.note;
    // Tests the rows before the gate, matching `approvable`: the reason is none exactly when
    // approval is possible. Change the two together.
    look.reason = noRows ? std::optional<QString>(VarnelApprovalGate::noChangesReason()) : inputs.gate.blockedReason();
    look.spacing = 8;
    look.actionsGap = 4;
    look.buttonSpacing = 8;
    look.buttonHeight = 32;
    look.markSize = 6;

    // The three texts start as copies of the card's own, so a change there reaches them all; each
    // then overrides only its weight, colour or family.
    const vexa_core::CoreTextStyle card = approvalCardText();
    vexa_core::CoreTextStyle note = card;
    note.fontWeight = 500;
    note.color = CoreColor(kApprovalGrey);
    vexa_core::CoreTextStyle rows = card;
    rows.fontFamily = VarnelFonts::monoFamily();
    vexa_core::CoreTextStyle reason = card;
    reason.color = CoreColor(kApprovalGrey);
    look.noteStyle = approvalTextStyle(theme, note);
    look.rowsStyle = approvalTextStyle(theme, rows);
    // A list of families skips the application family's substitutions: its bundled face comes next.
    look.rowsStyle.style.fontFamilyFallback = {QStringLiteral("Geist Mono"), QStringLiteral("Pretendard")};
    look.reasonStyle = approvalTextStyle(theme, reason);
    return look;
}

VarnelChangeApprovalSummaryStyle::VarnelChangeApprovalSummaryStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void VarnelChangeApprovalSummaryStyle::setRows(const QStringList& rows)
{
    VarnelChangeApprovalInputs next = inputs_;
    next.rows = rows;
    changed(next);
}

void VarnelChangeApprovalSummaryStyle::setGate(const QVariant& gate)
{
    VarnelChangeApprovalInputs next = inputs_;
    // Undefined or any value that does not convert becomes the default gate, which has no changes
    // and so blocks approval.
    next.gate = gate.canConvert<VarnelApprovalGate>() ? gate.value<VarnelApprovalGate>() : VarnelApprovalGate();
    changed(next);
}

void VarnelChangeApprovalSummaryStyle::setNote(const QVariant& note)
{
    VarnelChangeApprovalInputs next = inputs_;
    // Only undefined and null mean no note; an empty string is kept as a given, empty note.
    next.note = note.isValid() && !note.isNull() ? std::optional<QString>(note.toString()) : std::nullopt;
    changed(next);
}

void VarnelChangeApprovalSummaryStyle::setCard(vexa_kit::CardStyle* card)
{
    if (card_ == card)
        return;
    // The style is applied once, when the card is assigned. Null is accepted and just clears the
    // card; the one that was set before keeps its style.
    card_ = card;
    if (card_)
        card_->setStyle(varnelChangeApprovalCardStyle());
    emit inputsChanged();
}

bool VarnelChangeApprovalSummaryStyle::handles(QObject* view, const QString& name) const
{
    return vexa_kit::viewHandlesSignal(view, name);
}

VarnelChangeApprovalLook VarnelChangeApprovalSummaryStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveVarnelChangeApproval(theme, inputs_);
}

void VarnelChangeApprovalSummaryStyle::changed(const VarnelChangeApprovalInputs& next)
{
    // The setters do not compare for themselves, so this check is what keeps a repeated value from
    // resolving and signalling again.
    if (next == inputs_)
        return;
    update(inputs_, next);
    emit inputsChanged();
}

} // namespace varnel::ui
