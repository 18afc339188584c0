#pragma once
// What the workbench's explorer, find in files and source-control panel need besides the state:
// the file picker and the editor-history hand-off it calls out to, and the badge of one tree row.

#include "search_app/search/replace_all_report.h"
#include "search_app/search/search_bloc.h"
#include "search_app/tree_order/tree_order_store.h"
#include "ui/file_tree/varnel_tree_outline.h"
#include "ui/file_tree/varnel_tree_placement.h"
#include "vexa_kit/drag/file_drop_item.h"
#include "workspace/ignore/ignore_matcher.h"
#include "workspace/scan/workspace_scanner.h"
#include "workspace/search/search_hit.h"
#include "workspace/search/workspace_search.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QStringList>
#include <memory>
#include <optional>

namespace varnel::app {

// The platform's picker for several files. Answers the chosen absolute paths (empty when the person
// cancelled); throws when the picker cannot be shown.
class ExplorerFilePicker {
public:
    virtual ~ExplorerFilePicker() = default;
    virtual QCoro::Task<QStringList> pickFiles(QString startFolder) = 0;
};

// The desktop's picker: Qt Quick Dialogs' file dialog over the window that holds `context`; it
// throws when there is no such window.
std::unique_ptr<ExplorerFilePicker> desktopFilePicker(QQuickItem* context);

// The badges of one explorer row: the change badge (a folder holding changes shows the dot), and
// the task-file mark, which shows only with a task-file watch (none is opened here).
struct VarnelTreeBadge {
    std::optional<ui::VarnelChangeStatus> status;
    bool dot = false;
    bool taskFile = false;

    bool empty() const { return !status && !taskFile; }
    bool operator==(const VarnelTreeBadge&) const = default;
};

} // namespace varnel::app
