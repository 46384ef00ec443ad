/*
 * Runs checkContent over whole content folders and compares its return value and captured log with
 * what each folder should give. A sound folder gives 0 and no error line; a faulty one gives 1, an
 * error line for each problem and a closing summary that is logged as an error too. Error lines
 * are compared by position, so the order of reporting is part of what is tested. The tests also
 * hold the check to leaving no trace: no OrderRecorder gets its created callback, and the caller's
 * run stays current with its world unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ContentTypes.h"
#include "platform/content/ContentCheck.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

struct ContentCheckTest : ::testing::Test {
    Log log;
    ContentCheckTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
};

TEST_F(ContentCheckTest, SoundContentPassesWithExitZero) {
    EXPECT_EQ(checkContent(ContentFolder(SC_TEST_CONTENT "/clean"), log), 0);
    EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty()) << ::testing::PrintToString(log.capturedTexts());
    EXPECT_TRUE(
        log.contains("Content check: no problems in 2 scene(s), 2 resource(s) in " SC_TEST_CONTENT "/clean"));
}

TEST_F(ContentCheckTest, ListsEveryProblemWithFileAndPlaceAndRunsNoGameLogic) {
    // The counter belongs to the whole process, so tests that built real scenes earlier may have
    // raised it. It starts from zero here so that a single creation by the check shows.
    OrderRecorder::createdEver = 0;
    EXPECT_EQ(checkContent(ContentFolder(SC_TEST_CONTENT "/broken"), log), 1);
    EXPECT_EQ(OrderRecorder::createdEver, 0);
    const char* expected[] = {
        "build.json: scenes[7]: scene name \"../Outside\" leaves the content folder",
        "BadJson.scene.json: bad JSON",
        "UnknownType.scene.json: object \"Keep\", components[0]: unknown component type \"NoSuchType\"",
        "UnknownField.scene.json: object \"Keep\", components[0] (ContentProbe): unknown field \"colour\"",
        "WrongType.scene.json: object \"Keep\", components[0] (ContentProbe), field \"speed\": expected "
        "number",
        "UnresolvedRef.scene.json: object \"Keep\", components[0] (ContentProbe), field \"target\": "
        "unresolved ref",
        "DuplicateId.scene.json: object \"Twin\": duplicate id \"x\"",
        "EscapingAsset.scene.json: object \"Keep\", components[0] (ContentProbe), field \"icon\"",
        "Missing.scene.json: cannot open the file",
        "BadValues.scene.json: object \"Far\": position: element 0: number out of range for a float",
        "BadValues.scene.json: object \"Fast\", components[0] (ContentProbe), field \"speed\": number out of "
        "range for a float",
        "BadValues.scene.json: object \"Tiny\", components[0] (ContentProbe), field \"speed\": number too "
        "small "
        "for a float",
        "BadValues.scene.json: object \"Lost\", components[0] (ContentProbe), field \"icon\": asset "
        "\"sprites/missing.png\": " SC_TEST_CONTENT "/broken/sprites/missing.png: cannot open the file",
        "BadValues.scene.json: object \"Text\", components[0] (ContentProbe), field \"icon\": asset "
        "\"sprites/notes.png\": " SC_TEST_CONTENT "/broken/sprites/notes.png: not a decodable image",
        "Bad.json: field \"level\": expected int",
        "Bad.json: unknown field \"colour\" for TestSettings",
        "Broken.json: bad JSON",
        "Mystery.json: unknown asset type \"NoSuchAsset\"",
        "Content check: 18 problem(s) in 9 scene(s), 3 resource(s)",
    };
    // 18 problems and the summary make 19 lines, because the summary is an error as soon as there
    // is one problem.
    auto lines = log.capturedTexts(LogLevel::Error);
    // This has to stop the test on a mismatch: the loop below indexes expected by line number and
    // would read past its end if more lines came.
    ASSERT_EQ(lines.size(), std::size(expected)) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

// What the game could not start with or read at all: an empty build list, and
// resources that are a directory or a FIFO (reading one would block for good).
TEST_F(ContentCheckTest, ReportsAnEmptyBuildListAndResourcesThatAreNoFiles) {
    const auto root = std::filesystem::temp_directory_path() / "sc_check_empty";
    // Clears what an aborted earlier run left behind, since mkfifo fails on a path that already
    // exists.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    // A directory that carries a resource's file name. The call also creates the resources folder
    // that the FIFO below needs.
    std::filesystem::create_directories(root / "resources" / "ZSettings.json");
    std::ofstream(root / "scenes" / "build.json") << R"({"scenes": []})";
    ASSERT_EQ(::mkfifo((root / "resources" / "Other.json").c_str(), 0600), 0);
    EXPECT_EQ(checkContent(ContentFolder(root), log), 1);
    const std::string dir = root.string();
    const std::string expected[] = {
        dir + "/scenes/build.json: scenes: no scene to start: the build list is empty",
        dir + "/resources/Other.json: not a regular file (a FIFO)",
        dir + "/resources/ZSettings.json: not a regular file (a directory)",
        "Content check: 3 problem(s) in 0 scene(s), 2 resource(s) in " + dir,
    };
    auto lines = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(lines.size(), std::size(expected)) << ::testing::PrintToString(lines);
    // Whole lines are compared here, not parts of them. Other.json comes before ZSettings.json
    // although it was made later, so the order does not follow creation.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
    std::filesystem::remove_all(root);
}

TEST_F(ContentCheckTest, LeavesTheCurrentRunAsItWas) {
    sc::Run run{log};
    run.world().createObject("Mine");
    checkContent(ContentFolder(SC_TEST_CONTENT "/clean"), log);
    // Compares addresses: the current run must be this very object again after the check, not just
    // one that looks like it.
    EXPECT_EQ(&Run::current(), &run);
    EXPECT_EQ(run.world().objectCount(), 1u);
}

} // namespace
