/*
 * Feeds JSON replies about workspaces, members and invitations to their readers and checks which
 * are accepted and which error refuses the others. Builder functions produce valid JSON; a table
 * case changes a fresh copy of it and passes it to a reader through teamOutcome, which turns the
 * result or the exception into text that can be compared. Since each table starts from or includes
 * an accepted value, a refusal can be put down to the change made. The remaining checks look at
 * the values read: encoding and reading back, lookups by id, permission counts, role labels and
 * the time left on an invitation.
 */
#include "customer_app/model/customer_ide_workspace.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// Serves as the user of the catalog, the roster and the inbox. In the roster it is also the id of
// the first member, which makes that member the viewer whose rights the roster rules look at.
const char* const teamUserId = "6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b";

// Makes a 48-character key of lower-case hex digits that ends in n. Different numbers give
// different keys, so a test can name a workspace or an invitation by a small integer. Callers pass
// positive numbers.
std::string teamKey(int n)
{
    std::string key(48, '0');
    const std::string digits = QString::number(n, 16).toStdString();
    // Overwrites the last zeros instead of appending, which keeps the length at 48. For n = 101
    // the digits are "65", so positions 46 and 47 are replaced.
    key.replace(48 - digits.size(), digits.size(), digits);
    return key;
}

// Only workspace 1 is the default one. The creation time carries a +09:00 offset on purpose for
// the encoding test: 09:00 there is midnight UTC, so a reader that ignored the offset would give a
// different instant.
Json teamWorkspace(int n)
{
    return Json{{"id", teamKey(n)}, {"name", "작업 공간"},   {"role", "admin"},   {"memberCount", 1},
                {"appCount", 3},    {"createdAt", "2026-12-01T09:00:00+09:00"}, {"isDefault", n == 1}};
}

// The selected id is teamKey(1), so count has to be at least 1 for the catalog to be valid. Two
// workspaces by default leave a second entry that a case can turn into a duplicate of the first.
Json teamCatalog(int count = 2)
{
    Json list = Json{{"schema", 1}, {"userId", teamUserId}, {"revision", 4}, {"selectedWorkspaceId", teamKey(1)},
                     {"createdWorkspaceId", nullptr}, {"workspaces", Json::array()}};
    for (int n = 1; n <= count; ++n)
        list["workspaces"].push_back(teamWorkspace(n));
    return list;
}

// The agent permission stays off whatever the argument is, so the default set has four of its five
// permissions on. MemberCountsPermissionsAndLabelsRoles depends on both facts.
Json teamPermissions(bool on = true)
{
    return Json{{"builder", on}, {"code", on}, {"agent", false}, {"deploy", on}, {"members", on}};
}

// Members built here differ only in user id and role. They share the project id "p1", which shows
// that project ids have to be unique within one member and not across the roster.
Json teamMember(const char* userId, const char* role = "admin")
{
    return Json{{"userId", userId},   {"role", role},          {"enabled", true},        {"blocked", false},
                {"version", 2},       {"name", "김"},          {"email", "k@example.test"}, {"businessName", "가게"},
                {"lastSeenAt", nullptr}, {"permissions", teamPermissions()},
                {"projects", Json::array({Json{{"id", "p1"}, {"name", "앱"}, {"createdAt", "2026-12-01T00:00:00Z"}}})}};
}

// Ids start at teamKey(101) for n = 1, away from the small numbers used for workspaces. The inbox
// test relies on this offset when it writes teamKey(101) to repeat the first invitation's id.
Json teamInvitation(int n, const std::string& workspace = teamKey(1))
{
    return Json{{"id", teamKey(100 + n)},          {"workspaceId", workspace},
                {"email", "new@example.test"},     {"role", "customer"},
                {"createdAt", "2026-12-01T00:00:00Z"}, {"expiresAt", "2026-12-08T00:00:00Z"},
                {"version", 0},                    {"deliveryState", "sent"},
                {"sentAt", nullptr},               {"workspaceName", "작업 공간"}};
}

