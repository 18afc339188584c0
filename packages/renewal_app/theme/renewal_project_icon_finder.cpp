/*
 * Runs an icon search for each new root and publishes its progress and result as properties.
 * setRoot() clears the old file and raises `searching` before it starts the coroutine, and the
 * generation number handed to that coroutine lets only the latest search write back.
 */
#include "renewal_app/theme/renewal_project_icon_finder.h"

#include "renewal_app/theme/renewal_project_icon_search.h"

#include <QPointer>

namespace varnel::renewal_app {

void RenewalProjectIconFinder::setRoot(const QString& root)
{
    if (root == root_)
        return;
    root_ = root;
    emit rootChanged();
    const quint64 generation = ++generation_;
    setFile({});
    setSearching(true);
    QPointer<RenewalProjectIconFinder> self(this);
    // Everything is passed as a parameter because parameters live in the coroutine's frame, while
    // captures would end with the lambda object.
    auto search = [](QPointer<RenewalProjectIconFinder> self, QString root, quint64 generation) -> QCoro::Task<void> {
        std::optional<QString> found;
        try {
            found = co_await findProjectIcon(root);
        } catch (...) {
            // A search that throws counts as nothing found.
            found.reset();
        }
        if (!self || self->generation_ != generation)
            co_return;
        self->setFile(found.value_or(QString()));
        self->setSearching(false);
    };
    search(self, root, generation);
}

void RenewalProjectIconFinder::setFile(const QString& file)
{
    if (file == file_)
        return;
    file_ = file;
    emit fileChanged();
}

void RenewalProjectIconFinder::setSearching(bool searching)
{
    if (searching == searching_)
        return;
    searching_ = searching;
    emit searchingChanged();
}

} // namespace varnel::renewal_app
