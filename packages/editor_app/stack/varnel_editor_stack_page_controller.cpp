/*
 * Turns one group's field bundle into the properties and actions a QML page binds to. setFields
 * swaps the whole bundle, recomputes the two cached banners and emits fieldsChanged, the notify
 * signal shared by all the properties; the other getters derive their values from the bundle at
 * each read. Most of what describes the body goes through shownTab, which picks the tab on show.
 * Actions find their target in the current bundle and hand it to a callback, doing nothing when
 * that callback is absent. Tab moves and body drops are queued instead of called directly.
 */
#include "editor_app/stack/varnel_editor_stack_page_controller.h"

#include "editor/theme/varnel_highlight_modes.h"
#include "editor/view/varnel_editor_view.h"
#include "vexa_kit/theme/theme.h"

namespace varnel::editor_app {

VarnelEditorStackPageController::VarnelEditorStackPageController(VarnelEditorStackPageFields fields, QObject* parent)
    : QObject(parent)
{
    setFields(std::move(fields));
}

void VarnelEditorStackPageController::setFields(VarnelEditorStackPageFields fields)
{
    // The order matters: shownTab reads fields_, so the banners are computed after the move, and
    // the signal goes out last so that bindings never read new tabs with old banners.
    fields_ = std::move(fields);
    const EditorTabData* shown = shownTab();
    externalBanner_ = shown ? externalChangeBannerOf(*shown) : std::nullopt;
    saveBanner_ = shown ? saveFailureBannerOf(*shown) : std::nullopt;
    emit fieldsChanged();
}

const EditorTabData* VarnelEditorStackPageController::shownTab() const
{
    if (fields_.tabs.isEmpty())
        return nullptr;
    // The pointer leads into fields_.tabs, so it must not be kept across a setFields. shownIndex
    // uses the same shownIndexOf call, which keeps the body and the chip marked active on the same
    // tab.
    return &fields_.tabs[shownIndexOf(fields_.tabs.size(), fields_.activeIndex)];
}

QVariantList VarnelEditorStackPageController::tabs() const
{
    QVariantList list;
    const int shown = shownIndex();
    for (qsizetype i = 0; i < fields_.tabs.size(); ++i) {
        const EditorTabData& tab = fields_.tabs[i];
        list.append(QVariantMap{
                {QStringLiteral("label"), tab.label},
                {QStringLiteral("keyPart"), keyPart(tab.tabId)},
                {QStringLiteral("isTool"), !tab.isFile()},
                {QStringLiteral("active"), i == shown},
                {QStringLiteral("dirty"), showsDirtyBadge(tab)},
                {QStringLiteral("externalBadge"), externalChangeBadgeOf(tab).value_or(QString())},
        });
    }
    return list;
}

int VarnelEditorStackPageController::shownIndex() const
{
    return fields_.tabs.isEmpty() ? -1 : int(shownIndexOf(fields_.tabs.size(), fields_.activeIndex));
}

QString VarnelEditorStackPageController::bodyKind() const
{
    const EditorTabData* shown = shownTab();
    if (!shown)
        return QStringLiteral("empty");
    if (std::holds_alternative<EditorTabLoading>(shown->body))
        return QStringLiteral("loading");
    // A ready body whose document is null counts as loading, because there is nothing to edit yet.
    // attachEditor and monacoSurfaceInputs skip such a tab too.
    if (const auto* ready = std::get_if<EditorTabReady>(&shown->body))
        return ready->document ? QStringLiteral("ready") : QStringLiteral("loading");
    if (std::holds_alternative<EditorTabUnreadable>(shown->body))
        return QStringLiteral("unreadable");
    // The widget is the one alternative left here. std::get throws on any other, so a new kind of
    // tab body needs its own branch above this line.
    return std::get<EditorTabWidget>(shown->body).imagePath.isEmpty() ? QStringLiteral("tool") : QStringLiteral("image");
}

editor::VarnelMonacoSurfaceInputs VarnelEditorStackPageController::monacoSurfaceInputs() const
{
    editor::VarnelMonacoSurfaceInputs inputs;
    // absolutePathOf is what usesMonaco tests, and calling it empty in the loop below would throw.
    // Without it the inputs stay at their defaults.
    if (!usesMonaco())
        return inputs;
    inputs.historyHandoff = fields_.historyHandoff;
    inputs.scope = fields_.groupId;
    inputs.interactionController = fields_.interactionController;
    inputs.hasFocusNode = bool(fields_.focusItem);
    // The lambda holds its own QPointer copy and not this controller, so it can outlive a rebuild,
    // and an item destroyed in the meantime reads as not focused.
    if (fields_.focusItem)
        inputs.focusNodeHoldsFocus = [item = fields_.focusItem] { return item && item->hasActiveFocus(); };
    const EditorTabData* shown = shownTab();
    for (const EditorTabData& tab : fields_.tabs) {
        const auto* ready = std::get_if<EditorTabReady>(&tab.body);
        // Tool tabs and files that are loading or unreadable have no document controller to pass
        // on.
        if (!tab.isFile() || !ready || !ready->document)
            continue;
        inputs.documents.append({tab.pathKey(), fields_.absolutePathOf(tab.pathKey()), &ready->document->controller()});
        // Comparing addresses works because shown points into the list being walked. If the shown
        // tab was skipped above, activePath keeps its default: with a loaded a.cpp and a loading
        // b.cpp on show, documents holds only a.cpp and no active path is set.
        if (&tab == shown)
            inputs.activePath = tab.pathKey();
        // value() yields default diagnostics for a path without marks, so each document listed
        // gets an entry.
        inputs.diagnostics.insert(tab.pathKey(), fields_.gutterMarks.value(tab.pathKey()));
    }
    return inputs;
}

QString VarnelEditorStackPageController::bodyKey() const
{
    const EditorTabData* shown = shownTab();
    // The kind is part of the key, so the same tab going from loading to ready also changes it,
    // from "file:a.cpp|loading" to "file:a.cpp|ready", and the body is rebuilt.
    return shown ? keyPart(shown->tabId) + u'|' + bodyKind() : QString();
}

QString VarnelEditorStackPageController::unreadableMessage() const
{
    const EditorTabData* shown = shownTab();
    const auto* unreadable = shown ? std::get_if<EditorTabUnreadable>(&shown->body) : nullptr;
    return unreadable ? unreadable->message : QString();
}

QString VarnelEditorStackPageController::imagePath() const
{
    const EditorTabData* shown = shownTab();
    const auto* widget = shown ? std::get_if<EditorTabWidget>(&shown->body) : nullptr;
    return widget ? widget->imagePath : QString();
}

QQmlComponent* VarnelEditorStackPageController::toolView() const
{
    const EditorTabData* shown = shownTab();
    const auto* widget = shown ? std::get_if<EditorTabWidget>(&shown->body) : nullptr;
    return widget ? widget->view.data() : nullptr;
}

bool VarnelEditorStackPageController::offersReload() const
{
    const EditorTabData* shown = shownTab();
    return shown && offersReloadFromDisk(*shown);
}

QString VarnelEditorStackPageController::saveFailure() const
{
    const EditorTabData* shown = shownTab();
    return shown && shown->saveFailure ? *shown->saveFailure : QString();
}

void VarnelEditorStackPageController::selectTab(int index)
{
    // An index outside the current tabs is dropped, so the callback can rely on its range.
    if (fields_.onSelectTab && index >= 0 && index < fields_.tabs.size())
        fields_.onSelectTab(index);
}

void VarnelEditorStackPageController::closeTab(int index)
{
    if (fields_.onCloseTab && index >= 0 && index < fields_.tabs.size())
        fields_.onCloseTab(fields_.tabs[index].tabId);
}

void VarnelEditorStackPageController::openFile()
{
    if (fields_.onOpenFile)
        fields_.onOpenFile();
}

QVariantList VarnelEditorStackPageController::taskMarks() const
{
    const EditorTabData* shown = shownTab();
    QVariantList marks;
    if (!fields_.taskMarks || !shown || !shown->isFile())
        return marks;
    for (const ui::VarnelTaskFileMark& mark : fields_.taskMarks(shown->pathKey()))
        marks.append(QVariant::fromValue(mark));
    return marks;
}

QVariantList VarnelEditorStackPageController::agentActivity() const
{
    QVariantList entries;
    // An absent list and an empty one both give no entries here; showsAgentActivity tells them
    // apart.
    if (fields_.agentActivity)
        for (const ui::VarnelAgentFileActivityEntry& entry : *fields_.agentActivity)
            entries.append(QVariant::fromValue(entry));
    return entries;
}

void VarnelEditorStackPageController::showTask(const QVariant& mark)
{
    // value() would give a default-constructed mark for a variant holding something else, so the
    // type is checked before the callback sees it.
    if (fields_.onShowTask && mark.canConvert<ui::VarnelTaskFileMark>())
        fields_.onShowTask(mark.value<ui::VarnelTaskFileMark>());
}

void VarnelEditorStackPageController::dismissTaskMarks()
{
    const EditorTabData* shown = shownTab();
    if (fields_.onDismissTaskMarks && shown && shown->isFile())
        fields_.onDismissTaskMarks(shown->pathKey());
}

// Like the other banner actions, this acts on the tab shown at the moment of the call and does
// nothing when that tab is a tool.
void VarnelEditorStackPageController::retrySave()
{
    const EditorTabData* shown = shownTab();
    if (fields_.onRetrySave && shown && shown->isFile())
        fields_.onRetrySave(shown->pathKey());
}

void VarnelEditorStackPageController::reloadFromDisk()
{
    const EditorTabData* shown = shownTab();
    if (fields_.onReloadFromDisk && shown && shown->isFile())
        fields_.onReloadFromDisk(shown->pathKey());
}

void VarnelEditorStackPageController::keepMyEdits()
{
    const EditorTabData* shown = shownTab();
    if (fields_.onKeepMyEdits && shown && shown->isFile())
        fields_.onKeepMyEdits(shown->pathKey());
}

QString VarnelEditorStackPageController::dropZoneOf(double x, double y, double width, double height) const
{
    return enumName(editorDropZoneOf(QPointF(x, y), QSizeF(width, height)));
}

QRectF VarnelEditorStackPageController::previewRectOf(const QString& zone, double width, double height) const
{
    // Text that names no zone falls back to the centre, whose preview is the whole body.
    return previewIn(parseEnum<EditorDropZone>(zone).value_or(EditorDropZone::center), QSizeF(width, height));
}

bool VarnelEditorStackPageController::bodyRefuses(const QString& sourceGroupId) const
{
    // The qualifier is needed because this member hides the free function of the same name. That
    // function compares only the source group, so tab id and label stay empty. toLongLong gives 0
    // for text that is not a number.
    return editor_app::bodyRefuses(EditorTabDrag{{}, sourceGroupId.toLongLong(), {}}, fields_.groupId, fields_.tabs.size());
}

bool VarnelEditorStackPageController::isNoOpDrop(const QString& sourceGroupId, const QString& zone) const
{
    return isNoOpBodyDrop(EditorTabDrag{{}, sourceGroupId.toLongLong(), {}}, fields_.groupId,
                          parseEnum<EditorDropZone>(zone).value_or(EditorDropZone::center));
}

std::optional<EditorTabDrag> VarnelEditorStackPageController::dragOf(const QString& keyPart,
                                                                     const QString& sourceGroupId,
                                                                     const QString& label) const
{
    // A key part with neither known prefix yields no drag, and both callers then give up the drop.
    const std::optional<EditorTabId> tab = tabIdOfKeyPart(keyPart);
    if (!tab)
        return std::nullopt;
    return EditorTabDrag{*tab, sourceGroupId.toLongLong(), label};
}

void VarnelEditorStackPageController::moveTab(const QString& keyPart, const QString& sourceGroupId,
                                              const QString& label, int index)
{
    const std::optional<EditorTabDrag> drag = dragOf(keyPart, sourceGroupId, label);
    if (!drag || !fields_.dnd || !fields_.dnd->move)
        return;
    // After the drop's handlers: the move rebuilds the strip whose chip took the drop.
    QMetaObject::invokeMethod(this, [move = fields_.dnd->move, drag = *drag, index] { move(drag, index); },
                              Qt::QueuedConnection);
}

void VarnelEditorStackPageController::dropOnBody(const QString& keyPart, const QString& sourceGroupId,
                                                 const QString& label, const QString& zone)
{
    const std::optional<EditorTabDrag> drag = dragOf(keyPart, sourceGroupId, label);
    const EditorDropZone parsed = parseEnum<EditorDropZone>(zone).value_or(EditorDropZone::center);
    // The no-op test comes before queueing, so dropping a tab on the centre of its own group never
    // reaches the callback.
    if (!drag || !fields_.dnd || !fields_.dnd->bodyDrop || isNoOpBodyDrop(*drag, fields_.groupId, parsed))
        return;
    // Queued as in moveTab. The callback and the drag are copied, so a setFields before the call
    // runs cannot change them, and the call is discarded if this controller is destroyed first.
    QMetaObject::invokeMethod(this, [drop = fields_.dnd->bodyDrop, drag = *drag, parsed] { drop(drag, parsed); },
                              Qt::QueuedConnection);
}

void VarnelEditorStackPageController::attachEditor(QQuickItem* item) const
{
    auto* view = qobject_cast<editor::VarnelEditorView*>(item);
    const EditorTabData* shown = shownTab();
    const auto* ready = shown ? std::get_if<EditorTabReady>(&shown->body) : nullptr;
    // The cast gives null for an item of another type, and the view is then left as it was.
    if (!view || !ready || !ready->document)
        return;
    applyTheme(view);
    // A tab without a language id is highlighted as plain text.
    view->setHighlightModes(editor::varnelHighlightModesOf(shown->languageId.value_or(QStringLiteral("plaintext"))));
    view->setFocusItem(fields_.focusItem);
    const QString pathKey = shown->pathKey();
    // Only file tabs are asked for an address. An empty result, or no documentAddress at all,
    // makes the token sink use the path key instead.
    const QString address = shown->isFile() && fields_.documentAddress ? fields_.documentAddress(pathKey) : QString();
    view->setTokenSink(fields_.tokenSink, address.isEmpty() ? pathKey : address);
    view->setDiagnostics(fields_.gutterMarks.value(pathKey));
    view->setController(&ready->document->controller());
    view->setRevealRequest(ready->document);
}

void VarnelEditorStackPageController::applyTheme(QQuickItem* item) const
{
    auto* view = qobject_cast<editor::VarnelEditorView*>(item);
    // A page between two trees of the groups view has no theme above it for a moment.
    const std::optional<vexa_kit::ThemeData> theme = view ? vexa_kit::Theme::maybeOf(view) : std::nullopt;
    // Leaving early keeps the colours the view already has, so applyTheme has to be called again
    // once a theme is above it.
    if (!theme)
        return;
    view->setColorScheme(theme->colorScheme());
    // A scheme given in the fields wins over the one chosen by brightness.
    view->setSyntaxScheme(fields_.syntaxScheme.value_or(theme->brightness() == vexa_kit::ToolkitBrightness::dark
                                                                ? editor::VarnelSyntaxScheme::dark()
                                                                : editor::VarnelSyntaxScheme::light()));
}

} // namespace varnel::editor_app
