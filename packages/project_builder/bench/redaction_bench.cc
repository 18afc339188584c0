// Times ScreenFeedbackRedactor::block on 1 MB of text built to make careless patterns backtrack (long
// runs of ":" and "=" after key words, unterminated quotes, 10,000 path-like segments, backslash runs,
// token prefixes without bodies) and on the first half of the same text. Linear growth keeps the full
// text within 2.5 times the half; exits with 1 when it is not.
//
//   varnel_redaction_bench [--runs N]

#include "project_builder/bench/bench_runs.h"
#include "project_builder/feedback/screen_feedback_redactor.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>

using varnel::project_builder::ScreenFeedbackRedactor;
namespace bench = varnel::project_builder::bench;

namespace {

QString hostileText(qsizetype size)
{
    QString unit;
    unit += QStringLiteral("token") + QString(4000, u':') + u' ';
    unit += QStringLiteral("password ") + QString(4000, u'=') + u' ';
    unit += QStringLiteral("api_key: \"") + QString(3000, u'x') + QStringLiteral("\\\" ");
    unit += QStringLiteral("\\\"secret\\\":\\\"") + QStringLiteral("a\\\\").repeated(500) + u' ';
    unit += QStringLiteral("/home/u") + QStringLiteral("/seg").repeated(10000) + u' ';
    unit += QStringLiteral("a/").repeated(2000) + u' ';
    unit += QString(3000, u'\\') + u' ';
    unit += QStringLiteral("-eyJ").repeated(500) + u' ';
    unit += QStringLiteral("http://") + QString(2000, u'1') + u' ';
    unit += QStringLiteral("sk-ghp_AKIA").repeated(300) + u' ';
    unit += QStringLiteral("Bearer ") + QString(2000, u'.') + u'\n';
    unit += QStringLiteral("a1").repeated(2000) + u'/' + u'\n';
    QString text;
    while (text.size() < size)
        text += unit;
    text.truncate(size);
    return text;
}

double blockMs(const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    const QString out = ScreenFeedbackRedactor::block(text);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (out.isEmpty())
        std::abort();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = bench::runsFrom(argc, argv);
    const QString full = hostileText(1 << 20);
    const QString half = full.first(full.size() / 2);
    // Paired runs, half then full, so that a burst of load on the shared machine moves both sides.
    QList<double> halves, fulls, ratios;
    for (int i = 0; i < runs; ++i) {
        halves.append(blockMs(half));
        fulls.append(blockMs(full));
        ratios.append(fulls.last() / halves.last());
    }
    const double ratio = bench::median(ratios);
    std::printf("row\tredaction: block on 1 MB of hostile text against its first half\t%.1f ms\t%.1f ms\t%.2f\t≤ 2.5\t"
                "medians of %d paired runs, ratio of each pair; linear growth gives about 2\n",
                bench::median(fulls), bench::median(halves), ratio, runs);
    return ratio <= 2.5 ? 0 : 1;
}
