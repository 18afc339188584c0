#pragma once
// Runs a script in the previewed page and answers its value (a boolean, number or text; invalid
// when the script raised or gave nothing). May raise when the page went away meanwhile.

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

namespace varnel::run_app {

using PreviewEvaluate = std::function<QCoro::Task<QVariant>(QString script)>;

} // namespace varnel::run_app