// The order of the members matters to the cases: index 0 is the viewer, an admin with the members
// permission, and index 1 is a customer. Changes at index 0 test what the viewer must be allowed,
// changes at index 1 test the rules for a single record.
Json teamRoster()
{
    return Json{{"schema", 1},
                {"workspaceId", teamKey(1)},
                {"workspaceName", "작업 공간"},
                {"userId", teamUserId},
                {"observedAt", "2026-12-02T00:00:00Z"},
                {"members", Json::array({teamMember(teamUserId), teamMember("00000000-0000-0000-0000-000000000002", "customer")})},
                {"invitations", Json::array({teamInvitation(1)})}};
}

// "ok", "type error", or the format error's message.
QString teamOutcome(const std::function<void()>& read)
{
    // An exception of another type is not caught here, so it ends the test instead of being taken
    // for an outcome.
    try {
        read();
        return QStringLiteral("ok");
    } catch (const CustomerTypeError&) {
        return QStringLiteral("type error");
    } catch (const FormatError& error) {
        return error.message();
    }
}

// One row of a table: change edits valid JSON in place, and outcome is the complete text expected
// from teamOutcome, not a part of it.
struct TeamCase {
    const char* name;
    // Takes the value by reference so that a row can alter one member or replace the whole
    // document, as the rows with 100 and 101 workspaces do.
    std::function<void(Json&)> change;
    const char* outcome;
};

TEST(CustomerIdeWorkspaces, CatalogRulesEachFailWithTheirOwnError)
{
    // The limit is 100 workspaces, inclusive. A selected or created id must belong to a listed
    // workspace, but may also be null, and the created one may be missing altogether. A schema
    // number of the wrong value and one of the wrong type give different errors, as do faults in
    // the catalog and an entry that is no object.
    const TeamCase cases[] = {
        {"as given", [](Json&) {}, "ok"},
        {"100 workspaces", [](Json& j) { j = teamCatalog(100); }, "ok"},
        {"101 workspaces", [](Json& j) { j = teamCatalog(101); }, "Invalid IDE workspace catalog"},
        {"duplicate id", [](Json& j) { j["workspaces"][1]["id"] = teamKey(1); }, "Invalid IDE workspace catalog"},
        {"selected not listed", [](Json& j) { j["selectedWorkspaceId"] = teamKey(9); }, "Invalid IDE workspace catalog"},
        {"created not listed", [](Json& j) { j["createdWorkspaceId"] = teamKey(9); }, "Invalid IDE workspace catalog"},
        {"created listed", [](Json& j) { j["createdWorkspaceId"] = teamKey(2); }, "ok"},
        {"created absent", [](Json& j) { j.erase("createdWorkspaceId"); }, "ok"},
        {"selected null", [](Json& j) { j["selectedWorkspaceId"] = nullptr; }, "ok"},
        {"user id not a UUID", [](Json& j) { j["userId"] = "admin"; }, "Invalid IDE workspace catalog"},
        {"upper-case user id", [](Json& j) { j["userId"] = "6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B"; }, "ok"},
        {"revision -1", [](Json& j) { j["revision"] = -1; }, "Invalid IDE workspace catalog"},
        {"schema 2", [](Json& j) { j["schema"] = 2; }, "Unknown IDE workspace schema"},
        {"schema as text", [](Json& j) { j["schema"] = "1"; }, "type error"},
        {"workspace not an object", [](Json& j) { j["workspaces"][0] = "x"; }, "type error"},
    };
    for (const TeamCase& c : cases) {
        // Built anew for each row, so one row's change cannot leak into the next.
        Json list = teamCatalog();
        c.change(list);
        // EXPECT instead of ASSERT lets the remaining rows run after a mismatch, and the row's
        // name tells which one failed.
        EXPECT_EQ(teamOutcome([&] { CustomerIdeWorkspaces::fromJson(list); }), QString::fromUtf8(c.outcome)) << c.name;
    }
}

