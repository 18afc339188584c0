/*
 * Pins the Korean texts that the preview shows for reload events and run states. Both tests walk a
 * table from value to expected text, so a changed wording or a changed choice between wordings
 * shows up here. The second also checks the text form of a showing state, which hides part of the
 * debug service address.
 */
#include "runner/preview/preview_reload_label.h"
#include "runner/preview/preview_run_state.h"

#include <gtest/gtest.h>

using namespace varnel::runner;
using namespace std::chrono_literals;

TEST(PreviewReloadLabel, WritesEachEventAsTheTabShowsIt)
{
    constexpr auto reload = FlutterReloadKind::reload;
    constexpr auto restart = FlutterReloadKind::restart;
    // Durations appear in seconds with one decimal: 231 ms reads 0.2 and 1204 ms reads 1.2. Below
    // 100 ms that would say little, so 99 ms becomes "under 0.1 seconds" and 100 ms is the first
    // to get a figure. A failure without a place drops the separator too.
    const std::pair<FlutterReloadEvent, QString> cases[] = {
        {FlutterReloadStarted{reload}, QStringLiteral("반영 중…")},
        {FlutterReloadStarted{restart}, QStringLiteral("다시 시작 중…")},
        {FlutterReloadSucceeded{reload, 99ms}, QStringLiteral("반영됨 · 0.1초 미만")},
        {FlutterReloadSucceeded{reload, 100ms}, QStringLiteral("반영됨 · 0.1초")},
        {FlutterReloadSucceeded{reload, 231ms}, QStringLiteral("반영됨 · 0.2초")},
        {FlutterReloadSucceeded{restart, 1204ms}, QStringLiteral("다시 시작됨 · 1.2초")},
        {FlutterReloadFailed{reload, QStringLiteral("lib/a.dart:3")}, QStringLiteral("반영 실패 · lib/a.dart:3")},
        {FlutterReloadFailed{reload, std::nullopt}, QStringLiteral("반영 실패")},
        {FlutterReloadFailed{restart, std::nullopt}, QStringLiteral("다시 시작 실패")},
        {FlutterReloadNoClient{restart}, QStringLiteral("반영할 화면이 연결되지 않음")},
    };
    for (const auto& [event, text] : cases)
        EXPECT_EQ(PreviewReloadLabel::previewLabel(event), text) << toString(event).toStdString();
}

TEST(PreviewRunState, GivesEachStateItsLabelAndMessage)
{
    const PreviewShowing showing{QUrl(QStringLiteral("http://127.0.0.1:8123")), QUrl(QStringLiteral("ws://127.0.0.1:4567/AbCd=/ws")), 0,
                                 std::nullopt, true};
    // An ended run keeps its label whether or not it has an exit code, but code 1 changes the
    // message to point at the last output.
    const std::tuple<PreviewRunState, QString, QString> cases[] = {
        {PreviewIdle{}, QStringLiteral("주소 없음"), QStringLiteral("미리보기할 앱을 고르고 실행해 주세요")},
        {PreviewWaiting{}, QStringLiteral("주소 대기"), QStringLiteral("러너가 앱 주소를 알려 주면 바로 보여 드려요")},
        {showing, QStringLiteral("표시 중"), QStringLiteral("http://127.0.0.1:8123")},
        {PreviewEnded{}, QStringLiteral("러너 종료"), QStringLiteral("러너가 끝나 주소가 없어요. 다시 실행할 수 있어요.")},
        {PreviewEnded{1}, QStringLiteral("러너 종료"), QStringLiteral("마지막 출력은 실행 탭에 남아 있어요. 고친 뒤 다시 실행해 주세요.")},
        {PreviewFailed{QStringLiteral("포트 없음")}, QStringLiteral("실행 실패"), QStringLiteral("미리보기를 실행할 수 없어요: 포트 없음")},
    };
    for (const auto& [state, label, message] : cases) {
        // The full names are needed because the loop's own label and message hide the functions.
        EXPECT_EQ(varnel::runner::label(state), label);
        EXPECT_EQ(varnel::runner::message(state), message);
    }
    // The path part before "/ws" is the service's access token, so it is masked wherever the state
    // is printed.
    EXPECT_EQ(showing.toString(), QStringLiteral("PreviewShowing(http://127.0.0.1:8123, vmService: ws://127.0.0.1:4567/***/ws)"));
    PreviewShowing jaspr = showing;
    jaspr.vmServiceUri.reset();
    EXPECT_EQ(jaspr.toString(), QStringLiteral("PreviewShowing(http://127.0.0.1:8123, vmService: null)"));
}
