/*
 * Sets up a code view in a window for tests and lets them draw it, find points in it and send it
 * mouse events. Text and selection go through one marked string, which parseMarkedCode takes apart
 * for the controller and markedCodeOf builds from it. The constructor fills the controller,
 * attaches it to the view, then styles and shows the window, so a test starts with an exposed view
 * that has asked for focus.
 */
#include "code_view_scene.h"

#include "ui/theme/varnel_fonts.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/theme/theme_data.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

namespace varnel::editor {

MarkedCodeText parseMarkedCode(const QString& marked)
{
    QString text = marked;
    const int base = int(text.indexOf(u'^'));
    if (base >= 0)
        text.remove(base, 1);
    const int extent = int(text.indexOf(u'|'));
    if (extent >= 0)
        text.remove(extent, 1);
    // Without a caret mark the caret is at offset 0, and without a base mark the selection is
    // collapsed. "ab|c" gives the text "abc" with base and extent both 2.
    const int caret = std::max(extent, 0);
    return {text, {base >= 0 ? base : caret, caret}};
}

QString markedCodeOf(const VarnelCodeController& controller)
{
    QString text = controller.text();
    const VarnelCodeSelection& selection = controller.selection();
    if (selection.isCollapsed())
        return text.insert(selection.extent, u'|');
    // Insert the later mark first so the earlier offset stays right.
    if (selection.base > selection.extent)
        return text.insert(selection.base, u'^').insert(selection.extent, u'|');
    // For "abcd" with base 1 and extent 3 this gives "abc|d" and then "a^bc|d".
    return text.insert(selection.extent, u'|').insert(selection.base, u'^');
}

VarnelEditorStyle codeViewSceneStyle(bool dark, const QString& language)
{
    // A static local, so the fonts are installed once per process, on the first call and before a
    // style is built.
    static const int fonts = ui::VarnelFonts::install();
    Q_UNUSED(fonts);
    const vexa_kit::ThemeData theme = vexa_kit::ThemeData::fromCore(dark ? vexa_core::CoreThemePresets::dark()
                                                                        : vexa_core::CoreThemePresets::light());
    return VarnelEditorTheme::toEditorStyle(theme.colorScheme(), varnelHighlightModesOf(language),
                                            dark ? VarnelSyntaxScheme::dark() : VarnelSyntaxScheme::light());
}

CodeViewScene::CodeViewScene(const QString& marked, const QString& language, QSize size)
    : language_(language)
{
    const MarkedCodeText parsed = parseMarkedCode(marked);
    controller.setText(parsed.text);
    controller.setSelection(parsed.selection);
    // The window's content item is the parent and deletes the view, so the scene has no delete of
    // its own.
    view = new VarnelCodeView(window.contentItem());
    view->setSize(size);
    view->setClock(&time);
    view->setController(&controller);
    view->setLanguage(language);
    view->setStyle(codeViewSceneStyle(false, language));
    window.resize(size);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // Focus is asked for after the wait, when the window has been shown.
    view->forceActiveFocus();
}

void CodeViewScene::setDark(bool dark)
{
    // Builds the whole style anew with the stored language, so the highlight modes stay the same
    // when the theme changes.
    view->setStyle(codeViewSceneStyle(dark, language_));
}

QImage CodeViewScene::grab()
{
    return window.grabWindow();
}

QPoint CodeViewScene::pointAt(int offset) const
{
    // Takes the middle of the caret's rectangle, so the point lies inside the text line and not on
    // its edge.
    return view->mapToScene(view->caretRect(offset).center()).toPoint();
}

void CodeViewScene::sendMouse(QEvent::Type type, QPoint at, ulong timestamp, Qt::KeyboardModifiers modifiers)
{
    // Follows Qt's rules for mouse events: on release the button is named but no longer held, and
    // on a move it is held but not named. A move sent here is therefore a drag with the left
    // button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(window.mapToGlobal(at)), button, buttons, modifiers,
                      QPointingDevice::primaryPointingDevice());
    // The caller sets the time, so a test can choose the gap between clicks without waiting.
    // sendEvent delivers at once, so the event can live on the stack.
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace varnel::editor
