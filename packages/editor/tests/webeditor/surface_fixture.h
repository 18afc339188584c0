/*
 * Builds a surface over the fake page from inputs naming two in-memory documents, a history
 * handoff and a save log. start() creates the surface and runs onReady() to its end; a test then
 * changes a document or the page and calls settle() or advance() before it checks. Coroutines are
 * driven to completion by runTask, so tests read as plain sequences. The handoff and the surface
 * share one fake clock.
 */
#pragma once
// One surface over the fake page with two documents, time moved by hand.

#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "editor/tests/webeditor/fake_monaco_page.h"
#include "editor/webeditor/varnel_monaco_surface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

namespace varnel::editor::testing {

class SurfaceFixture : public ::testing::Test {
protected:
    varnel::testing::FakeTime time;
    LineEditingController a{QStringLiteral("alpha\nbeta\n")};
    LineEditingController b{QStringLiteral("bravo\n")};
    VarnelMonacoHistoryHandoff handoff{time, time};
    FakeMonacoPage page;
    // Declared after the documents, the handoff and the page, so it is destroyed before the
    // objects it points to.
    std::unique_ptr<VarnelMonacoSurface> surface;
    QStringList saved;

    const QString uriA = VarnelMonacoSurface::modelUri(QStringLiteral("/w/a.txt"));
    const QString uriB = VarnelMonacoSurface::modelUri(QStringLiteral("/w/b.dart"));

    VarnelMonacoSurfaceInputs inputs(std::optional<QString> active = QStringLiteral("a.txt"))
    {
        VarnelMonacoSurfaceInputs given;
        given.historyHandoff = &handoff;
        // The number by which tests address this surface in the handoff and its mailbox.
        given.scope = 1;
        given.documents = {{QStringLiteral("a.txt"), QStringLiteral("/w/a.txt"), &a}, {QStringLiteral("b.dart"), QStringLiteral("/w/b.dart"), &b}};
        given.activePath = active;
        given.onSave = [this](const QString& path) { saved << path; };
        return given;
    }

    void start(VarnelMonacoSurfaceInputs given)
    {
        // The new surface is built before the old one is destroyed, so tests that start in a loop
        // reset it first.
        surface = std::make_unique<VarnelMonacoSurface>(std::move(given), time);
        varnel::testing::runTask(surface->onReady(&page));
    }
    void start() { start(inputs()); }

    // Lets queued work run without moving the clock.
    void settle()
    {
        // Handling one event may queue another, so several rounds run; the fixed count keeps
        // endless reposting from hanging the test.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        varnel::testing::runTask(surface->waitForReadiness());
    }
    void advance(std::chrono::milliseconds by)
    {
        time.advance(by);
        settle();
    }
    template <class T>
    T run(QCoro::Task<T> task)
    {
        return varnel::testing::runTask(std::move(task));
    }
    // The failure text of `task`, empty when it succeeded.
    template <class T>
    QString failureOf(QCoro::Task<T> task)
    {
        // Only these two failure types become text; anything else escapes and fails the test.
        try {
            varnel::testing::runTask(std::move(task));
        } catch (const StateError& failure) {
            return failure.message();
        } catch (const FormatError& failure) {
            return failure.message();
        }
        return {};
    }
};

} // namespace varnel::editor::testing
