#pragma once
// Runs blocking work (hashing a stage, reading an archive) on the thread pool and hands its failure
// back to the awaiting coroutine as the exception it was, so the window keeps painting meanwhile.

#include <QCoroTask>
#include <functional>

namespace varnel::desktop_updater {

QCoro::Task<void> runOffLoop(std::function<void()> work);

} // namespace varnel::desktop_updater
