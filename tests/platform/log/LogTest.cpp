/*
 * Sends messages through a log and compares what its capture list and its file hold afterwards.
 * The fixture turns the console off and capture on for each test, and tests that need a file open
 * one themselves. A message goes to both sinks, with the level letter added in the file alone.
 * Files are read while the log still has them open, so a line must have reached the file by the
 * time the logging call returns.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

using namespace std::string_literals;

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        log.setConsole(false);
        log.setCapture(true);
    }
    sc::Log log;
};

TEST_F(LogTest, CaptureKeepsTextsUnchangedAndFiltersByLevel) {
    log.info("Score: 12");
    log.warning("  spaced  ");
    log.error("Z.GameManager missing");
    log.info("Score: 12");

    EXPECT_EQ(log.capturedTexts(),
              (std::vector<std::string>{"Score: 12", "  spaced  ", "Z.GameManager missing", "Score: 12"}));
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error), std::vector<std::string>{"Z.GameManager missing"});
    EXPECT_EQ(log.count("Score: 12"), 2u);
    // count and contains compare whole texts, so the beginning of a captured message is not a
    // match.
    EXPECT_FALSE(log.contains("Score:"));
    log.clearCapture();
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(LogTest, FileLinesStartWithTheLevelLetter) {
    const auto path =
        std::filesystem::temp_directory_path() / ("sc-log-test-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log.openFile(path.string()));
    log.info("one");
    log.warning("two");
    log.error("three");

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "I one\nW two\nE three\n");
    std::filesystem::remove(path);
}

TEST_F(LogTest, ControlCharactersAreWrittenEscapedInEverySink) {
    const auto path =
        std::filesystem::temp_directory_path() / ("sc-log-escape-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(log.openFile(path.string()));
    // The s suffix makes a std::string that keeps the zero character and the text after it. A
    // plain literal would end at "Ca".
    log.error("Scene \"Ca\0se\" is not in the build list"s);
    // Unescaped, the line break would make the rest look like a separate error entry in the file.
    // The tab is the one control character here that passes unchanged.
    log.info("two\nE forged line\r\x1b[31m\tend\x7f");

    EXPECT_EQ(log.capturedTexts(), (std::vector<std::string>{
                                       "Scene \"Ca\\x00se\" is not in the build list",
                                       "two\\nE forged line\\r\\x1b[31m\tend\\x7f",
                                   }));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(
        text.str(),
        "E Scene \"Ca\\x00se\" is not in the build list\nI two\\nE forged line\\r\\x1b[31m\tend\\x7f\n");
    std::filesystem::remove(path);
}

TEST_F(LogTest, LinesFromManyThreadsArriveWhole) {
    constexpr int threads = 4, lines = 500;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([this, t] {
            for (int i = 0; i < lines; ++i) log.info("thread " + std::to_string(t));
        });
    // All threads must be finished before the capture is read, or the counts below could come up
    // short.
    for (auto& th : pool) th.join();

    ASSERT_EQ(log.captured().size(), static_cast<size_t>(threads * lines));
    // Whole texts are compared, so a line mixed with another thread's would be missing from its
    // count of 500.
    for (int t = 0; t < threads; ++t) EXPECT_EQ(log.count("thread " + std::to_string(t)), size_t{lines});
}

} // namespace
