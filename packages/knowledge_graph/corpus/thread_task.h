#pragma once
// Runs one piece of work on a thread of its own and resumes the awaiting coroutine on the caller's
// thread when it is done, rethrowing what it threw. The caller's event loop keeps running meanwhile.
// The work owns what it captures, so a caller that goes away leaves the thread nothing dangling; it
// hands its result back through something it shares with the caller.

#include <QCoroTask>
#include <functional>

namespace varnel::knowledge_graph {

QCoro::Task<void> runOnOwnThread(std::function<void()> work);

// One turn of the caller's event loop, for work on the caller's thread that is cut into slices.
QCoro::Task<void> yieldToEventLoop();

} // namespace varnel::knowledge_graph
