#pragma once
// What the change card at the end of a turn that wrote files shows: the files of the change, one
// line each, "M" for a file that existed and "A" for one the change created, in the order the
// change wrote them; and the card's type and spacing.

#include "project_builder/edits/workspace_edit.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace varnel::project_builder_app {

// "M  lib/main.dart" and "A  lib/new.dart" lines, joined by line feeds.
QString workspaceChatChangeFiles(const project_builder::WorkspaceEdit& edit);

struct WorkspaceChatChangeCardLook {
    Q_GADGET
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QColor title MEMBER title)
    Q_PROPERTY(QFont filesFont MEMBER filesFont)
    Q_PROPERTY(double filesLineHeight MEMBER filesLineHeight)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double iconSize MEMBER iconSize)

public:
    QFont titleFont;
    QColor title;
    QFont filesFont;
    double filesLineHeight = 1;
    QColor muted;
    double padding = 0;
    double gap = 0;
    double headerHeight = 0;
    double buttonHeight = 0;
    double iconSize = 0;

    bool operator==(const WorkspaceChatChangeCardLook&) const = default;
};

WorkspaceChatChangeCardLook resolveWorkspaceChatChangeCard(const vexa_kit::ThemeData& theme);

class WorkspaceChatChangeCardStyle : public vexa_kit::ResolvedStyleOf<WorkspaceChatChangeCardLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatChangeCardLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

protected:
    WorkspaceChatChangeCardLook resolve(const vexa_kit::ThemeData& theme) const override
    {
        return resolveWorkspaceChatChangeCard(theme);
    }
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::WorkspaceChatChangeCardLook)
