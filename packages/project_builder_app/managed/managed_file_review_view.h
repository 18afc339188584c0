#pragma once
// Puts a file review page on screen for a host that shows views by item (the main window's task
// slot): the QML view over the page, which then owns the page.

#include "project_builder_app/managed/managed_file_review_page.h"

#include <QQuickItem>
#include <memory>

namespace varnel::project_builder_app {

// The view of `page` in the QML engine of `context`. Without an engine there (a host that only reads
// the page) the page itself is returned.
std::shared_ptr<QObject> makeManagedFileReviewView(std::unique_ptr<ManagedFileReviewPage> page, QQuickItem* context);
// The page behind what `makeManagedFileReviewView` returned; null for anything else.
ManagedFileReviewPage* managedFileReviewPageOf(QObject* view);

} // namespace varnel::project_builder_app
