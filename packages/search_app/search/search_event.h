#pragma once
// What the search panel and the explorer's content-find field tell the search: text and option
// changes, which never start or stop a run, and the requests to run, stop and clear.

#include <QString>
#include <variant>

namespace varnel::search_app {

struct SearchQueryChanged {
    QString query;
};
struct SearchRegexToggled {};
struct SearchCaseToggled {};
struct SearchWholeWordToggled {};
struct SearchPreserveCaseToggled {};
struct SearchExcludesChanged {
    QString excludes;
};
struct SearchRequested {};
struct SearchStopped {};
struct SearchCleared {};

using SearchEvent = std::variant<SearchQueryChanged, SearchRegexToggled, SearchCaseToggled, SearchWholeWordToggled,
                                 SearchPreserveCaseToggled, SearchExcludesChanged, SearchRequested, SearchStopped,
                                 SearchCleared>;

} // namespace varnel::search_app
