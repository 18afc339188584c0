import QtQuick
import varnel.ui

// The workspace chat's input: the application's chat composer, unchanged.
VarnelChatComposer {
}
