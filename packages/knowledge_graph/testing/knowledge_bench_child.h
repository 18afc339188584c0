#pragma once
// Runs this program again as a child with the given arguments, held to two processors when `taskset`
// is present (like CI's machine), and gives the "name value" lines it printed as figures. A child of
// its own gives each measurement its own peak memory and a warm-up free of the others.

#include <QMap>
#include <QString>
#include <QStringList>

namespace varnel::knowledge_graph::testing {

QMap<QString, QString> measureInChild(const QStringList& arguments);

} // namespace varnel::knowledge_graph::testing
