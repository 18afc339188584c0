#pragma once
// The pane proportions the user dragged, per split, kept in memory while the groups view lives.
// A split is known by its axis and the first group id of each child ("horizontal:1,3"); when a group
// joins or leaves a split, the proportions of the split it came from carry over. At most 32 splits
// are kept, the least recently used going first.

#include "editor_app/layout/editor_layout_node.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace varnel::editor_app {

class EditorSplitRatios {
public:
    static constexpr qsizetype maximumKeys = 32;

    // One fraction per child id, summing to 1.
    QList<double> of(EditorSplitAxis axis, const QList<qint64>& ids);
    // Keeps the sizes the user gave the split's panes, as fractions; a list of another length than
    // the ids is ignored.
    void record(EditorSplitAxis axis, const QList<qint64>& ids, const QList<double>& sizes);

private:
    static QString keyOf(EditorSplitAxis axis, const QList<qint64>& ids);
    static std::pair<EditorSplitAxis, QList<qint64>> parse(const QString& key);
    static QList<double> equal(qsizetype count);
    static QList<double> normalized(const QList<double>& values);
    // True when `longer` is `shorter` with exactly one id inserted somewhere.
    static bool isInsertion(const QList<qint64>& shorter, const QList<qint64>& longer);

    std::optional<QList<double>> derive(EditorSplitAxis axis, const QList<qint64>& ids) const;
    void store(const QString& key, const QList<double>& fractions);
    void touch(const QString& key);

    QHash<QString, QList<double>> ratios_;
    // Least recently used first.
    QList<QString> recency_;
};

} // namespace varnel::editor_app
