/*
 * Builds the preview tab's text for a reload event: the kind of the event picks the reload or
 * restart wording, and its type picks the sentence. Successes get a duration in tenths of a
 * second, and failures get their message when there is one.
 */
#include "runner/preview/preview_reload_label.h"

namespace varnel::runner {

namespace {

QString durationText(std::chrono::milliseconds elapsed)
{
    if (elapsed.count() < 100)
        return QStringLiteral("0.1초 미만");
    // Tenths of a second, rounded half up, in whole numbers so no binary fraction decides a tie.
    const qint64 tenths = (elapsed.count() + 50) / 100;
    // 1249 ms gives 1299 / 100 = 12 and shows as 1.2, while 1250 ms gives 13 and shows as 1.3.
    return QStringLiteral("%1.%2초").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

QString PreviewReloadLabel::previewLabel(const FlutterReloadEvent& event)
{
    const bool restart = kindOf(event) == FlutterReloadKind::restart;
    if (std::holds_alternative<FlutterReloadStarted>(event))
        return restart ? QStringLiteral("다시 시작 중…") : QStringLiteral("반영 중…");
    if (const auto* succeeded = std::get_if<FlutterReloadSucceeded>(&event))
        return (restart ? QStringLiteral("다시 시작됨 · ") : QStringLiteral("반영됨 · ")) + durationText(succeeded->elapsed);
    if (const auto* failed = std::get_if<FlutterReloadFailed>(&event)) {
        const QString head = restart ? QStringLiteral("다시 시작 실패") : QStringLiteral("반영 실패");
        return failed->message ? head + QStringLiteral(" · ") + *failed->message : head;
    }
    // Reached by an event that is neither started, succeeded nor failed; its kind makes no
    // difference to the text.
    return QStringLiteral("반영할 화면이 연결되지 않음");
}

} // namespace varnel::runner
