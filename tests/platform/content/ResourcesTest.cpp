/*
 * Tests how Resources::load turns a name into a typed asset, and what it does when it cannot. The
 * short form takes folder and log from the current run, which the fixture has tied to the clean
 * folder; the long form is given both, so tests can point it elsewhere without touching the run. A
 * failure to find the asset gives null and a log line with the reason, whereas a bad field inside
 * a readable asset is only reported and the asset still comes back. The last test builds its own
 * folder tree to try symbolic links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentTypes.h"
#include "platform/content/Resources.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

const std::string clean = SC_TEST_CONTENT "/clean";
const std::string broken = SC_TEST_CONTENT "/broken";

struct ResourcesTest : ::testing::Test {
    Log log;
    // Declared after log because it is built with it, and so it is also destroyed first.
    sc::Run run{log};
    ResourcesTest() {
        log.setConsole(false);
        log.setCapture(true);
        // Must come before a load that names no folder, as this is where such a load finds its
        // content.
        ContentFolder::use(run, ContentFolder(clean));
    }
};

TEST_F(ResourcesTest, LoadsTheNamedAssetOfTheRequestedTypeFromTheRunsFolder) {
    auto s = Resources::load<TestSettings>("Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->link, "https://example.org/rate");
    EXPECT_EQ(s->level, 3);
    EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty());
}

TEST_F(ResourcesTest, AnythingButAnAssetOfThatTypeIsNotFound) {
    struct Case {
        const char* folder;
        const char* name;
        const char* why;
    } cases[] = {
        {"clean", "Other", "holds a OtherAsset, not a TestSettings"},
        {"clean", "Nothing", "no file"},
        {"clean", "../broken/resources/Bad", "leaves the content folder"},
        {"clean", "/etc/passwd", "leaves the content folder"},
        {"broken", "Broken", "bad JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count of exactly one line would include the cases before it.
        log.clearCapture();
        auto asset = Resources::load<TestSettings>(ContentFolder(SC_TEST_CONTENT "/" + std::string(c.folder)),
                                                   log, c.name);
        EXPECT_EQ(asset, nullptr);
        // Takes lines of every level, so a second message about the same failure would break the
        // count even if it were no error.
        auto lines = log.capturedTexts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Resource \"" + std::string(c.name) + "\" not found"), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

TEST_F(ResourcesTest, BadFieldsAreReportedAndTheOtherFieldsStillLoad) {
    // The file has two faults, a wrong type for "level" and an unknown "colour". Each costs one
    // line, and "link" is still read.
    auto s = Resources::load<TestSettings>(ContentFolder(broken), log, "Bad");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->link, "https://example.org");
    EXPECT_EQ(s->level, 1); // "three" is refused, the default stays
    auto lines = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Bad.json: field \"level\": expected int"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Bad.json: unknown field \"colour\" for TestSettings"), std::string::npos)
        << lines[1];
}

// Names are confined by what they resolve to: a link inside the folder is followed,
// one that leads out of it is refused like "..", and so is a folder linked out.
TEST_F(ResourcesTest, LinksAreFollowedOnlyInsideTheFolder) {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path() / "sc_resources_links";
    fs::remove_all(tmp);
    fs::create_directories(tmp / "content" / "resources");
    fs::create_directories(tmp / "outside");
    // Both files get this same valid text, so a refusal can only come from where the file lies,
    // not from what it holds.
    const std::string settings = R"({"type": "TestSettings", "level": 7})";
    std::ofstream(tmp / "content" / "resources" / "Real.json") << settings;
    std::ofstream(tmp / "outside" / "Stolen.json") << settings;
    // A relative target is resolved from the link's own directory, so this one stays inside
    // resources.
    fs::create_symlink("Real.json", tmp / "content" / "resources" / "Alias.json");
    fs::create_symlink(tmp / "outside" / "Stolen.json", tmp / "content" / "resources" / "Escape.json");
    // Makes "far/Stolen" a name without ".." whose last part is a plain file; only the directory
    // on the way leads out.
    fs::create_directory_symlink(tmp / "outside", tmp / "content" / "resources" / "far");
    const ContentFolder folder(tmp / "content");

    auto alias = Resources::load<TestSettings>(folder, log, "Alias");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->level, 7);
    for (const char* name : {"Escape", "far/Stolen"}) {
        EXPECT_EQ(Resources::load<TestSettings>(folder, log, name), nullptr) << name;
        // The capture is not cleared between the two names, so the newest line is the one that
        // belongs to this load.
        const auto lines = log.capturedTexts(LogLevel::Error);
        ASSERT_FALSE(lines.empty());
        // Both names must report the same final target, which shows that the resolved path is
        // judged and not the link's spelling.
        EXPECT_NE(lines.back().find("leads out of the content folder (a link to " +
                                    (tmp / "outside" / "Stolen.json").string() + ")"),
                  std::string::npos)
            << lines.back();
    }
    fs::remove_all(tmp);
}

} // namespace
