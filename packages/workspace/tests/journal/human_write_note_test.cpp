/*
 * Tests the small notes that record, under `.varnel`, the staging path of a save by its id. A note
 * can be written only where the metadata folder already exists, and listing gives every note back,
 * with an empty path when its content cannot be used. Removing by id ends its life.
 */
#include "core/testing/temp_workspace.h"
#include "workspace/journal/human_write_note.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;

namespace {

class HumanWriteNoteTest : public varnel::testing::WorkspaceTest {
protected:
    VarnelLayout layout{workspace.root()};

    // The notes as "id=staging", in listing order sorted.
    std::string notes() const
    {
        QStringList found;
        for (const HumanWriteNote& note : humanWriteNotes(layout))
            found << note.id + '=' + note.staging;
        found.sort();
        return found.join(' ').toStdString();
    }
};

} // namespace

// A folder no gate ever opened gets no metadata folder from a save: nothing there would clean up.
TEST_F(HumanWriteNoteTest, WritesNothingWhereTheRootHasNoMetadataFolder)
{
    EXPECT_FALSE(writeHumanWriteNote(layout, "1-a", "d/.x.varnel-tmp-1-a"));
    EXPECT_FALSE(workspace.exists(".varnel"));
    EXPECT_EQ(notes(), "");
}

TEST_F(HumanWriteNoteTest, ListsWhatItWroteAndNamesUnreadableNotesWithoutAPath)
{
    // Any file below `.varnel` makes the metadata folder exist; the journal folders under it are
    // left for the first note to create.
    workspace.write(".varnel/probe", "");
    ASSERT_TRUE(writeHumanWriteNote(layout, "1-a", "d/.x.varnel-tmp-1-a"));
    ASSERT_TRUE(writeHumanWriteNote(layout, "2-b", ".y.varnel-tmp-2-b"));
    // Cut off in mid-write, this note keeps its id from the file name but has no path to offer.
    // The next one is whole but carries version 2, and it is listed the same way instead of having
    // its path taken on trust.
    workspace.write(".varnel/history/journal/human-writes/3-c.json", "{\"v\":1,\"stag");
    workspace.write(".varnel/history/journal/human-writes/4-d.json", "{\"v\":2,\"staging\":\"d/.z.varnel-tmp-4-d\"}");
    // The content is valid, but the file name does not have the form of a note id, so the file is
    // not listed at all and `d/kept.txt` is not mistaken for a staging file.
    workspace.write(".varnel/history/journal/human-writes/not-a-note.json", "{\"v\":1,\"staging\":\"d/kept.txt\"}");
    EXPECT_EQ(notes(), "1-a=d/.x.varnel-tmp-1-a 2-b=.y.varnel-tmp-2-b 3-c= 4-d=");

    removeHumanWriteNote(layout, "1-a");
    // No such note exists; removing it must neither fail nor touch the others.
    removeHumanWriteNote(layout, "9-z");
    EXPECT_EQ(notes(), "2-b=.y.varnel-tmp-2-b 3-c= 4-d=");
}
