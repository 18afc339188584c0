import QtQuick
import varnel.vexa_kit as Kit
import varnel.ui
import varnel.renewal_app

// One filter of the session board: a chip with the filter's name and value that drops its menu
// down; filled while the filter is active. The board model fills the menu through `host`.
Kit.DropdownMenu {
    id: filter

    // "project", "agent" or "status".
    property string key
    property string prefix
    property string value
    property bool active: false
    signal hostReady(var host)

    objectName: "renewal.board.filter." + filter.key
    Component.onCompleted: filter.hostReady(filter.host)

    Kit.Chip {
        objectName: "renewal.board.filter.chip." + filter.key
        prefix: filter.prefix
        label: filter.value
        color: Kit.ChipStyle.Neutral
        variant: filter.active ? Kit.ChipStyle.Filled : Kit.ChipStyle.Outlined
        emphasis: Kit.ChipStyle.High
        size: Kit.ChipStyle.Lg
        shape: Kit.ChipStyle.Rounded
        trailing: Component {
            VarnelAsset {
                source: RenewalSessionRules.boardAsset(filter.active ? "filter-selected" : "filter")
                size: 14
                excludeFromSemantics: true
            }
        }
        // The menu opens from the dropdown; the chip's own press does nothing.
        onPressed: {}
    }
}
