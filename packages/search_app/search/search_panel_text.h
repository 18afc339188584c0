#pragma once
// What the search panel shows that is worked out rather than painted: the run summary, the toggles'
// accessibility labels, whether replace-all may start, and a hit's preview split around its match.

#include "search_app/search/search_state.h"
#include "workspace/search/search_hit.h"

#include <QString>
#include <optional>

namespace varnel::search_app {

// "3건 · 2개 파일 · 1개 파일 제외"; none while idle.
std::optional<QString> searchSummary(const SearchState& state);

// The label followed by " 켜짐" or " 꺼짐".
QString toggleAccessibilityLabel(const QString& label, bool on);

// What a run searched for. Replace-all rewrites the files of the shown run with the current pattern,
// so it must not start once the pattern or the file filter differs from that run's.
struct SearchRunInputs {
    QString query;
    bool isRegex = false;
    bool matchCase = false;
    bool wholeWord = false;
    bool preserveCase = false;
    QString excludes;

    static SearchRunInputs of(const SearchState& state);
    bool operator==(const SearchRunInputs&) const = default;
};

// A replace-all action exists, no run is streaming, the shown run matched something, and the inputs
// still equal those of that run.
bool canReplaceAll(const SearchState& state, bool hasReplaceAllAction, const std::optional<SearchRunInputs>& shownRun);

// The line without its leading white space, cut around the match.
struct SearchHitPreview {
    QString before;
    QString match;
    QString after;
    bool operator==(const SearchHitPreview&) const = default;
};
SearchHitPreview searchHitPreview(const workspace::SearchHit& hit);

} // namespace varnel::search_app
