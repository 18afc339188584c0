import QtQuick
import varnel.vexa_kit as Kit
import varnel.customer_app

// The category chips of the wide layout; the chip of the current category is selected.
Flow {
    id: filters

    required property CustomerBasePreviewModel model

    objectName: "base.preview.filters"
    spacing: 8

    CustomerBasePreviewLook { id: sampleLook }

    Repeater {
        model: filters.model.categories

        Kit.Chip {
            id: chip
            required property string modelData
            objectName: "base.preview.chip." + chip.modelData
            label: chip.modelData
            color: Kit.ChipStyle.Neutral
            variant: Kit.ChipStyle.Outlined
            emphasis: Kit.ChipStyle.High
            size: Kit.ChipStyle.Md
            shape: Kit.ChipStyle.Pill
            pressable: true
            selected: chip.modelData === filters.model.category
            onSelectedChanged: sampleLook.styleChip(chip.look, chip.selected)
            onPressed: filters.model.chooseCategory(chip.modelData)
            Component.onCompleted: sampleLook.styleChip(chip.look, chip.selected)
        }
    }
}