TEST(CustomerIdeWorkspaces, WorkspaceRulesEachFailWithInvalidIdeWorkspace)
{
    // Name length is limited to 80 code points, not bytes: 80 Hangul syllables take 240 bytes in
    // UTF-8 and pass, while 81 fail. A workspace needs at least one member but may have no apps,
    // hence the different results for a count of 0.
    const TeamCase cases[] = {
        {"80 Hangul syllables", [](Json& j) { j["name"] = toStd(QString(80, QChar(0xAC00))); }, "ok"},
        {"81 Hangul syllables", [](Json& j) { j["name"] = toStd(QString(81, QChar(0xAC00))); }, "Invalid IDE workspace"},
        // 80 code points outside the basic plane are 160 UTF-16 units and still fit.
        {"80 emoji", [](Json& j) { j["name"] = toStd(QString::fromUcs4(std::u32string(80, U'\U0001F600').data(), 80)); }, "ok"},
        {"line feed", [](Json& j) { j["name"] = "작업\n공간"; }, "Invalid IDE workspace"},
        {"only spaces", [](Json& j) { j["name"] = "   "; }, "Invalid IDE workspace"},
        {"U+007F", [](Json& j) { j["name"] = "작업\x7f"; }, "Invalid IDE workspace"},
        {"upper-case hex id", [](Json& j) { j["id"] = std::string(47, '0') + "A"; }, "Invalid IDE workspace"},
        {"47-character id", [](Json& j) { j["id"] = std::string(47, '0'); }, "Invalid IDE workspace"},
        {"role owner", [](Json& j) { j["role"] = "owner"; }, "Invalid IDE workspace"},
        {"memberCount 0", [](Json& j) { j["memberCount"] = 0; }, "Invalid IDE workspace"},
        {"appCount 0", [](Json& j) { j["appCount"] = 0; }, "ok"},
        {"appCount -1", [](Json& j) { j["appCount"] = -1; }, "Invalid IDE workspace"},
        {"isDefault missing", [](Json& j) { j.erase("isDefault"); }, "type error"},
    };
    for (const TeamCase& c : cases) {
        Json workspace = teamWorkspace(1);
        c.change(workspace);
        EXPECT_EQ(teamOutcome([&] { CustomerIdeWorkspace::fromJson(workspace); }), QString::fromUtf8(c.outcome)) << c.name;
    }
}

TEST(CustomerIdeWorkspaces, EncodesWithoutTheCreatedWorkspaceAndReadsBack)
{
    Json reply = teamCatalog();
    // Set to a listed id so that there is a value for encode to leave out; the fixture's null
    // would prove nothing.
    reply["createdWorkspaceId"] = teamKey(2);
    const CustomerIdeWorkspaces list = CustomerIdeWorkspaces::fromJson(reply);
    EXPECT_EQ(list.createdWorkspaceId, QString::fromStdString(teamKey(2)));
    // 09:00 at +09:00 is 00:00 UTC on the same day.
    EXPECT_EQ(list.workspaces[0].createdAt, *parseIso(u"2026-12-01T00:00:00Z"));
    ASSERT_TRUE(list.find(QString::fromStdString(teamKey(2))));
    EXPECT_FALSE(list.find(QString::fromStdString(teamKey(3))));

    const QString text = list.encode();
    const Json written = parseJson(text.toUtf8());
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items())
        keys.push_back(key);
    // The comparison depends on order, and the expected order is not alphabetical, so Json has to
    // keep members in the order they were written. createdWorkspaceId must be absent, not null.
    EXPECT_EQ(keys, (std::vector<std::string>{"schema", "userId", "revision", "selectedWorkspaceId", "workspaces"}));
    // Times are written in UTC with three digits of milliseconds, whatever offset they were read
    // with.
    EXPECT_EQ(written["workspaces"][0]["createdAt"], "2026-12-01T00:00:00.000Z");
    EXPECT_EQ(written["workspaces"][0].size(), 7u);

    const CustomerIdeWorkspaces back = CustomerIdeWorkspaces::fromJson(written);
    EXPECT_EQ(back.createdWorkspaceId, std::nullopt);
    CustomerIdeWorkspaces expected = list;
    // The created id is the one field that does not survive the round trip. Clearing it in a copy
    // lets a single equality check cover all the fields that operator== compares.
    expected.createdWorkspaceId.reset();
    EXPECT_EQ(back, expected);
}

