/*
 * Each sleep files a completer under its deadline and awaits it. Advancing steps the clock to each
 * due deadline before waking that sleeper, then sets it to the target.
 */
#include "base/testing/fake_time.h"

namespace varnel::testing {

FakeTime::FakeTime(varnel::Timestamp start) : now_(start) {}

QCoro::Task<void> FakeTime::sleep(std::chrono::milliseconds duration)
{
    varnel::Completer<> wake;
    sleepers_.emplace(now_ + std::chrono::duration_cast<varnel::Micros>(duration), wake);
    co_await wake.future();
}

void FakeTime::advance(std::chrono::microseconds by)
{
    const varnel::Timestamp target = now_ + by;
    while (!sleepers_.empty() && sleepers_.begin()->first <= target) {
        auto node = sleepers_.extract(sleepers_.begin());
        // Keeps the clock from stepping back for a deadline already past.
        now_ = std::max(now_, node.key());
        node.mapped().complete();
    }
    now_ = target;
}

} // namespace varnel::testing
