#pragma once
// How many processes of this machine have `folder` as their working directory, for tests that check
// a contained run left nothing behind.

#include <QString>

namespace varnel::toolchain::testing {

int processesWorkingIn(const QString& folder);

} // namespace varnel::toolchain::testing