TEST(CustomerIdeMembers, RosterRulesRefuseTheWholeRoster)
{
    // The viewer has to be listed, enabled, not blocked, an admin and holder of the members
    // permission. A fault inside one member still refuses the whole roster, but the message is
    // that of the inner rule, such as "Invalid project id", not the roster's. Permissions must be
    // exactly the five known ones: a missing one and a sixth are both refused.
    const TeamCase cases[] = {
        {"as given", [](Json&) {}, "ok"},
        {"viewer without members", [](Json& j) { j["members"][0]["permissions"]["members"] = false; }, "Invalid member snapshot"},
        {"viewer blocked", [](Json& j) { j["members"][0]["blocked"] = true; }, "Invalid member snapshot"},
        {"viewer disabled", [](Json& j) { j["members"][0]["enabled"] = false; }, "Invalid member snapshot"},
        {"viewer a customer", [](Json& j) { j["members"][0]["role"] = "customer"; }, "Invalid member snapshot"},
        {"viewer absent", [](Json& j) { j["members"].erase(0); }, "Invalid member snapshot"},
        {"duplicate member", [](Json& j) { j["members"][1]["userId"] = teamUserId; }, "Invalid member snapshot"},
        {"invitation of another workspace", [](Json& j) { j["invitations"][0]["workspaceId"] = teamKey(2); },
         "Invalid member snapshot"},
        {"duplicate invitation", [](Json& j) { j["invitations"].push_back(teamInvitation(1)); }, "Invalid member snapshot"},
        {"blank workspace name", [](Json& j) { j["workspaceName"] = " "; }, "Invalid member snapshot"},
        {"workspace id not a key", [](Json& j) { j["workspaceId"] = "w1"; }, "Invalid member snapshot"},
        {"schema 2", [](Json& j) { j["schema"] = 2; }, "Unknown member schema"},
        {"permissions lack deploy", [](Json& j) { j["members"][1]["permissions"].erase("deploy"); }, "Invalid member record"},
        {"sixth permission", [](Json& j) { j["members"][1]["permissions"]["billing"] = true; }, "Invalid member record"},
        {"version -1", [](Json& j) { j["members"][1]["version"] = -1; }, "Invalid member record"},
        {"duplicate project", [](Json& j) { j["members"][1]["projects"].push_back(j["members"][1]["projects"][0]); },
         "Invalid member record"},
        {"project id of 101", [](Json& j) { j["members"][1]["projects"][0]["id"] = std::string(101, 'p'); }, "Invalid project id"},
        {"empty project id", [](Json& j) { j["members"][1]["projects"][0]["id"] = ""; }, "Invalid project id"},
        {"role owner", [](Json& j) { j["members"][1]["role"] = "owner"; }, "Unknown member role"},
        {"member not an object", [](Json& j) { j["members"][1] = 7; }, "type error"},
        {"project not an object", [](Json& j) { j["members"][1]["projects"][0] = nullptr; }, "type error"},
        {"invitation not an object", [](Json& j) { j["invitations"][0] = Json::array(); }, "type error"},
        {"permission as text", [](Json& j) { j["members"][1]["permissions"]["code"] = "true"; }, "type error"},
    };
    for (const TeamCase& c : cases) {
        Json roster = teamRoster();
        c.change(roster);
        EXPECT_EQ(teamOutcome([&] { CustomerIdeMembers::fromJson(roster); }), QString::fromUtf8(c.outcome)) << c.name;
    }
}

TEST(CustomerIdeMembers, MemberCountsPermissionsAndLabelsRoles)
{
    const CustomerIdeMembers roster = CustomerIdeMembers::fromJson(teamRoster());
    const std::optional<CustomerIdeMember> viewer = roster.find(QString::fromLatin1(teamUserId));
    // Must stop the test on failure, because the next lines dereference the optional.
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->enabledPermissions(), 4);
    EXPECT_FALSE(viewer->has(CustomerIdePermission::agent));
    EXPECT_EQ(viewer->roleLabel(), QStringLiteral("Admin"));
    EXPECT_EQ(roster.members[1].roleLabel(), QStringLiteral("고객"));
    EXPECT_FALSE(roster.find(QStringLiteral("00000000-0000-0000-0000-000000000009")));
    // Ties position 4 of the table to the permission for managing members, so reordering the table
    // breaks this check.
    EXPECT_EQ(customerIdePermissionTable()[4].label, QStringLiteral("멤버 · 권한 관리"));
}

