#pragma once
// The draggable items and drop zones of one drag scope, with their data, the object that registered
// each one and their last measured rectangles. Every change replaces a map with a new one, so maps
// read earlier stay as they were. A second owner of one id is not an error: the later registration
// wins, and a warning goes to the diagnostics sink when one is set.

#include "vexa_core/drag/core_drag_collision.h"
#include "vexa_core/drag/core_drag_diagnostics.h"

#include <QVariant>

namespace varnel::vexa_core {

class CoreDragRegistry {
public:
    // Owners are compared by identity only and never dereferenced.
    using Owner = const void*;

    explicit CoreDragRegistry(CoreDragDiagnosticsConfig diagnostics = {});

    // A rect measured earlier for the id stays.
    void registerItem(const CoreDragId& id, const QVariant& data, Owner owner);
    void unregisterItem(const CoreDragId& id);
    void measureItem(const CoreDragId& id, const CoreDragRect& rect);
    void registerDropZone(const CoreDragId& id, const QVariant& data, Owner owner);
    void unregisterDropZone(const CoreDragId& id);
    void measureDropZone(const CoreDragId& id, const CoreDragRect& rect);
    bool hasItem(const CoreDragId& id) const { return items_.data.contains(id); }
    // Drops the container rect and empties every map.
    void clear();

    const CoreDragDiagnosticsConfig& diagnostics() const { return diagnostics_; }
    // The scope's own box, (0, 0, width, height); the scope writes it after each frame it was built in.
    const std::optional<CoreDragRect>& containerRect() const { return containerRect_; }
    void setContainerRect(const std::optional<CoreDragRect>& rect) { containerRect_ = rect; }

    // Snapshots: a map read here never changes afterwards (copies share their data until written).
    CoreDragIdMap<QVariant> itemData() const { return items_.data; }
    CoreDragIdMap<QVariant> dropZoneData() const { return dropZones_.data; }
    CoreDragIdMap<Owner> itemOwners() const { return items_.owners; }
    CoreDragIdMap<Owner> dropZoneOwners() const { return dropZones_.owners; }
    CoreDragRectMap itemRects() const { return items_.rects; }
    CoreDragRectMap dropZoneRects() const { return dropZones_.rects; }

private:
    // Items and drop zones are kept alike; only the word in the warning differs.
    struct Participants {
        const char* kindWord;
        CoreDragIdMap<QVariant> data;
        CoreDragIdMap<Owner> owners;
        CoreDragRectMap rects;
    };

    void add(Participants& participants, const CoreDragId& id, const QVariant& data, Owner owner) const;
    static void remove(Participants& participants, const CoreDragId& id);

    CoreDragDiagnosticsConfig diagnostics_;
    std::optional<CoreDragRect> containerRect_;
    Participants items_{"item", {}, {}, {}};
    Participants dropZones_{"zone", {}, {}, {}};
};

} // namespace varnel::vexa_core
