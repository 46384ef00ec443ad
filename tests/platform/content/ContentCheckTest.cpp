#include <gtest/gtest.h>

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
        "Bad.json: field \"level\": expected int",
        "Bad.json: unknown field \"colour\" for TestSettings",
        "Broken.json: bad JSON",
        "Mystery.json: unknown asset type \"NoSuchAsset\"",
        "Content check: 13 problem(s) in 8 scene(s), 3 resource(s)",
    };
    auto lines = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(lines.size(), std::size(expected)) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

TEST_F(ContentCheckTest, LeavesTheCurrentRunAsItWas) {
    sc::Run run{log};
    run.world().createObject("Mine");
    checkContent(ContentFolder(SC_TEST_CONTENT "/clean"), log);
    EXPECT_EQ(&Run::current(), &run);
    EXPECT_EQ(run.world().objectCount(), 1u);
}

} // namespace
