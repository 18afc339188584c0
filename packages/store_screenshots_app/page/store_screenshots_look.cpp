/*
 * Hands the page the terminal view's own font, so both show the same face.
 */
#include "store_screenshots_app/page/store_screenshots_look.h"

#include "terminal_app/view/varnel_xterm_view.h"

namespace varnel::store_screenshots_app {

QFont StoreScreenshotsLook::mono(qreal size) { return terminal_app::VarnelXtermView::terminalFont(size); }

} // namespace varnel::store_screenshots_app
