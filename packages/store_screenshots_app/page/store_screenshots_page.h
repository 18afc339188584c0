#pragma once
// The store-screenshots page as the main window builds it: the page's view over a model of its own,
// both children of `parent`.

#include "store_screenshots_app/page/store_screenshots_page_model.h"

#include <QQuickItem>

namespace varnel::store_screenshots_app {

// Keyed "varnel.store_screenshots.page"; null when `parent` has no engine or the controller is
// missing.
QQuickItem* createStoreScreenshotsPage(StoreScreenshotsPageInputs inputs, QQuickItem* parent);

} // namespace varnel::store_screenshots_app
