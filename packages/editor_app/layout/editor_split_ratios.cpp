/*
 * Remembers pane fractions per split in a hash, next to a list of the same keys ordered by use. A
 * lookup returns the exact entry when there is one, else derives fractions from a stored split
 * that differs by one id, else shares the space equally. The answer is stored in each case, so the
 * next change to the split can derive from it in turn. The hash and the list must hold the same
 * keys, which is why insertion and eviction both go through store().
 */
#include "editor_app/layout/editor_split_ratios.h"

#include <QStringList>

namespace varnel::editor_app {

QList<double> EditorSplitRatios::of(EditorSplitAxis axis, const QList<qint64>& ids)
{
    const auto key = keyOf(axis, ids);
    const auto stored = ratios_.constFind(key);
    if (stored != ratios_.constEnd() && stored->size() == ids.size()) {
        const auto fractions = *stored;
        touch(key);
        return fractions;
    }
    // This makes a lookup a write: it adds an entry and may evict the oldest one. Equal shares are
    // stored too, and count as a source for later derivations.
    const auto fractions = derive(axis, ids).value_or(equal(ids.size()));
    store(key, fractions);
    return fractions;
}

void EditorSplitRatios::record(EditorSplitAxis axis, const QList<qint64>& ids, const QList<double>& sizes)
{
    if (sizes.isEmpty() || sizes.size() != ids.size())
        return;
    // Sizes may be in any unit, as only their proportions are kept: 300 and 100 become 0.75 and
    // 0.25.
    store(keyOf(axis, ids), normalized(sizes));
}

QString EditorSplitRatios::keyOf(EditorSplitAxis axis, const QList<qint64>& ids)
{
    QStringList idTexts;
    for (const auto id : ids)
        idTexts.append(QString::number(id));
    return enumName(axis) + QLatin1Char(':') + idTexts.join(QLatin1Char(','));
}

// Keys come only from keyOf, so they always parse.
std::pair<EditorSplitAxis, QList<qint64>> EditorSplitRatios::parse(const QString& key)
{
    const auto colon = key.indexOf(QLatin1Char(':'));
    const auto axis = parseEnum<EditorSplitAxis>(QStringView(key).left(colon)).value_or(EditorSplitAxis::horizontal);
    QList<qint64> ids;
    // Skipping empty parts makes a key with nothing after the colon parse to an empty list instead
    // of a single id 0.
    for (const auto& idText : QStringView(key).mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.append(idText.toLongLong());
    return {axis, ids};
}

QList<double> EditorSplitRatios::equal(qsizetype count) { return QList<double>(count, 1.0 / double(count)); }

QList<double> EditorSplitRatios::normalized(const QList<double>& values)
{
    double sum = 0;
    for (const auto value : values)
        sum += value;
    // Written so that a sum that is not a number also falls back to equal shares.
    if (!(sum > 0))
        return equal(values.size());
    QList<double> fractions;
    fractions.reserve(values.size());
    for (const auto value : values)
        fractions.append(value / sum);
    return fractions;
}

bool EditorSplitRatios::isInsertion(const QList<qint64>& shorter, const QList<qint64>& longer)
{
    // One pass that matches `shorter` in order and counts the rest. For [1, 3] against [1, 2, 3]
    // it ends with two matches and one extra, so true; [3, 1] matches only the 3 and leaves two
    // extras, so a reordering is refused.
    qsizetype matched = 0;
    int extras = 0;
    for (const auto id : longer) {
        if (matched < shorter.size() && id == shorter.at(matched))
            ++matched;
        else
            ++extras;
    }
    return extras == 1 && matched == shorter.size();
}

std::optional<QList<double>> EditorSplitRatios::derive(EditorSplitAxis axis, const QList<qint64>& ids) const
{
    // Walks from the most recently used key back, so the newest related split decides when several
    // differ by one id.
    for (auto key = recency_.crbegin(); key != recency_.crend(); ++key) {
        const auto [storedAxis, storedIds] = parse(*key);
        if (storedAxis != axis)
            continue;
        const auto& stored = ratios_.value(*key);
        if (storedIds.size() + 1 == ids.size() && isInsertion(storedIds, ids)) {
            // The newcomer gets an equal share and the others shrink by the same factor, which
            // keeps their proportions and the sum of 1. With 0.75 and 0.25 stored for 1 and 3,
            // adding 2 between them gives 0.5, 0.333 and 0.167.
            const double share = 1.0 / double(ids.size());
            QList<double> fractions;
            qsizetype next = 0;
            for (const auto id : ids) {
                if (next < storedIds.size() && id == storedIds.at(next))
                    fractions.append(stored.at(next++) * (1 - share));
                else
                    fractions.append(share);
            }
            return fractions;
        }
        if (storedIds.size() == ids.size() + 1 && isInsertion(ids, storedIds)) {
            // The departed pane's fraction is spread over the rest in proportion: 0.5, 0.3 and 0.2
            // without the middle one leaves 0.5 and 0.2, normalized to about 0.714 and 0.286.
            QList<double> kept;
            qsizetype next = 0;
            for (qsizetype i = 0; i < storedIds.size(); ++i) {
                if (next < ids.size() && storedIds.at(i) == ids.at(next)) {
                    kept.append(stored.at(i));
                    ++next;
                }
            }
            return normalized(kept);
        }
    }
    return std::nullopt;
}

void EditorSplitRatios::store(const QString& key, const QList<double>& fractions)
{
    ratios_.insert(key, fractions);
    touch(key);
    // The key just stored is at the end of the list, so eviction from the front cannot take it.
    while (recency_.size() > maximumKeys)
        ratios_.remove(recency_.takeFirst());
}

void EditorSplitRatios::touch(const QString& key)
{
    // Removing before appending keeps each key listed once. A duplicate would let eviction drop
    // the fractions of a key that is still listed further on.
    recency_.removeOne(key);
    recency_.append(key);
}

} // namespace varnel::editor_app
