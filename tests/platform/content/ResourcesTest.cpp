#include <gtest/gtest.h>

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
    sc::Run run{log};
    ResourcesTest() {
        log.setConsole(false);
        log.setCapture(true);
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
        log.clearCapture();
        auto asset = Resources::load<TestSettings>(ContentFolder(SC_TEST_CONTENT "/" + std::string(c.folder)),
                                                   log, c.name);
        EXPECT_EQ(asset, nullptr);
        auto lines = log.capturedTexts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Resource \"" + std::string(c.name) + "\" not found"), std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

TEST_F(ResourcesTest, BadFieldsAreReportedAndTheOtherFieldsStillLoad) {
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

} // namespace
