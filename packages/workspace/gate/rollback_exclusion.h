#pragma once
// The path keys reserved by pending rollbacks. A reservation is all or nothing, lasts as long as the
// registry (there is no release), and keys are normalised relative paths as the gate computes them.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace varnel::workspace {

class RollbackExclusionRegistry {
public:
    // Reserves `keys` for `opId`. Answers nothing on success, or the id of another operation already
    // holding one of the keys, in which case nothing at all is reserved. The same operation may ask
    // again for overlapping keys.
    std::optional<QString> tryBegin(const QString& opId, const QList<QString>& keys);
    // The operation holding `key`, or nothing.
    std::optional<QString> excludingOp(const QString& key) const;
    bool isEmpty() const { return opByKey_.isEmpty(); }

private:
    QHash<QString, QSet<QString>> keysByOp_;
    QHash<QString, QString> opByKey_;
};

} // namespace varnel::workspace
