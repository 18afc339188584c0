#pragma once
// The start-up step that puts the application's Lucide icons into the kit's icon resolver as
// "lucide:<name>", 24 by 24: the table first, then the added icons. Registered icons win over the
// built-in set and every icon-set source, so these never touch disk or network. The application
// calls it once on the resolver it hands to its QML engine, before the first frame; calling it
// again stores equal entries.

namespace varnel::vexa_kit {
class IconResolver;
}

namespace varnel::ui {

void registerVarnelIcons(vexa_kit::IconResolver& resolver);

} // namespace varnel::ui
