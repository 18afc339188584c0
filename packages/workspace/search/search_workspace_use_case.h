#pragma once
// The search panel's entry point: options default to off and excludes to none.

#include "workspace/search/workspace_search.h"

namespace varnel::workspace {

class SearchWorkspaceUseCase {
public:
    explicit SearchWorkspaceUseCase(std::shared_ptr<WorkspaceSearch> search) : search_(std::move(search)) {}

    std::shared_ptr<SearchHitStream> call(const QString& query, bool isRegex = false, bool matchCase = false,
                                          bool wholeWord = false, const QList<QString>& excludes = {}) const
    {
        return search_->search(query, isRegex, matchCase, wholeWord, excludes);
    }

private:
    std::shared_ptr<WorkspaceSearch> search_;
};

} // namespace varnel::workspace
