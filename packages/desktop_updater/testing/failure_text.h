#pragma once
// The text of the failure a piece of test code raises, or "" when it completes.

#include "base/failures.h"

#include <QString>

namespace varnel::desktop_updater::testing {

template <class F>
QString failureOf(F&& body)
{
    try {
        body();
        return {};
    } catch (const varnel::VarnelError& error) {
        return error.text();
    }
}

} // namespace varnel::desktop_updater::testing
