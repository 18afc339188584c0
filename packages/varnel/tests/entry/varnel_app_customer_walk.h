#pragma once
// The customer walks' shared steps on a real X display: the development seed's customer signed in
// by e-mail up to the shell's top bar, keyed items and texts of the window, the command search
// opened by Ctrl+K, and the stand-in's log of the requests it took.

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace varnel::app::testing {

class CustomerWalk : public SignedInWorkbenchWalk {
protected:
    using SignedInWorkbenchWalk::SignedInWorkbenchWalk;

    bool shownKey(const char* key) const { return shown(findInWindow(root, QString::fromLatin1(key))); }
    QString textOf(const char* key) const
    {
        QQuickItem* item = findInWindow(root, QString::fromLatin1(key));
        return item ? item->property("text").toString() : QString();
    }
    std::string texts() const { return shownTextsIn(root).join(QStringLiteral(" | ")).toStdString(); }

    // The development seed's account of `address` signed in by e-mail; true once the shell's top
    // bar shows. `prepare` readies the host before the entry starts.
    bool signInAsTheCustomer(const QString& address = QStringLiteral("customer@example.test"),
                             const std::function<void(VarnelAppHost&)>& prepare = {})
    {
        if (!startEntry(QStringLiteral(VARNEL_WALK_DEV_SEED), {}, prepare) || !signInByEmail(address))
            return false;
        if (!varnel::testing::pumpUntil([&] { return shownKey("customer.topbar"); }, kStepLimit)) {
            ADD_FAILURE() << "the sign-in did not reach the shell: " << texts();
            return false;
        }
        drawFrames(*window);
        return true;
    }

    // The walk's stand-in serves the apps' pages on its own address; as the program's web origin, as
    // the run command makes it, its pages pass the live preview's guard.
    bool signInWithTheStandInAsWebOrigin(const QString& address = QStringLiteral("customer@example.test"))
    {
        return signInAsTheCustomer(address, [this](VarnelAppHost&) { environment.set("VARNEL_WEB_ORIGIN", qgetenv("VARNEL_API_BASE")); });
    }

    // Ctrl+K until the command search shows (the shortcut reaches the window only while it has the
    // keyboard).
    bool openSearch()
    {
        window->requestActivate();
        return varnel::testing::pumpUntil([&] {
            if (shownKey("customer.command-search"))
                return true;
            QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
            return varnel::testing::pumpUntil([&] { return shownKey("customer.command-search"); }, std::chrono::seconds(2));
        }, kStepLimit);
    }

    // The stand-in's log of the requests to `path`, read from its control endpoint.
    QList<Json> requestsTo(const QString& path)
    {
        QNetworkAccessManager client;
        const QUrl base(qEnvironmentVariable("VARNEL_API_BASE"));
        QNetworkReply* reply = client.get(QNetworkRequest(base.resolved(QUrl(QStringLiteral("__fake/requests")))));
        varnel::testing::pumpUntil([&] { return reply->isFinished(); }, kStepLimit);
        const Json log = parseJson(reply->readAll());
        reply->deleteLater();
        QList<Json> found;
        if (log.is_array())
            for (const Json& entry : log)
                if (entry.is_object() && fromStd(entry.value("path", std::string())) == path)
                    found.append(entry);
        return found;
    }
};

} // namespace varnel::app::testing
