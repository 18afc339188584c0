/*
 * Stores the title and content flag and rebuilds the whole plan when either really changes. The
 * equality checks keep a binding that writes back the same value from signalling again.
 */
#include "shell_app/top_bar/varnel_app_sidebar_header_model.h"

namespace varnel::shell_app {

VarnelAppSidebarHeaderModel::VarnelAppSidebarHeaderModel(QObject* parent) : QObject(parent) { replan(); }

void VarnelAppSidebarHeaderModel::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    replan();
}

void VarnelAppSidebarHeaderModel::setHasContent(bool has)
{
    if (hasContent_ == has)
        return;
    hasContent_ = has;
    replan();
}

void VarnelAppSidebarHeaderModel::replan()
{
    plan_ = planVarnelAppSidebarHeader(title_, hasContent_);
    emit changed();
}

} // namespace varnel::shell_app
