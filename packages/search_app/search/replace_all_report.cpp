/*
 * Gives replace-all reports and their failures a readable text and failures a hash; GoogleTest
 * finds the `PrintTo` overloads by their name and namespace.
 */
#include "search_app/search/replace_all_report.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::search_app {

QString ReplaceSaveFailure::toString() const
{
    return QStringLiteral("ReplaceSaveFailure(") + path + QStringLiteral(", ") + reason + u')';
}

size_t qHash(const ReplaceSaveFailure& failure, size_t seed) { return qHashMulti(seed, failure.path, failure.reason); }

void PrintTo(const ReplaceSaveFailure& failure, std::ostream* out) { *out << failure.toString().toStdString(); }

void PrintTo(const ReplaceAllReport& report, std::ostream* out)
{
    *out << "ReplaceAllReport([";
    // The separator goes before each entry but the first; without failures the text is
    // "ReplaceAllReport([])".
    for (qsizetype i = 0; i < report.failures.size(); ++i)
        *out << (i > 0 ? ", " : "") << report.failures.at(i).toString().toStdString();
    *out << "])";
}

} // namespace varnel::search_app
