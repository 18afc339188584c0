/*
 * Builds the real desktop functions for the clipboard and the browser, each reporting success as a
 * bool.
 */
#include "source_control_app/notice/git_notice_platform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace varnel::source_control_app {

GitNoticePlatform desktopGitNoticePlatform()
{
    return GitNoticePlatform{
            .copyText = [](QString text) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                if (!clipboard)
                    return false;
                clipboard->setText(text);
                // setText returns nothing, so reading the text back is how a failed copy is
                // noticed.
                return clipboard->text() == text;
            },
            .openUrl = [](QUrl url) { return QDesktopServices::openUrl(url); },
    };
}

} // namespace varnel::source_control_app
