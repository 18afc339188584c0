#pragma once
// A code view in an offscreen window with a test clock, styled like the application's editor in its
// light or dark theme. Text given with "|" marks the caret (the extent) and "^" the selection's base.

#include "base/testing/fake_time.h"
#include "editor/view/varnel_code_controller.h"
#include "editor/view/varnel_code_view.h"

#include <QQuickWindow>
#include <memory>

namespace varnel::editor {

struct MarkedCodeText {
    QString text;
    VarnelCodeSelection selection;
};

MarkedCodeText parseMarkedCode(const QString& marked);
// The controller's text with its selection marked as `parseMarkedCode` reads it.
QString markedCodeOf(const VarnelCodeController& controller);
VarnelEditorStyle codeViewSceneStyle(bool dark, const QString& language);

class CodeViewScene {
public:
    explicit CodeViewScene(const QString& marked, const QString& language = QStringLiteral("dart"),
                           QSize size = {640, 360});

    void setDark(bool dark);
    // Renders the window (painting the view) and returns the picture.
    QImage grab();
    // The window point over the text at `offset`.
    QPoint pointAt(int offset) const;
    void sendMouse(QEvent::Type type, QPoint at, ulong timestamp, Qt::KeyboardModifiers modifiers = {});

    QQuickWindow window;
    VarnelCodeController controller;
    varnel::testing::FakeTime time;
    VarnelCodeView* view;

private:
    QString language_;
};

} // namespace varnel::editor
