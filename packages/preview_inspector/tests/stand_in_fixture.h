/*
 * Small builder functions nest StandInWidget values into a tree, and StandInTest loads that tree
 * into its service before each test. openSession then connects the client and returns a session in
 * the state the inspector would have it. Test classes alias or extend StandInTest, change the
 * service's answers as they need and advance the shared clock.
 */
#pragma once
// A small app for the tests: a widget tree under the project root /p, served by the stand-in debug
// service on loopback, and a fake clock for every wait.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "preview_inspector/service/vm_service_client.h"
#include "preview_inspector/session/inspector_session.h"
#include "preview_inspector/testing/stand_in_debug_service.h"

#include <gtest/gtest.h>

namespace varnel::preview_inspector::testing {

// The path is appended as it is, so it has to be relative to the root and already valid inside a
// URI.
inline QString projectFile(const QString& path)
{
    return QStringLiteral("file:///p/") + path;
}

// Sets both things that make a widget the project's: the local flag and a file under /p.
inline StandInWidget local(const QString& key, const QString& type, const QString& path, int line, int column,
                           QList<StandInWidget> children = {})
{
    return StandInWidget{.key = key, .type = type, .file = projectFile(path), .line = line, .column = column, .local = true,
                         .children = std::move(children)};
}

// The file lies outside /p and the local flag is not set, so the widget cannot count as the
// project's. Its name comes from the type: MaterialApp gives "materialapp.dart".
inline StandInWidget framework(const QString& key, const QString& type, QList<StandInWidget> children = {})
{
    return StandInWidget{.key = key, .type = type, .file = QStringLiteral("file:///sdk/flutter/lib/src/widgets/") + type.toLower() + QStringLiteral(".dart"),
                         .line = 40, .column = 3, .children = std::move(children)};
}

// Takes the widget by value and returns the changed copy, so that calls can be nested inside a
// tree expression.
inline StandInWidget withText(StandInWidget widget, const QString& text)
{
    widget.text = text;
    return widget;
}

// Width and height are text, as in "100.0", which the session's sizeOf has to read as the number
// 100.
inline StandInWidget withSize(StandInWidget widget, const QString& width, const QString& height)
{
    widget.size = std::pair{width, height};
    return widget;
}

// app (App) › material (MaterialApp, framework) › home (HomePage) › column (Column, framework) ›
//   title (Text "Hello"), pad (Padding, framework) › rich (RichText, framework),
//   greeting (Greeting) › g1 (Text ""), g2 (Text "Hi there")
inline StandInWidget sampleTree()
{
    using S = QString;
    // Tests depend on the details here: the lines and columns, the two sizes (home and title),
    // greeting having no size, and g1's empty text, which makes a search for text move on to g2.
    return local(S("app"), S("App"), S("lib/main.dart"), 10, 3,
                 {framework(S("material"), S("MaterialApp"),
                            {withSize(local(S("home"), S("HomePage"), S("lib/home.dart"), 5, 3,
                                            {framework(S("column"), S("Column"),
                                                       {withSize(withText(local(S("title"), S("Text"), S("lib/home.dart"), 8, 7), S("Hello")),
                                                                 S("100.0"), S("20.0")),
                                                        framework(S("pad"), S("Padding"), {framework(S("rich"), S("RichText"))}),
                                                        local(S("greeting"), S("Greeting"), S("lib/home.dart"), 12, 7,
                                                              {withText(local(S("g1"), S("Text"), S("lib/greeting.dart"), 3, 5), S("")),
                                                               withText(local(S("g2"), S("Text"), S("lib/greeting.dart"), 4, 5),
                                                                        S("Hi there"))})})}),
                                      S("400.0"), S("800.0"))})});
}

class StandInTest : public ::testing::Test {
protected:
    // A test may call setTree again later to replace this tree.
    StandInTest() { service.setTree(sampleTree()); }

    // A session on the stand-in's isolate, attached the way the inspector attaches (marker added).
    std::shared_ptr<InspectorSession> openSession()
    {
        // The connection must be open before the isolate is asked for its extensions, and those
        // must be known before the session is built, because it does not call an extension missing
        // from its set.
        varnel::testing::runTask(client->open(service.uri()));
        const QList<QString> extensions = varnel::testing::runTask(client->getIsolate(QStringLiteral("isolates/1")));
        // The group and marker are fixed values, so tests can compare the parameters sent word for
        // word.
        auto session = std::make_shared<InspectorSession>(QSet<QString>(extensions.begin(), extensions.end()),
                                                          QStringLiteral("varnel-preview-0123456789abcdef"), QStringLiteral("isolates/1"),
                                                          QStringLiteral("file:///__varnel_preview_inspector__/fedcba9876543210/"),
                                                          client, time, time);
        // Without the marker among the roots, the session's generation check would take the
        // running app for a restarted one.
        varnel::testing::runTask(session->addPubRoots({QStringLiteral("file:///p/"), session->markerUri()}));
        return session;
    }

    // Members are destroyed in reverse order, so the fixture releases its client before the
    // service and the clock go away.
    varnel::testing::FakeTime time;
    StandInDebugService service;
    std::shared_ptr<VmServiceClient> client = makeVmServiceClient();
};

} // namespace varnel::preview_inspector::testing
