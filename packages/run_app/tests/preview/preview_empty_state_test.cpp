/*
 * Checks what the preview shows when there is no page, and the badge that reports the last reload.
 * `previewEmptyState` turns the run state, the target kind and the available callbacks into texts
 * and buttons, or nullopt when the page itself should show. `previewReloadFailureState` and
 * `previewReflectStatus` do the same for reload results. All are plain functions, so the tests
 * compare their results directly with tables of expected texts.
 */
#include "run_app/preview/preview_empty_state.h"

#include "runner/preview/preview_reload_label.h"

#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using namespace varnel::runner;

// Keeps the order of the buttons, so comparing the lists also checks how they are arranged.
QStringList labels(const PreviewEmptyStateContent& content)
{
    QStringList list;
    for (const PreviewEmptyButton& button : content.actions)
        list.append(button.label);
    return list;
}

TEST(PreviewEmptyState, EachRunStateHasItsTitleDescriptionAndButtons)
{
    // These flags only say which callbacks exist. A button such as output or stop is left out when
    // its flag is false.
    const PreviewEmptyCallbacks all{.run = true, .output = true, .stop = true};
    struct Case {
        const char* name;
        PreviewRunState state;
        std::optional<RunTargetKind> target;
        PreviewEmptyCallbacks callbacks;
        QString title;
        QString description;
        QStringList buttons;
    };
    // In the waiting case with only `run` available the list is empty, because waiting offers
    // output and stop but never a second run. The target kind changes only which command the
    // waiting text names.
    const Case cases[] = {
        {"idle", PreviewIdle{}, RunTargetKind::flutterApp, all, "앱이 아직 뜨지 않았어요", "미리보기할 앱을 고르고 실행해 주세요", {"미리보기 실행"}},
        {"waiting flutter", PreviewWaiting{}, RunTargetKind::flutterApp, all, "앱이 뜨는 중이에요",
         "flutter run 이 주소를 알려 주면 바로 보여 드려요", {"출력 보기", "■ 중지"}},
        {"waiting jaspr", PreviewWaiting{}, RunTargetKind::jasprWeb, all, "앱이 뜨는 중이에요",
         "jaspr serve 가 주소를 알려 주면 바로 보여 드려요", {"출력 보기", "■ 중지"}},
        {"waiting without callbacks", PreviewWaiting{}, RunTargetKind::flutterApp, {.run = true}, "앱이 뜨는 중이에요",
         "flutter run 이 주소를 알려 주면 바로 보여 드려요", {}},
        {"failed", PreviewFailed{.reason = QStringLiteral("기기 없음")}, RunTargetKind::flutterApp, all, "미리보기를 실행하지 못했어요",
         "미리보기를 실행할 수 없어요: 기기 없음", {"출력 보기", "다시 실행"}},
        {"ended with exit", PreviewEnded{.exit = 1}, RunTargetKind::flutterApp, all, "러너가 종료됐어요 (종료 코드 1)",
         "마지막 출력은 실행 탭에 남아 있어요. 고친 뒤 다시 실행해 주세요.", {"출력 보기", "다시 실행"}},
        {"ended without exit", PreviewEnded{}, RunTargetKind::flutterApp, {.run = true}, "러너가 종료됐어요",
         "러너가 끝나 주소가 없어요. 다시 실행할 수 있어요.", {"다시 실행"}},
    };
    for (const Case& c : cases) {
        // The first argument is false because previewable targets exist; the next test covers
        // true.
        const std::optional<PreviewEmptyStateContent> content = previewEmptyState(false, c.target, c.state, c.callbacks);
        ASSERT_TRUE(content) << c.name;
        EXPECT_EQ(content->title, c.title) << c.name;
        EXPECT_EQ(content->description, c.description) << c.name;
        EXPECT_EQ(labels(*content), c.buttons) << c.name;
        for (const PreviewEmptyButton& button : content->actions) {
            EXPECT_FALSE(button.primary) << c.name;
            // Stop is quiet wherever it appears. Run is quiet only after the runner ended, so the
            // same run-again label is quiet for an ended run and not for a failed one.
            EXPECT_EQ(button.quiet, button.action == PreviewEmptyAction::stop
                                        || (button.action == PreviewEmptyAction::run && std::holds_alternative<PreviewEnded>(c.state)))
                << c.name << " " << button.label.toStdString();
        }
    }
    // A showing state has a page to display, so there is no empty state even with all callbacks
    // given.
    EXPECT_EQ(previewEmptyState(false, RunTargetKind::flutterApp, PreviewShowing{}, all), std::nullopt);

    // With no callbacks, idle still keeps its run button and disables it, where waiting drops its
    // buttons instead. Reading `actions[0]` relies on that.
    const auto idle = previewEmptyState(false, std::nullopt, PreviewIdle{}, {});
    EXPECT_EQ(idle->icon, QStringLiteral("search"));
    EXPECT_TRUE(idle->prominent);
    EXPECT_FALSE(idle->actions[0].enabled) << "the run button shows disabled without its callback";
    const auto waiting = previewEmptyState(false, std::nullopt, PreviewWaiting{}, all);
    // Waiting shows the loading look in place of an icon, so the icon name has to be empty.
    EXPECT_TRUE(waiting->loading && waiting->roomier && waiting->icon.isEmpty());
    const auto failed = previewEmptyState(false, std::nullopt, PreviewFailed{}, all);
    EXPECT_TRUE(failed->error);
    EXPECT_EQ(failed->icon, QStringLiteral("circle-alert"));
    const auto ended = previewEmptyState(false, std::nullopt, PreviewEnded{}, all);
    EXPECT_EQ(ended->illustration, QStringLiteral("assets/preview-ended.svg"));
    EXPECT_TRUE(ended->roomier);
}

