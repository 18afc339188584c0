#pragma once
// The live preview web views of the process by an integer id, the identifier the preview sends
// over the preview-zoom channel so that the host's side finds the native view again.

#include <QQuickItem>

namespace varnel::run_app {

class PreviewWebViewRegistry {
public:
    // A new id, never 0 and never reused.
    static int add(QQuickItem* webView);
    static void remove(int id);
    // Null for an id that is not registered (or whose view is gone).
    static QQuickItem* find(int id);
};

} // namespace varnel::run_app
