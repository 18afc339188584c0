/*
 * Turns the run state and the reload events into plain texts, icons, buttons and colour tokens,
 * and holds them for QML. The free functions keep no state: previewEmptyState() picks the content
 * that stands in for the page, and the reload functions word the outcome of a hot reload. The two
 * Look classes each store one such value, tell QML when it really changes, and turn it into what
 * QML can read. The failed-reload content and the failed-reload badge share reloadHint(), so both
 * give the same advice.
 */
#include "run_app/preview/preview_empty_state.h"

#include "runner/preview/preview_reload_label.h"
#include "vexa_core/component/contracts/loading/core_loading_style.h"
#include "vexa_kit/progress/loading_look.h"
#include "vexa_kit/theme/theme.h"

#include <QVariantMap>

namespace varnel::run_app {

namespace {

const QString kSavesHint = QStringLiteral("오류를 고쳐 저장하면 다시 반영해요. 그래도 안 되면 아래 실행 탭에서 R(다시 시작)을 누르세요.");
const QString kManualHint = QStringLiteral("오류를 고친 뒤 아래 실행 탭에서 r(반영)을, 그래도 안 되면 R(다시 시작)을 누르세요.");

// With saves watched the user is told to fix and save; otherwise to press r in the run tab. Both
// texts fall back on R, the restart.
QString reloadHint(bool watchesSaves)
{
    return watchesSaves ? kSavesHint : kManualHint;
}

} // namespace

// The order of the tests matters: missing targets first, then a showing page, which needs no
// content, and then the four states without a page. The run button is built once up front because
// three of those four use it.
std::optional<PreviewEmptyStateContent> previewEmptyState(bool noTargets, std::optional<runner::RunTargetKind> target,
                                                          const runner::PreviewRunState& state, const PreviewEmptyCallbacks& callbacks)
{
    if (noTargets)
        return PreviewEmptyStateContent{.icon = QStringLiteral("search-x"),
                                        .title = QStringLiteral("미리보기할 앱이 없어요"),
                                        .description = QStringLiteral("pubspec.yaml 에서 Flutter · Jaspr 앱을 찾지 못했어요.")};
    if (std::holds_alternative<runner::PreviewShowing>(state))
        return std::nullopt;

    const bool idle = std::holds_alternative<runner::PreviewIdle>(state);
    const bool ended = std::holds_alternative<runner::PreviewEnded>(state);
    // Only the idle state words this as a first run; the others say "run again". It is quiet only
    // after a run that ended, and without its callback it stays visible but disabled.
    const PreviewEmptyButton run{.action = PreviewEmptyAction::run,
                                 .label = idle ? QStringLiteral("미리보기 실행") : QStringLiteral("다시 실행"),
                                 .key = QStringLiteral("varnel.preview.run"),
                                 .quiet = ended,
                                 .enabled = callbacks.run};
    // Unlike run, the output and stop buttons are left out altogether when their callback is
    // missing. The list goes before the run button, so a failed state with output shows output
    // first, then run.
    QList<PreviewEmptyButton> outputAnd;
    if (callbacks.output)
        outputAnd.append({.action = PreviewEmptyAction::output, .label = QStringLiteral("출력 보기"), .key = QStringLiteral("varnel.preview.show_output")});

    PreviewEmptyStateContent content;
    if (idle) {
        content = {.icon = QStringLiteral("search"),
                   .prominent = true,
                   .title = QStringLiteral("앱이 아직 뜨지 않았어요"),
                   .description = QStringLiteral("미리보기할 앱을 고르고 실행해 주세요"),
                   .actions = {run}};
    } else if (std::holds_alternative<runner::PreviewWaiting>(state)) {
        // Stop is offered only while waiting, after the output button if there is one. No run
        // button appears here, since a run is already under way.
        if (callbacks.stop)
            outputAnd.append({.action = PreviewEmptyAction::stop, .label = QStringLiteral("■ 중지"), .key = QStringLiteral("varnel.preview.stop"), .quiet = true});
        // An absent target compares unequal to jasprWeb, so it gets the "flutter run" text.
        content = {.loading = true,
                   .roomier = true,
                   .title = QStringLiteral("앱이 뜨는 중이에요"),
                   .description = target == runner::RunTargetKind::jasprWeb ? QStringLiteral("jaspr serve 가 주소를 알려 주면 바로 보여 드려요")
                                                                            : QStringLiteral("flutter run 이 주소를 알려 주면 바로 보여 드려요"),
                   .actions = outputAnd};
    } else if (const auto* failed = std::get_if<runner::PreviewFailed>(&state)) {
        Q_UNUSED(failed);
        content = {.icon = QStringLiteral("circle-alert"),
                   .error = true,
                   .title = QStringLiteral("미리보기를 실행하지 못했어요"),
                   .description = runner::message(state),
                   .actions = outputAnd + QList<PreviewEmptyButton>{run}};
    } else {
        // This branch takes PreviewEnded as the only alternative left. A new alternative in the
        // variant needs its own branch above, or std::get throws here.
        const auto& end = std::get<runner::PreviewEnded>(state);
        // The exit code is optional: code 1 gives the title with "종료 코드 1", and an absent code
        // gives the title without the brackets.
        content = {.roomier = true,
                   .illustration = QStringLiteral("assets/preview-ended.svg"),
                   .title = end.exit ? QStringLiteral("러너가 종료됐어요 (종료 코드 %1)").arg(*end.exit) : QStringLiteral("러너가 종료됐어요"),
                   .description = runner::message(state),
                   .actions = outputAnd + QList<PreviewEmptyButton>{run}};
    }
    return content;
}

// Unlike previewEmptyState(), this marks its button as primary, and it offers no run button. The
// description has two lines: the label of the event, then the hint on how to retry.
PreviewEmptyStateContent previewReloadFailureState(const runner::FlutterReloadEvent& event, bool watchesSaves, bool hasOutput)
{
    PreviewEmptyStateContent content{.icon = QStringLiteral("circle-alert"),
                                     .error = true,
                                     .title = QStringLiteral("변경 사항을 반영하지 못했어요"),
                                     .description = runner::PreviewReloadLabel::previewLabel(event) + u'\n' + reloadHint(watchesSaves)};
    if (hasOutput)
        content.actions.append({.action = PreviewEmptyAction::output,
                                .label = QStringLiteral("출력 보기"),
                                .key = QStringLiteral("varnel.preview.show_output"),
                                .primary = true});
    return content;
}

// A page that shows but has not reloaded yet has no lastReload and so gets no badge.
std::optional<PreviewReflectBadge> previewReflectStatus(const runner::PreviewRunState& state)
{
    const auto* showing = std::get_if<runner::PreviewShowing>(&state);
    if (!showing || !showing->lastReload)
        return std::nullopt;
    return previewReloadStatus(*showing->lastReload, showing->watchesSaves);
}

// The label comes from the event in every case; the branches choose the colour token and, where
// the user has to act, a tooltip. Started and succeeded leave the tooltip empty.
PreviewReflectBadge previewReloadStatus(const runner::FlutterReloadEvent& event, bool watchesSaves)
{
    PreviewReflectBadge badge{.label = runner::PreviewReloadLabel::previewLabel(event)};
    if (std::holds_alternative<runner::FlutterReloadStarted>(event)) {
        badge.token = QStringLiteral("on-surface-variant");
    } else if (std::holds_alternative<runner::FlutterReloadSucceeded>(event)) {
        badge.token = QStringLiteral("success");
    } else if (std::holds_alternative<runner::FlutterReloadFailed>(event)) {
        badge.token = QStringLiteral("error");
        badge.tooltip = reloadHint(watchesSaves);
    } else {
        // Every event kind not named above lands here, so a newly added kind would carry this
        // warning until it gets its own branch.
        badge.token = QStringLiteral("warning");
        badge.tooltip = QStringLiteral("프리뷰 화면이 러너에 붙어 있지 않습니다. 「새로고침」으로 화면을 다시 읽거나 실행 탭에서 R 을 누르세요.");
    }
    return badge;
}

// Equal content is dropped without a signal, so the owner may set it on each update without QML
// reading all the properties again. One signal serves every content property, as they change
// together.
void PreviewEmptyStateLook::setContent(std::optional<PreviewEmptyStateContent> content)
{
    if (content_ == content)
        return;
    content_ = std::move(content);
    emit contentChanged();
}

// Builds a new list on each read; no content gives an empty one. QML finds the values by these key
// strings, so renaming one here means changing the QML that reads it.
QVariantList PreviewEmptyStateLook::actions() const
{
    QVariantList list;
    if (!content_)
        return list;
    for (const PreviewEmptyButton& button : content_->actions)
        list.append(QVariantMap{{QStringLiteral("action"), enumName(button.action)},
                                {QStringLiteral("label"), button.label},
                                {QStringLiteral("key"), button.key},
                                {QStringLiteral("quiet"), button.quiet},
                                {QStringLiteral("primary"), button.primary},
                                {QStringLiteral("enabled"), button.enabled}});
    return list;
}

// An object that is null or of another type is left alone, because qobject_cast then gives null.
void PreviewEmptyStateLook::styleSpinner(QObject* loadingStyle) const
{
    auto* style = qobject_cast<vexa_kit::LoadingStyle*>(loadingStyle);
    if (!style)
        return;
    vexa_core::CoreLoadingStyle spinner;
    // QColor::rgba() packs the colour as alpha, red, green, blue, so the spinner's 0xFF4395F5
    // arrives here unchanged.
    spinner.color = vexa_core::CoreColor(spinnerColor().rgba());
    spinner.size = 32;
    spinner.strokeWidth = 3;
    style->setStyle(spinner);
}

// Gives an invalid QColor without an item or a badge. The theme is looked up at the item on each
// call, so the same token can give different colours in different places.
QColor PreviewReflectBadgeLook::colorIn(QQuickItem* item) const
{
    if (!item || !badge_)
        return {};
    const vexa_core::ResolvedColorScheme& scheme = vexa_kit::Theme::of(item).colorScheme();
    // The token strings must match those set in previewReloadStatus(); "on-surface-variant" and
    // any unknown token fall through to the last colour.
    const vexa_core::CoreColor& color = badge_->token == QLatin1String("success") ? scheme.success()
        : badge_->token == QLatin1String("error")                                 ? scheme.error()
        : badge_->token == QLatin1String("warning")                               ? scheme.warning()
                                                                                  : scheme.onSurfaceVariant();
    // fromRgba keeps the alpha byte of the value, which fromRgb would replace with full opacity.
    return QColor::fromRgba(color.value());
}

// As with the empty state, an equal badge sends no signal.
void PreviewReflectBadgeLook::setBadge(std::optional<PreviewReflectBadge> badge)
{
    if (badge_ == badge)
        return;
    badge_ = std::move(badge);
    emit badgeChanged();
}

} // namespace varnel::run_app
