/*
 * Stores hits as they come and uses a set beside the path list to keep each path once without
 * searching the list.
 */
#include "search_app/search/search_result_collector.h"

#include "base/failures.h"

namespace varnel::search_app {

void SearchResultCollector::add(const workspace::SearchHit& hit)
{
    checkNotDisposed();
    hits_.append(hit);
    if (!seenPaths_.contains(hit.path)) {
        seenPaths_.insert(hit.path);
        pathKeys_.append(hit.path);
    }
    emit changed();
}

void SearchResultCollector::clear()
{
    checkNotDisposed();
    // Paths are only added together with a hit, so no hits means all three containers are empty.
    if (hits_.isEmpty())
        return;
    hits_.clear();
    pathKeys_.clear();
    seenPaths_.clear();
    emit changed();
}

void SearchResultCollector::dispose()
{
    disposed_ = true;
    // Drops every receiver of `changed`, whoever connected it.
    disconnect(this, &SearchResultCollector::changed, nullptr, nullptr);
}

void SearchResultCollector::checkNotDisposed() const
{
    if (disposed_)
        throw varnel::StateError(QStringLiteral("A SearchResultCollector was used after being disposed."));
}

} // namespace varnel::search_app
