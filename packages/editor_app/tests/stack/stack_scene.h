#pragma once
// Editor pages in a scene over a real session: the controllers the workbench would build from the
// session state and the registry, hosted by QML snippets, and lookups of the items they show.

#include "editor_app/stack/varnel_editor_stack_page_controller.h"
#include "editor_app/tests/bloc/editor_session_fixture.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

namespace varnel::editor_app::stack_scene {

// The page fields of `group` as the workbench builds them.
inline VarnelEditorStackPageFields pageFieldsOf(const EditorSessionBloc& bloc, const editor::DocumentBufferRegistry& registry,
                                                const EditorGroup& group)
{
    VarnelEditorStackPageFields fields;
    fields.groupId = group.id;
    fields.tabs = editorTabsOfGroup(bloc.state(), registry, group, [](const EditorToolTabId&) {
        return EditorTabData{.label = QStringLiteral("미리보기"), .body = EditorTabWidget{}};
    });
    fields.activeIndex = activeIndexOfGroup(group);
    const EditorLayout& layout = bloc.state().layout();
    fields.dnd = EditorTabDnd{.groupId = group.id, .isActiveGroup = layout.activeGroupId() == group.id,
                              .isSplit = layout.isSplit()};
    return fields;
}

// The application's icons, as its start-up registers them.
inline void registerIcons(vexa_kit::KitScene& scene)
{
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
}

inline QQuickItem* shownIn(QQuickItem* item, const QString& key)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == key)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = shownIn(child, key))
            return found;
    }
    return nullptr;
}

inline void collectShown(QQuickItem* item, const QString& key, QList<QQuickItem*>& found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == key)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collectShown(child, key, found);
}

inline QString textOf(QQuickItem* item)
{
    return item ? item->property("label").toString() : QStringLiteral("<missing>");
}

inline QPointF centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

inline void click(QQuickWindow& window, QPointF at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &up);
}

} // namespace varnel::editor_app::stack_scene
