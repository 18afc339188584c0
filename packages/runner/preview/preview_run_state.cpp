/*
 * Turns a preview run's state into text: label and message give what the user reads, and toString
 * and PrintTo give a form for diagnostics. All of them branch on the variant's current
 * alternative, and their last branch takes whatever the earlier ones left over, so a new
 * alternative needs its own branch in each chain.
 */
#include "runner/preview/preview_run_state.h"

#include "runner/output/flutter_debug_service_parser.h"

namespace varnel::runner {

QString PreviewShowing::toString() const
{
    return QStringLiteral("PreviewShowing(") + url.toString() + QStringLiteral(", vmService: ")
        + (vmServiceUri ? FlutterDebugServiceParser::mask(*vmServiceUri) : QStringLiteral("null")) + u')';
}

QString label(const PreviewRunState& state)
{
    // The case numbers are positions in the PreviewRunState variant, so reordering its types would
    // change the labels without a compile error. PreviewFailed, at index 4, is handled by the
    // default.
    switch (state.index()) {
    case 0:
        return QStringLiteral("주소 없음");
    case 1:
        return QStringLiteral("주소 대기");
    case 2:
        return QStringLiteral("표시 중");
    case 3:
        return QStringLiteral("러너 종료");
    default:
        return QStringLiteral("실행 실패");
    }
}

QString message(const PreviewRunState& state)
{
    if (std::holds_alternative<PreviewIdle>(state))
        return QStringLiteral("미리보기할 앱을 고르고 실행해 주세요");
    if (std::holds_alternative<PreviewWaiting>(state))
        return QStringLiteral("러너가 앱 주소를 알려 주면 바로 보여 드려요");
    if (const auto* showing = std::get_if<PreviewShowing>(&state))
        return showing->url.toString();
    if (const auto* ended = std::get_if<PreviewEnded>(&state)) {
        // Only the presence of an exit code matters here: 0 and 1 give the same sentence, and the
        // other one is for an end without a known code.
        return ended->exit ? QStringLiteral("마지막 출력은 실행 탭에 남아 있어요. 고친 뒤 다시 실행해 주세요.")
                           : QStringLiteral("러너가 끝나 주소가 없어요. 다시 실행할 수 있어요.");
    }
    // std::get throws std::bad_variant_access for any type but PreviewFailed, so the checks above
    // must cover all the others.
    return QStringLiteral("미리보기를 실행할 수 없어요: ") + std::get<PreviewFailed>(state).reason;
}

QString toString(const PreviewRunState& state)
{
    if (const auto* showing = std::get_if<PreviewShowing>(&state))
        return showing->toString();
    if (const auto* ended = std::get_if<PreviewEnded>(&state))
        return QStringLiteral("PreviewEnded(") + (ended->exit ? QString::number(*ended->exit) : QStringLiteral("null")) + u')';
    if (const auto* failed = std::get_if<PreviewFailed>(&state))
        return QStringLiteral("PreviewFailed(") + failed->reason + u')';
    return std::holds_alternative<PreviewIdle>(state) ? QStringLiteral("PreviewIdle()") : QStringLiteral("PreviewWaiting()");
}

void PrintTo(const PreviewRunState& state, std::ostream* out)
{
    *out << toString(state).toStdString();
}

} // namespace varnel::runner
