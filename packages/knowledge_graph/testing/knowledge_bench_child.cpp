/*
 * Runs this same executable again as a child process and turns the "name value" lines it prints
 * into a map.
 */
#include "knowledge_graph/testing/knowledge_bench_child.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace varnel::knowledge_graph::testing {

QMap<QString, QString> measureInChild(const QStringList& arguments)
{
    QProcess child;
    const QString self = QCoreApplication::applicationFilePath();
    // Where taskset exists, the child is pinned to CPUs 0 and 1; elsewhere it runs unpinned.
    const QString taskset = QStandardPaths::findExecutable(QStringLiteral("taskset"));
    if (taskset.isEmpty())
        child.start(self, arguments);
    else
        child.start(taskset, QStringList{QStringLiteral("-c"), QStringLiteral("0,1"), self} + arguments);
    child.waitForFinished(-1);
    QMap<QString, QString> figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        // "load 12 ms" gives "load" -> "12 ms"; blank lines and lines without a space are skipped,
        // and a repeated name keeps its last value.
        if (space > 0)
            figures.insert(QString::fromUtf8(line.left(space)), QString::fromUtf8(line.mid(space + 1)));
    }
    std::fputs(child.readAllStandardError().constData(), stderr);
    return figures;
}

} // namespace varnel::knowledge_graph::testing