TEST(PreviewEmptyState, NoPreviewableTargetShowsTheNoAppStateForEveryRunState)
{
    const PreviewRunState states[] = {PreviewIdle{}, PreviewWaiting{}, PreviewShowing{}, PreviewEnded{.exit = 2}, PreviewFailed{}};
    for (const PreviewRunState& state : states) {
        // True for the first argument outranks the run state, so even a showing state gives this
        // content. There are no buttons either, although all callbacks are available.
        const auto content = previewEmptyState(true, std::nullopt, state, {.run = true, .output = true, .stop = true});
        ASSERT_TRUE(content) << toString(state).toStdString();
        EXPECT_EQ(content->icon, QStringLiteral("search-x"));
        EXPECT_EQ(content->title, QStringLiteral("미리보기할 앱이 없어요"));
        EXPECT_EQ(content->description, QStringLiteral("pubspec.yaml 에서 Flutter · Jaspr 앱을 찾지 못했어요."));
        EXPECT_TRUE(content->actions.isEmpty());
    }
}

TEST(PreviewEmptyState, ReloadFailureNamesTheEventAndTheHintForHowSavesReachThePage)
{
    const FlutterReloadEvent failed = FlutterReloadFailed{.message = QStringLiteral("lib/main.dart:3")};
    const QString label = PreviewReloadLabel::previewLabel(failed);
    // The two flags say whether saving reloads the app and whether the output can be opened. The
    // first picks the hint, the second decides if there is a button.
    const auto saves = previewReloadFailureState(failed, true, true);
    EXPECT_EQ(saves.title, QStringLiteral("변경 사항을 반영하지 못했어요"));
    // The event's label comes first and the hint follows on its own line. The label is taken from
    // `PreviewReloadLabel`, so this test does not fix its wording.
    EXPECT_EQ(saves.description,
              label + QStringLiteral("\n오류를 고쳐 저장하면 다시 반영해요. 그래도 안 되면 아래 실행 탭에서 R(다시 시작)을 누르세요."));
    ASSERT_EQ(saves.actions.size(), 1);
    EXPECT_TRUE(saves.actions[0].primary);
    EXPECT_EQ(saves.actions[0].label, QStringLiteral("출력 보기"));
    const auto manual = previewReloadFailureState(failed, false, false);
    EXPECT_EQ(manual.description, label + QStringLiteral("\n오류를 고친 뒤 아래 실행 탭에서 r(반영)을, 그래도 안 되면 R(다시 시작)을 누르세요."));
    EXPECT_TRUE(manual.actions.isEmpty());
    EXPECT_TRUE(manual.error);
}

TEST(PreviewEmptyState, TheReflectBadgeTakesTheTokenAndTooltipOfTheReloadEvent)
{
    const QString savesHint = QStringLiteral("오류를 고쳐 저장하면 다시 반영해요. 그래도 안 되면 아래 실행 탭에서 R(다시 시작)을 누르세요.");
    const QString manualHint = QStringLiteral("오류를 고친 뒤 아래 실행 탭에서 r(반영)을, 그래도 안 되면 R(다시 시작)을 누르세요.");
    const QString noClient = QStringLiteral("프리뷰 화면이 러너에 붙어 있지 않습니다. 「새로고침」으로 화면을 다시 읽거나 실행 탭에서 R 을 누르세요.");
    struct Case {
        FlutterReloadEvent event;
        bool watchesSaves;
        QString token;
        QString tooltip;
    };
    // Only a failure's tooltip depends on `watchesSaves`. A started or successful reload needs no
    // advice and has an empty tooltip, and a missing client has its own text.
    const Case cases[] = {
        {FlutterReloadStarted{}, true, "on-surface-variant", ""},
        {FlutterReloadSucceeded{.elapsed = std::chrono::milliseconds(1200)}, true, "success", ""},
        {FlutterReloadFailed{}, true, "error", savesHint},
        {FlutterReloadFailed{}, false, "error", manualHint},
        {FlutterReloadNoClient{}, false, "warning", noClient},
    };
    for (const Case& c : cases) {
        // The reload event and the save flag both travel inside the showing state, which is all
        // the badge is worked out from.
        const PreviewShowing showing{.url = QUrl(QStringLiteral("http://127.0.0.1:8123/")), .lastReload = c.event, .watchesSaves = c.watchesSaves};
        const std::optional<PreviewReflectBadge> badge = previewReflectStatus(showing);
        ASSERT_TRUE(badge) << toString(c.event).toStdString();
        EXPECT_EQ(badge->label, PreviewReloadLabel::previewLabel(c.event));
        EXPECT_EQ(badge->token, c.token) << toString(c.event).toStdString();
        EXPECT_EQ(badge->tooltip, c.tooltip) << toString(c.event).toStdString();
    }
    EXPECT_EQ(previewReflectStatus(PreviewShowing{}), std::nullopt) << "no badge before the first reload";
    // A waiting state carries no reload event, so it has no badge either.
    EXPECT_EQ(previewReflectStatus(PreviewWaiting{}), std::nullopt);
}

} // namespace
} // namespace varnel::run_app
