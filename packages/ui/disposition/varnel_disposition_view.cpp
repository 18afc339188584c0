/*
 * Turns a close request into the plain values a dialog draws. varnelDispositionView picks one of
 * three paths: the project switch, another batch, or a single file; the first two are built by
 * switchView and batchView, the last in place. The saving flag is then filled in the same way for
 * all three. No state is kept between calls, so equal requests give equal views.
 */
#include "ui/disposition/varnel_disposition_view.h"

#include "ui/shell/varnel_status_bar_style.h"

#include <algorithm>

namespace varnel::ui {

namespace {

using Choice = VarnelDispositionChoice;
using Look = VarnelDispositionButtonLook;

constexpr int kMostVisibleRows = 6;

QString countText(qsizetype count) { return varnelCountText(count); }

VarnelDispositionButton ordinaryButton(Choice choice, const QString& label)
{
    // The destructive look wins over the others. Of the remaining choices only stopAndContinue is
    // primary, so an ordinary save button is never shown as primary here.
    const Look look = isDestructive(choice) ? Look::destructive : choice == Choice::stopAndContinue ? Look::primary : Look::secondary;
    return {choice, label, look, keyOf(choice)};
}

VarnelDispositionButton ordinaryButton(Choice choice) { return ordinaryButton(choice, labelOf(choice)); }

QList<VarnelDispositionRow> rowsOf(const QList<QString>& labels, const QString& suffix = {})
{
    QList<VarnelDispositionRow> rows;
    for (const QString& label : labels)
        rows.append({label + suffix, {}});
    return rows;
}

QList<VarnelDispositionRow> sessionRowsOf(const QList<VarnelRunningSession>& sessions, const QString& prefix = {})
{
    QList<VarnelDispositionRow> rows;
    for (const VarnelRunningSession& session : sessions)
        rows.append({prefix + session.label, {}});
    return rows;
}

VarnelDispositionView switchView(const VarnelBatchDisposition& batch)
{
    VarnelDispositionView view;
    view.switchLayout = true;
    view.title = QStringLiteral("저장하지 않은 변경이 있어요");
    // isProjectSwitch has already required both names on the path from varnelDispositionView, so
    // the empty fallbacks only keep this function defined for other batches.
    const QString project = batch.projectName.value_or(QString());
    // The particle depends on the project being left, not on the target: leaving "상점" for "블로그"
    // gives "블로그로 옮기기 전에 상점을 닫아요."
    view.switchSentence = batch.targetProjectName.value_or(QString()) + QStringLiteral("로 옮기기 전에 ") + project +
                          objectParticleOf(project) + QStringLiteral(" 닫아요.");
    // Added without an emptiness check because a project switch requires unsaved files. Headings
    // stay empty in this layout; the suffix on each row says what the row is instead.
    view.sections.append({VarnelDispositionSectionKind::dirtyFiles, {}, QStringLiteral("varnel.disposition.dirty_list"),
                          rowsOf(batch.dirtyFiles, QStringLiteral(" · 저장 안 됨"))});
    if (!batch.runningSessions.isEmpty()) {
        view.sections.append({VarnelDispositionSectionKind::runningSessions, {},
                              QStringLiteral("varnel.disposition.running_session_list"),
                              sessionRowsOf(batch.runningSessions, QStringLiteral("실행 중 · "))});
        view.switchNote = QStringLiteral("터미널은 닫히고 실행 중인 서버는 멈춰요.");
    }
    // Built by hand rather than through ordinaryButton, since this layout has its own labels and
    // looks: discarding is secondary whatever isDestructive says, and saving everything is the
    // primary action.
    view.buttons = {
            {Choice::cancel, labelOf(Choice::cancel), Look::ghost, keyOf(Choice::cancel)},
            {Choice::discardAllAndContinue, QStringLiteral("저장하지 않고 전환"), Look::secondary, keyOf(Choice::discardAllAndContinue)},
            {Choice::saveAllAndContinue, QStringLiteral("모두 저장하고 전환"), Look::primary, keyOf(Choice::saveAllAndContinue)},
    };
    return view;
}

VarnelDispositionView batchView(const VarnelBatchDisposition& batch)
{
    VarnelDispositionView view;
    const bool failed = !batch.failures.isEmpty();
    // Also true for a batch with nothing in it at all, which then gets the stop question and no
    // sections.
    const bool onlyStops = batch.onlyStopsProcesses();
    // Failures decide first, so after a failed save the user is offered a retry even when other
    // unsaved files remain. The stop question needs both no failures and no unsaved files.
    if (failed) {
        view.title = QStringLiteral("일부 파일을 저장하지 못했습니다");
        view.buttons = {ordinaryButton(Choice::retry), ordinaryButton(Choice::discardFailedAndContinue), ordinaryButton(Choice::cancel)};
    } else if (onlyStops) {
        view.title = questionOf(batch.purpose);
        view.buttons = {ordinaryButton(Choice::stopAndContinue, stopLabelOf(batch.purpose)), ordinaryButton(Choice::cancel)};
    } else {
        view.title = QStringLiteral("닫기 전에 처분이 필요합니다");
        view.buttons = {ordinaryButton(Choice::saveAllAndContinue), ordinaryButton(Choice::discardAllAndContinue),
                        ordinaryButton(Choice::cancel)};
    }
    // The sections are chosen separately from the buttons. One batch can show failures, unsaved
    // files and sessions together, in that order, and an empty list adds no section.
    if (failed) {
        QList<VarnelDispositionRow> rows;
        for (const VarnelDispositionFailure& failure : batch.failures)
            rows.append({failure.path, failure.message});
        view.sections.append({VarnelDispositionSectionKind::failures,
                              QStringLiteral("저장하지 못한 파일 %1개").arg(countText(batch.failures.size())),
                              QStringLiteral("varnel.disposition.failure_list"), rows});
    }
    if (!batch.dirtyFiles.isEmpty())
        view.sections.append({VarnelDispositionSectionKind::dirtyFiles,
                              QStringLiteral("저장되지 않은 파일 %1개").arg(countText(batch.dirtyFiles.size())),
                              QStringLiteral("varnel.disposition.dirty_list"), rowsOf(batch.dirtyFiles)});
    if (!batch.runningSessions.isEmpty()) {
        // When stopping is the only matter, the heading says the processes will all end; otherwise
        // it says they end if the user continues. Two sessions alone give "실행 중 프로세스 2개 — 전부
        // 종료됩니다".
        const QString tail = onlyStops ? QStringLiteral("개 — 전부 종료됩니다") : QStringLiteral("개 — 계속하면 전부 종료됩니다");
        view.sections.append({VarnelDispositionSectionKind::runningSessions,
                              QStringLiteral("실행 중 프로세스 ") + countText(batch.runningSessions.size()) + tail,
                              QStringLiteral("varnel.disposition.running_session_list"), sessionRowsOf(batch.runningSessions)});
    }
    return view;
}

} // namespace

bool isProjectSwitch(const VarnelDispositionRequest& request)
{
    // get_if gives null for a single-file request, and the && chain then stops before reading any
    // batch field. Once a save has failed the answer turns false, which moves the dialog to
    // batchView, where the failures and the retry button are.
    const auto* batch = std::get_if<VarnelBatchDisposition>(&request);
    return batch && batch->purpose == VarnelClosePurpose::switchWorkspace && batch->projectName && batch->targetProjectName &&
           !batch->dirtyFiles.isEmpty() && batch->failures.isEmpty();
}

QString objectParticleOf(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("를");
    // The last code point, not the last UTF-16 unit: a name may end outside the basic plane.
    char32_t last = name.back().unicode();
    // The size check keeps `size() - 2` a valid index. A low surrogate without its partner is left
    // as it is, falls outside the Hangul range below and gets "를".
    if (name.size() >= 2 && QChar::isLowSurrogate(last) && name.at(name.size() - 2).isHighSurrogate())
        last = QChar::surrogateToUcs4(name.at(name.size() - 2), name.back());
    const bool syllable = last >= 0xAC00 && last <= 0xD7A3;
    // Unicode orders precomposed Hangul syllables in runs of 28, one per final consonant, with the
    // form that has none first. "가" (U+AC00) leaves remainder 0 and takes "를"; "각" (U+AC01) leaves
    // 1 and takes "을". Latin letters and digits take "를".
    return syllable && (last - 0xAC00) % 28 != 0 ? QStringLiteral("을") : QStringLiteral("를");
}

// The clamp comes before the cast, so even a huge count fits an int. A count of 0 gives 1, 4 gives
// 4 and 9 gives 6.
int visibleRowsOf(qsizetype count) { return int(std::min<qsizetype>(std::max<qsizetype>(count, 1), kMostVisibleRows)); }

VarnelDispositionView varnelDispositionView(const VarnelDispositionRequest& request)
{
    VarnelDispositionView view;
    // This test must come before the general batch test, which would match a project switch too.
    if (isProjectSwitch(request)) {
        view = switchView(std::get<VarnelBatchDisposition>(request));
    } else if (const auto* batch = std::get_if<VarnelBatchDisposition>(&request)) {
        view = batchView(*batch);
    } else {
        const auto& single = std::get<VarnelSingleDisposition>(request);
        view.title = QStringLiteral("저장되지 않은 편집");
        view.message = single.path + QStringLiteral(" 의 편집이 저장되지 않았습니다.");
        view.buttons = {ordinaryButton(Choice::save), ordinaryButton(Choice::discard), ordinaryButton(Choice::cancel)};
    }
    // Set after the branches because the batch ones replace the whole view; a flag set earlier
    // would be lost.
    view.saving = phaseOf(request) == VarnelDispositionPhase::saving;
    return view;
}

} // namespace varnel::ui
