/*
 * Keeps items and drop zones in two like sets of maps keyed by id, with registration and removal
 * of both kinds going through shared helpers. Registering writes data and owner, measuring writes
 * only the rectangle, and the two may come in either order.
 */
#include "vexa_core/drag/core_drag_registry.h"

#include <utility>

namespace varnel::vexa_core {

CoreDragRegistry::CoreDragRegistry(CoreDragDiagnosticsConfig diagnostics)
    : diagnostics_(std::move(diagnostics))
{
}

void CoreDragRegistry::add(Participants& participants, const CoreDragId& id, const QVariant& data, Owner owner) const
{
    // Read before the maps are overwritten below, when the earlier owner would be lost. The same
    // owner may register again, for example with new data, without a warning.
    const std::optional<Owner> previous = participants.owners.value(id);
    if (previous && *previous != owner) {
        // The warning goes out before the maps change, so a sink that reads the registry still
        // sees the earlier owner.
        diagnostics_.warn(QStringLiteral("CoreDragRegistry: two owners registered the ")
                          + QLatin1String(participants.kindWord) + QStringLiteral(" id \"") + id.toString()
                          + QStringLiteral("\" — the later registration wins, so drags that resolve through it now "
                                           "reach the second widget. Give each participant a distinct CoreDragId."));
    }
    participants.data = participants.data.withEntry(id, data);
    participants.owners = participants.owners.withEntry(id, owner);
}

// All three maps drop the id together; a rectangle left behind would keep a removed zone among the
// collision candidates.
void CoreDragRegistry::remove(Participants& participants, const CoreDragId& id)
{
    participants.data = participants.data.without(id);
    participants.rects = participants.rects.without(id);
    participants.owners = participants.owners.without(id);
}

void CoreDragRegistry::registerItem(const CoreDragId& id, const QVariant& data, Owner owner)
{
    add(items_, id, data, owner);
}

void CoreDragRegistry::unregisterItem(const CoreDragId& id) { remove(items_, id); }

void CoreDragRegistry::measureItem(const CoreDragId& id, const CoreDragRect& rect)
{
    items_.rects = items_.rects.withEntry(id, rect);
}

void CoreDragRegistry::registerDropZone(const CoreDragId& id, const QVariant& data, Owner owner)
{
    add(dropZones_, id, data, owner);
}

void CoreDragRegistry::unregisterDropZone(const CoreDragId& id) { remove(dropZones_, id); }

// Measuring again keeps the zone's place in the map, which settles collision ties; removing and
// then measuring it moves it to the end.
void CoreDragRegistry::measureDropZone(const CoreDragId& id, const CoreDragRect& rect)
{
    dropZones_.rects = dropZones_.rects.withEntry(id, rect);
}

void CoreDragRegistry::clear()
{
    containerRect_.reset();
    // The whole struct is replaced, so the kind word must be carried over for later warnings.
    items_ = {items_.kindWord, {}, {}, {}};
    dropZones_ = {dropZones_.kindWord, {}, {}, {}};
}

} // namespace varnel::vexa_core
