import QtQuick
import varnel.ui

// An inline notice: the application's alert in the warning tone when `warning` is set, else the
// information tone, with `action` (a CustomerButton) at its end.
VarnelAlert {
    property bool warning: false

    tone: warning ? VarnelAlertStyle.Warning : VarnelAlertStyle.Info
}
