/*
 * Open addressing with linear probing: lookup and insertion hash the id, start at the slot that
 * hash selects and step forward, wrapping round, until they meet the id or an empty slot. The
 * table holds positions, not ids, so callers must pass the node list those positions refer to.
 * Nothing is removed, so an empty slot proves an id absent.
 */
#include "knowledge_graph/graph/knowledge_id_table.h"

#include <QHashFunctions>
#include <bit>

namespace varnel::knowledge_graph::detail {

namespace {

// Qt's own string hash with the process's random seed: ids come from files other programs write, so
// nobody can choose ids that all land in one slot.
quint32 idHash(const QString& id)
{
    const size_t hash = qHash(QStringView(id), QHashSeed::globalSeed());
    return quint32(hash ^ (quint64(hash) >> 32));
}

bool sameId(const QString& a, const QString& b) { return a.constData() == b.constData() ? a.size() == b.size() : a == b; }

} // namespace

std::size_t KnowledgeIdTable::slotOf(quint32 hash) const
{
    // The top bits of the product pick the slot: with 16 slots the shift is 60, leaving 0 to 15.
    // This needs a power-of-two size.
    return std::size_t((quint64(hash) * 0x9e3779b97f4a7c15u) >> (64 - std::countr_zero(slots_.size())));
}

void KnowledgeIdTable::reserve(qsizetype count)
{
    const std::size_t wanted = std::bit_ceil(std::size_t(std::max<qsizetype>(count, 8)) * 2);
    if (wanted <= slots_.size())
        return;
    std::vector<Slot> old(wanted);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& taken : old) {
        if (taken.position < 0)
            continue;
        // The stored hash is enough to place the entry again, so no id is read.
        std::size_t slot = slotOf(taken.hash);
        while (slots_[slot].position >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = taken;
    }
}

// Passing the slot count as the id count doubles the table, 16 to 32; an empty one starts at 16.
void KnowledgeIdTable::grow() { reserve(qsizetype(slots_.size())); }

qsizetype KnowledgeIdTable::find(const QString& id, const QList<KnowledgeNode>& nodes) const
{
    if (slots_.empty())
        return -1;
    const quint32 hash = idHash(id);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = slotOf(hash);; slot = (slot + 1) & mask) {
        const Slot& taken = slots_[slot];
        if (taken.position < 0)
            return -1;
        if (taken.hash == hash && sameId(nodes.at(taken.position).id, id))
            return taken.position;
    }
}

qsizetype KnowledgeIdTable::insert(const QString& id, qsizetype position, const QList<KnowledgeNode>& nodes)
{
    // At most half the slots are taken, so a probe meets an empty one and ends: the ninth id in 16
    // slots grows the table.
    if (std::size_t(count_ + 1) * 2 > slots_.size())
        grow();
    const quint32 hash = idHash(id);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = slotOf(hash);
    for (;; slot = (slot + 1) & mask) {
        const Slot& taken = slots_[slot];
        if (taken.position < 0)
            break;
        if (taken.hash == hash && sameId(nodes.at(taken.position).id, id))
            return taken.position;
    }
    slots_[slot] = {hash, qint32(position)};
    ++count_;
    return position;
}

} // namespace varnel::knowledge_graph::detail
