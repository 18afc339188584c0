/*
 * Presents a ProblemsState to a view as texts, flags and lists of maps, and turns the view's
 * actions into events. Data comes in through the constructor or setState(), which also refreshes
 * visible_, the row list that index arguments of the row methods refer to. Actions do not alter
 * state_ here: they check their argument and pass an event to dispatch_ through send(), and a
 * changed state arrives by a later setState(). Opening a row goes to onOpen_ instead.
 */
#include "language_app/panel/varnel_problems_panel_controller.h"

#include "ui/surface/varnel_alert_tone.h"

#include <QVariantMap>

namespace varnel::language_app {

namespace {

using ui::VarnelProblemSeverity;

// Info and hint share one tone. They are listed without a default so that the compiler can warn
// when a new severity is not handled.
ui::VarnelAlertTone panelToneOf(VarnelProblemSeverity severity)
{
    switch (severity) {
    case VarnelProblemSeverity::error: return ui::VarnelAlertTone::danger;
    case VarnelProblemSeverity::warning: return ui::VarnelAlertTone::warning;
    case VarnelProblemSeverity::info:
    case VarnelProblemSeverity::hint: break;
    }
    return ui::VarnelAlertTone::info;
}

} // namespace

// visible_ is computed from state_, not from the moved parameter. Members are initialized in
// declaration order, so state_ has to be declared before visible_.
VarnelProblemsPanelController::VarnelProblemsPanelController(ProblemsState state, Dispatch dispatch, Open onOpen, QObject* parent)
    : QObject(parent), state_(std::move(state)), visible_(state_.visibleEntries()), dispatch_(std::move(dispatch)), onOpen_(std::move(onOpen))
{
}

void VarnelProblemsPanelController::setState(ProblemsState state)
{
    // An equal state leaves the revision alone and emits nothing, so the view is not refreshed
    // needlessly.
    if (state == state_)
        return;
    state_ = std::move(state);
    // Has to follow the assignment of state_ and precede the signal: a directly connected slot
    // that calls entryAt() must already see the new rows.
    visible_ = state_.visibleEntries();
    ++revision_;
    emit stateChanged();
}

QString VarnelProblemsPanelController::totalText() const { return QStringLiteral("Σ 전체 ") + QString::number(state_.entries().size()); }

QVariantList VarnelProblemsPanelController::badges() const
{
    QVariantList badges;
    for (int index = 0; index < enumCount<VarnelProblemSeverity>(); ++index) {
        const auto severity = VarnelProblemSeverity(index);
        // The hint badge is dropped only while the state is empty; the other severities keep
        // theirs with a count of 0.
        if (severity == VarnelProblemSeverity::hint && state_.isEmpty())
            continue;
        badges.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("varnel.problems.severity.") + enumName(severity)},
            {QStringLiteral("label"), ui::wordOf(severity) + QLatin1Char(' ') + QString::number(state_.countOf(severity))},
            {QStringLiteral("tone"), int(panelToneOf(severity))},
            {QStringLiteral("selected"), state_.isShown(severity)},
            {QStringLiteral("severity"), index},
        });
    }
    return badges;
}

bool VarnelProblemsPanelController::showsReset() const
{
    // An empty state still offers the reset when its severity selection differs from the full set.
    return !state_.isEmpty() || state_.selectedSeverities() != ProblemsState::allSeverities();
}

QString VarnelProblemsPanelController::requestLabel() const
{
    // Reads quickFix() without testing it, so this and the other quick fix getters need a state in
    // which it is set.
    return state_.quickFix()->status == ProblemQuickFixStatus::idle ? QStringLiteral("제안 조회") : QStringLiteral("다시 조회");
}

bool VarnelProblemsPanelController::requestEnabled() const
{
    // A request that is still loading blocks another one.
    return canDispatch() && state_.quickFix()->status != ProblemQuickFixStatus::loading;
}

QString VarnelProblemsPanelController::quickFixStatusKey() const
{
    return QStringLiteral("varnel.problems.quick_fix.") + enumName(state_.quickFix()->status);
}

