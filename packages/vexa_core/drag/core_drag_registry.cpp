#include "vexa_core/drag/core_drag_registry.h"

#include <utility>

namespace varnel::vexa_core {

CoreDragRegistry::CoreDragRegistry(CoreDragDiagnosticsConfig diagnostics)
    : diagnostics_(std::move(diagnostics))
{
}

void CoreDragRegistry::warnOnSecondOwner(const CoreDragIdMap<Owner>& owners, const CoreDragId& id, Owner owner,
                                         const char* kindWord) const
{
    const std::optional<Owner> previous = owners.value(id);
    if (!previous || *previous == owner)
        return;
    diagnostics_.warn(QStringLiteral("CoreDragRegistry: two owners registered the ") + QLatin1String(kindWord)
                      + QStringLiteral(" id \"") + id.toString()
                      + QStringLiteral("\" — the later registration wins, so drags that resolve through it now "
                                       "reach the second widget. Give each participant a distinct CoreDragId."));
}

void CoreDragRegistry::registerItem(const CoreDragId& id, const QVariant& data, Owner owner)
{
    warnOnSecondOwner(itemOwners_, id, owner, "item");
    itemData_ = itemData_.withEntry(id, data);
    itemOwners_ = itemOwners_.withEntry(id, owner);
}

void CoreDragRegistry::unregisterItem(const CoreDragId& id)
{
    itemData_ = itemData_.without(id);
    itemRects_ = itemRects_.without(id);
    itemOwners_ = itemOwners_.without(id);
}

void CoreDragRegistry::measureItem(const CoreDragId& id, const CoreDragRect& rect)
{
    itemRects_ = itemRects_.withEntry(id, rect);
}

void CoreDragRegistry::registerDropZone(const CoreDragId& id, const QVariant& data, Owner owner)
{
    warnOnSecondOwner(dropZoneOwners_, id, owner, "zone");
    dropZoneData_ = dropZoneData_.withEntry(id, data);
    dropZoneOwners_ = dropZoneOwners_.withEntry(id, owner);
}

void CoreDragRegistry::unregisterDropZone(const CoreDragId& id)
{
    dropZoneData_ = dropZoneData_.without(id);
    dropZoneRects_ = dropZoneRects_.without(id);
    dropZoneOwners_ = dropZoneOwners_.without(id);
}

void CoreDragRegistry::measureDropZone(const CoreDragId& id, const CoreDragRect& rect)
{
    dropZoneRects_ = dropZoneRects_.withEntry(id, rect);
}

void CoreDragRegistry::clear()
{
    containerRect_.reset();
    itemData_ = {};
    dropZoneData_ = {};
    itemOwners_ = {};
    dropZoneOwners_ = {};
    itemRects_ = {};
    dropZoneRects_ = {};
}

} // namespace varnel::vexa_core
