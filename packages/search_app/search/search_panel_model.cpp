/*
 * Mirrors a bloc's state for the panel and passes the panel's events back to it. `setBloc` wires
 * both directions, and `setState` is where the mirrored state enters, also recording the inputs of
 * a run as it starts. Replace-all is then allowed by comparing those recorded inputs with the
 * current ones.
 */
#include "search_app/search/search_panel_model.h"

#include "search_app/search/search_bloc.h"

#include <QStringList>

namespace varnel::search_app {

SearchPanelModel::SearchPanelModel(QObject* parent) : QObject(parent) {}

void SearchPanelModel::setBloc(SearchBloc* bloc)
{
    // The old bloc must stop feeding this model. With a null bloc the sink may remain, but it
    // drops events because `bloc_` is null.
    QObject::disconnect(blocConnection_);
    bloc_ = bloc;
    if (!bloc)
        return;
    blocConnection_ = connect(bloc, &SearchBloc::stateChanged, this, [this] {
        if (bloc_)
            setState(bloc_->state());
    });
    sink_ = [this](const SearchEvent& event) {
        if (bloc_)
            bloc_->add(event);
    };
    // The signal reports later changes only, so the current state is copied once here.
    setState(bloc->state());
}

void SearchPanelModel::setState(const SearchState& state)
{
    // The shown results are those of the run that started last; its inputs are fixed at its start.
    if (state.phase == SearchPhase::running && state_.phase != SearchPhase::running)
        shownRun_ = SearchRunInputs::of(state);
    // Idle shows no results, so there is no run left for replace-all to match.
    if (state.phase == SearchPhase::idle)
        shownRun_.reset();
    state_ = state;
    emit stateChanged();
}

void SearchPanelModel::setReplaceAllAction(std::function<void()> action)
{
    replaceAll_ = std::move(action);
    // `canReplaceAll` depends on the action being set and notifies through `stateChanged`.
    emit stateChanged();
}

void SearchPanelModel::setReplaceFailures(QList<ReplaceSaveFailure> failures)
{
    failures_ = std::move(failures);
    emit replaceFailuresChanged();
}

bool SearchPanelModel::canReplaceAll() const
{
    return search_app::canReplaceAll(state_, bool(replaceAll_), shownRun_);
}

QString SearchPanelModel::regexErrorLine() const
{
    return state_.regexError ? QStringLiteral("정규식 오류: ") + *state_.regexError : QString();
}

QString SearchPanelModel::excludeErrorLine() const
{
    return state_.excludeError ? QStringLiteral("제외 패턴 오류: ") + *state_.excludeError : QString();
}

QString SearchPanelModel::replaceFailureText() const
{
    QStringList lines;
    for (const auto& failure : failures_)
        lines.append(failure.path + QStringLiteral(" — ") + failure.reason);
    return lines.join(u'\n');
}

void SearchPanelModel::submit()
{
    if (state_.canRun())
        send(SearchRequested{});
}

void SearchPanelModel::run()
{
    submit();
}

void SearchPanelModel::toggleReplaceShown()
{
    replaceShown_ = !replaceShown_;
    emit replaceShownChanged();
}

void SearchPanelModel::replaceAll()
{
    // Checked again at the call; the test also covers an unset action, which would throw when
    // invoked.
    if (canReplaceAll())
        replaceAll_();
}

void SearchPanelModel::dismissReplaceFailures()
{
    // The owner's action runs first, while the failures are still listed.
    if (dismiss_)
        dismiss_();
    setReplaceFailures({});
}

void SearchPanelModel::send(const SearchEvent& event)
{
    if (sink_)
        sink_(event);
}

} // namespace varnel::search_app