TEST(CustomerIdeInvitations, InvitationRulesAndTheDaysLeft)
{
    // The expiry must be later than the creation; an equal time is refused. A null sentAt is
    // accepted, as the unchanged row shows, but a text that cannot be parsed gives the date-time
    // error with the field's name.
    const TeamCase cases[] = {
        {"as given", [](Json&) {}, "ok"},
        {"expires when created", [](Json& j) { j["expiresAt"] = j["createdAt"]; }, "Invalid invitation"},
        {"delivery unknown", [](Json& j) { j["deliveryState"] = "queued"; }, "Invalid invitation"},
        {"role owner", [](Json& j) { j["role"] = "owner"; }, "Unknown member role"},
        {"id not a key", [](Json& j) { j["id"] = "i1"; }, "Invalid invitation"},
        {"sentAt unparsable", [](Json& j) { j["sentAt"] = "soon"; }, "Invalid date-time in sentAt: soon"},
    };
    for (const TeamCase& c : cases) {
        Json invitation = teamInvitation(1);
        c.change(invitation);
        EXPECT_EQ(teamOutcome([&] { CustomerIdeInvitation::fromJson(invitation); }), QString::fromUtf8(c.outcome)) << c.name;
    }

    const CustomerIdeInvitation invitation = CustomerIdeInvitation::fromJson(teamInvitation(1));
    const Timestamp expires = invitation.expiresAt;
    // The moment of expiry already counts as expired. Days left are rounded up: 25 hours before
    // expiry gives 2, exactly 24 hours gives 1, and a single microsecond still gives 1. From the
    // expiry on the result is 0, never negative in these rows.
    const struct {
        Timestamp at;
        bool expired;
        qint64 days;
    } times[] = {{expires, true, 0},
                 {expires + std::chrono::seconds(1), true, 0},
                 {expires - std::chrono::hours(25), false, 2},
                 {expires - std::chrono::hours(24), false, 1},
                 {expires - std::chrono::microseconds(1), false, 1}};
    for (const auto& t : times) {
        EXPECT_EQ(invitation.expired(t.at), t.expired) << formatIsoUtc(t.at).toStdString();
        EXPECT_EQ(invitation.daysLeft(t.at), t.days) << formatIsoUtc(t.at).toStdString();
    }
}

TEST(CustomerIdeInvitations, InboxRefusedWholeForAnInvitationWithoutWorkspaceName)
{
    // The two invitations come from different workspaces, which an inbox accepts although a roster
    // refuses an invitation of another workspace.
    const Json inbox = Json{{"schema", 1},
                            {"userId", teamUserId},
                            {"observedAt", "2026-12-02T00:00:00Z"},
                            {"invitations", Json::array({teamInvitation(1, teamKey(1)), teamInvitation(2, teamKey(2))})}};
    // Here the workspace name is required, and the refusal carries the inbox's message instead of
    // "Invalid invitation". One bad entry is enough to refuse the list, whichever position it has.
    const TeamCase cases[] = {
        {"as given", [](Json&) {}, "ok"},
        {"null workspace name", [](Json& j) { j["invitations"][1]["workspaceName"] = nullptr; }, "Invalid invitation inbox"},
        {"blank workspace name", [](Json& j) { j["invitations"][0]["workspaceName"] = ""; }, "Invalid invitation inbox"},
        {"duplicate id", [](Json& j) { j["invitations"][1]["id"] = teamKey(101); }, "Invalid invitation inbox"},
        {"schema 0", [](Json& j) { j["schema"] = 0; }, "Unknown invitation schema"},
    };
    for (const TeamCase& c : cases) {
        Json changed = inbox;
        c.change(changed);
        EXPECT_EQ(teamOutcome([&] { CustomerIdeInvitations::fromJson(changed); }), QString::fromUtf8(c.outcome)) << c.name;
    }
    Json many = inbox;
    many["invitations"] = Json::array();
    // Each of the 201 invitations has its own id, so the duplicate rule cannot be what refuses
    // this inbox.
    for (int n = 1; n <= 201; ++n)
        many["invitations"].push_back(teamInvitation(n));
    EXPECT_EQ(teamOutcome([&] { CustomerIdeInvitations::fromJson(many); }), QStringLiteral("Invalid invitation inbox"));
}

} // namespace
} // namespace varnel::customer_app
