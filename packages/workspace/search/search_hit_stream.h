#pragma once
// The hits of one search run, for one listener. Hits that arrive before anybody listens are kept
// and handed over in order. The stream ends once: plainly when the run finished or was cancelled,
// with the failure when gathering the files or the worker failed.

#include "workspace/search/search_hit.h"

#include <QList>
#include <exception>
#include <functional>

namespace varnel::workspace {

class SearchHitStream {
public:
    using HitListener = std::function<void(const SearchHit&)>;
    // `error` is null for a plain end.
    using DoneListener = std::function<void(std::exception_ptr error)>;

    // A second subscription raises StateError. Kept hits and an end already reached are delivered
    // before this returns.
    void listen(HitListener onHit, DoneListener onDone = {});
    // Ends the subscription only; the search goes on until cancelled.
    void cancel();
    bool isClosed() const { return closed_; }

    // Producer side.
    void add(const SearchHit& hit);
    void close(std::exception_ptr error = nullptr);

private:
    void deliverEnd();

    HitListener onHit_;
    DoneListener onDone_;
    QList<SearchHit> kept_;
    std::exception_ptr error_;
    bool listened_ = false;
    bool cancelled_ = false;
    bool closed_ = false;
    bool endDelivered_ = false;
};

} // namespace varnel::workspace
