#include "vexa_kit/select/select_look.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

CoreSelectSize selectCoreSize(SelectStyle::Size size)
{
    switch (size) {
    case SelectStyle::Sm:
        return CoreSelectSize::sm;
    case SelectStyle::Md:
        return CoreSelectSize::md;
    case SelectStyle::Lg:
        return CoreSelectSize::lg;
    }
    return CoreSelectSize::md;
}

} // namespace

void SelectStyle::setSize(Size size)
{
    update(size_, size);
}

void SelectStyle::styleTrigger(TextFieldStyle* field) const
{
    if (!field)
        return;
    // The record does not depend on the theme, so it is the same before a theme is found.
    const CoreSelectStyle chain = resolveStyleChain(CoreSelectStyle{}, {style_});
    field->setStyle(enabled_ ? chain.effectiveTriggerStyle() : chain.effectiveDisabledTriggerStyle());
}

void SelectStyle::stylePopover(PopoverHost* popover) const
{
    if (popover)
        popover->setStyle(selectPopoverStyle());
}

ResolvedSelect SelectStyle::resolve(const ThemeData& theme) const
{
    return resolveSelect(theme, enabled_, style_, selectCoreSize(size_));
}

} // namespace varnel::vexa_kit
