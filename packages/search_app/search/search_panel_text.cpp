/*
 * Works out the panel's texts and conditions as free functions of the state or a hit, with nothing
 * stored between calls.
 */
#include "search_app/search/search_panel_text.h"

#include <QStringList>
#include <algorithm>

namespace varnel::search_app {

std::optional<QString> searchSummary(const SearchState& state)
{
    if (state.phase == SearchPhase::idle)
        return std::nullopt;
    // The match count is shown even at zero, while the other counts appear only when positive;
    // during a run, whose counts start at zero, that leaves "5건" alone.
    QStringList parts{QString::number(state.matchCount) + QStringLiteral("건")};
    if (state.fileCount >= 1)
        parts.append(QString::number(state.fileCount) + QStringLiteral("개 파일"));
    if (state.skippedBinaryCount > 0)
        parts.append(QString::number(state.skippedBinaryCount) + QStringLiteral("개 건너뜀"));
    if (state.excludedFileCount > 0)
        parts.append(QString::number(state.excludedFileCount) + QStringLiteral("개 파일 제외"));
    if (state.phase == SearchPhase::stopped)
        parts.append(QStringLiteral("중지됨"));
    return parts.join(QStringLiteral(" · "));
}

QString toggleAccessibilityLabel(const QString& label, bool on)
{
    return label + (on ? QStringLiteral(" 켜짐") : QStringLiteral(" 꺼짐"));
}

SearchRunInputs SearchRunInputs::of(const SearchState& state)
{
    return {state.query, state.isRegex, state.matchCase, state.wholeWord, state.preserveCase, state.excludes};
}

bool canReplaceAll(const SearchState& state, bool hasReplaceAllAction, const std::optional<SearchRunInputs>& shownRun)
{
    // `shownRun` is tested before it is dereferenced.
    return hasReplaceAllAction && state.phase != SearchPhase::running && state.matchCount > 0 && shownRun
        && *shownRun == SearchRunInputs::of(state);
}

SearchHitPreview searchHitPreview(const workspace::SearchHit& hit)
{
    const QString& line = hit.lineText;
    qsizetype removed = 0;
    while (removed < line.size() && line.at(removed).isSpace())
        ++removed;
    const QString trimmed = line.mid(removed);
    const qsizetype size = trimmed.size();
    // `column` is 1-based and counts the stripped white space. For "    foo(bar)" with column 9
    // and length 3, `removed` is 4, so start is 4 and end is 7: "foo(", "bar", ")". The clamps
    // keep both cuts inside the line.
    const qsizetype start = std::clamp<qsizetype>(hit.column - 1 - removed, 0, size);
    const qsizetype end = std::clamp<qsizetype>(start + hit.length, start, size);
    return {trimmed.left(start), trimmed.mid(start, end - start), trimmed.mid(end)};
}

} // namespace varnel::search_app
