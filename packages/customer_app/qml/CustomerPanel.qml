import QtQuick
import varnel.ui

// The customer mode's card: the application's panel as it is.
VarnelPanel {}