QString VarnelProblemsPanelController::quickFixStatusText() const
{
    const ProblemQuickFixState& quickFix = *state_.quickFix();
    // Loading comes before the message, so a text kept from an earlier result is not shown during
    // a new request.
    if (quickFix.status == ProblemQuickFixStatus::loading)
        return QStringLiteral("빠른 수정 조회 중…");
    if (quickFix.message)
        return *quickFix.message;
    return quickFix.status == ProblemQuickFixStatus::ready ? QStringLiteral("적용할 수정을 선택해 주세요. 파일은 자동 저장하지 않습니다.")
                                                           : QStringLiteral("언어 서버가 제공하는 수정 제안을 조회할 수 있습니다.");
}

QVariantList VarnelProblemsPanelController::fixes() const
{
    QVariantList fixes;
    const QList<QuickFixRef>& listed = state_.quickFix()->fixes;
    for (qsizetype index = 0; index < listed.size(); ++index) {
        const lsp::LspQuickFix& fix = *listed.at(index);
        // A given reason wins over the note about missing edits; a fix that has edits and no
        // reason gets an empty note.
        const QString note = fix.disabledReason ? *fix.disabledReason
                             : fix.edits.isEmpty() ? QStringLiteral("적용할 텍스트 수정이 없습니다.")
                                                   : QString();
        fixes.append(QVariantMap{
            {QStringLiteral("key"), QStringLiteral("varnel.problems.quick_fix_action.") + QString::number(index)},
            {QStringLiteral("title"), fix.title},
            {QStringLiteral("note"), note},
            {QStringLiteral("enabled"), canDispatch() && fix.isEnabled()},
        });
    }
    return fixes;
}

QString VarnelProblemsPanelController::emptyKind() const
{
    // The order decides the answer: with no entries at all the result is "empty_state" even if no
    // severity is selected. "no_matches" remains for entries that the current selection hides.
    if (!visible_.isEmpty())
        return {};
    if (state_.isEmpty())
        return QStringLiteral("empty_state");
    return state_.selectedSeverities().isEmpty() ? QStringLiteral("no_severities") : QStringLiteral("no_matches");
}

QString VarnelProblemsPanelController::emptyTitle() const
{
    return state_.selectedSeverities().isEmpty() ? QStringLiteral("문제 유형을 선택해 주세요") : QStringLiteral("선택한 유형의 문제 없음");
}

QVariant VarnelProblemsPanelController::entryAt(int index) const
{
    // An index outside the visible rows gives an invalid QVariant.
    return index >= 0 && index < visible_.size() ? QVariant::fromValue(*visible_.at(index)) : QVariant();
}

bool VarnelProblemsPanelController::isSelectedAt(int index) const
{
    return index >= 0 && index < visible_.size() && state_.selected() && visible_.at(index) == state_.selected();
}

void VarnelProblemsPanelController::toggleSeverity(int severity)
{
    // The number comes from outside, so its range is checked before the cast; otherwise it could
    // become a severity that does not exist.
    if (severity >= 0 && severity < enumCount<VarnelProblemSeverity>())
        send(SeverityToggled{VarnelProblemSeverity(severity)});
}

void VarnelProblemsPanelController::resetFilters() { send(FiltersReset{}); }

void VarnelProblemsPanelController::requestQuickFix()
{
    // selected() is tested first because requestEnabled() may read quickFix().
    if (state_.selected() && requestEnabled())
        send(QuickFixRequested{state_.selected()});
}

void VarnelProblemsPanelController::requestQuickFixAt(int index)
{
    // Works on the given row, so it needs neither a selection nor a quickFix().
    if (index >= 0 && index < visible_.size())
        send(QuickFixRequested{visible_.at(index)});
}

void VarnelProblemsPanelController::applyFix(int index)
{
    const QList<QuickFixRef>& listed = state_.quickFix()->fixes;
    // The index counts in the same list as fixes(). isEnabled() is asked again here, so a disabled
    // fix is not sent even if the view lets it be clicked.
    if (index >= 0 && index < listed.size() && listed.at(index)->isEnabled())
        send(QuickFixApplied{listed.at(index)});
}

void VarnelProblemsPanelController::openAt(int index)
{
    if (onOpen_ && index >= 0 && index < visible_.size())
        onOpen_(visible_.at(index));
}

void VarnelProblemsPanelController::send(const ProblemsEvent& event)
{
    // Without a dispatch function the actions do nothing.
    if (dispatch_)
        dispatch_(event);
}

} // namespace varnel::language_app
