// The driver's "drive" step: inputs held until changed, on the vehicles the player
// drives or on a named one, and script errors found before the first frame.
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "VehicleFixture.h"
#include "platform/driver/Driver.h"
#include "platform/driver/DriverScript.h"
#include "platform/driver/ScriptError.h"

namespace sc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Plays short JSON scripts through the real Driver and checks its exit code, the log and the
// values it dumps. A "drive" step sets inputs, "frames" lets them act, and a "query" writes a line
// to the dump file, which values() reads once play() has returned. Argument errors are tested
// through readError(), which parses a script without running it.
class DriveStep : public VehicleFixture {
protected:
    // The process id and the test's name keep tests running at the same time from sharing a dump
    // file.
    DriveStep()
        : dumpPath(std::filesystem::temp_directory_path() /
                   ("sc-drive-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl")) {}
    ~DriveStep() override { std::filesystem::remove(dumpPath); }

    // Takes the steps as comma-separated JSON objects and returns the driver's exit code. The
    // Driver is a temporary, gone before a test reads the dump.
    int play(const std::string& steps) {
        const DriverScript script = DriverScript::fromText("{\"steps\": [" + steps + "]}", "drive.json");
        return Driver(run, script, {.dumpPath = dumpPath.string()}).play();
    }
    // The "value" of each dump line.
    std::vector<std::string> values() const {
        std::ifstream in(dumpPath);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            // The searched text is 11 characters long and "value" is taken to be the last key.
            // Length minus 12 also drops the closing brace: in {"a":1, "value": 0} it is found at
            // 6 of 19 characters, which leaves 1 character, "0".
            const auto at = line.find(", \"value\": ");
            out.push_back(line.substr(at + 11, line.size() - at - 12));
        }
        return out;
    }
    static std::string query(const std::string& target, const std::string& field) {
        return R"({"query": {"target": ")" + target + R"(", "component": "VehicleController", "field": ")" +
               field + "\"}}";
    }
    // Returns the error's text, or an empty string if the script is accepted.
    static std::string readError(const std::string& step) {
        try {
            DriverScript::fromText("{\"steps\": [" + step + "]}", "drive.json");
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path dumpPath;
};

TEST_F(DriveStep, HoldsItsInputsOnThePlayersVehicleUntilChanged) {
    ambulance();
    VehicleController& parked = ambulance({10, 1.1f, 0}, "Parked");
    parked.playerControlled = false;
    // The second "drive" names only steer, so throttle must keep its 1 from the first while steer
    // goes from 0.5 to 0.
    ASSERT_EQ(play(R"({"frames": 30}, {"drive": {"throttle": 1, "steer": 0.5}}, {"frames": 100},
                      {"drive": {"steer": 0}}, {"frames": 1}, )" +
                   query("Ambulance", "throttle") + ", " + query("Ambulance", "steer") + ", " +
                   query("Parked", "throttle")),
              Driver::exitOk);
    const auto v = values();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], "1");
    EXPECT_EQ(v[1], "0");
    EXPECT_EQ(v[2], "0") << "a vehicle the player does not drive is left alone";
}

TEST_F(DriveStep, DrivesTheNamedVehicleEvenWhenThePlayerDoesNot) {
    VehicleController& truck = ambulance({0, 1.1f, 0}, "Truck");
    // Without a target this vehicle would be passed over; naming it is what lets the step reach
    // it.
    truck.playerControlled = false;
    ASSERT_EQ(play(R"({"frames": 30}, {"drive": {"target": "Truck", "throttle": 1}}, {"frames": 150}, )" +
                   query("Truck", "currentSpeed")),
              Driver::exitOk);
    ASSERT_EQ(values().size(), 1u);
    EXPECT_GT(std::stof(values()[0]), 20);
}

TEST_F(DriveStep, FailsWithoutAPlayersVehicle) {
    VehicleController& parked = ambulance({0, 1.1f, 0}, "Parked");
    parked.playerControlled = false;
    // The script itself is valid, so the failure comes while playing: as an exit code and a log
    // line with the step's index, not as an exception.
    EXPECT_EQ(play(R"({"drive": {"brake": 1}})"), Driver::exitScriptError);
    EXPECT_TRUE(
        log.contains("drive.json: step 0 (\"drive\"): no VehicleController takes the player's input now"));
}

TEST_F(DriveStep, FailsOnATargetThatIsNoVehicle) {
    // The object exists but lacks the component, which gives a different message from having no
    // player's vehicle.
    run.world().createObject("Sign", {});
    EXPECT_EQ(play(R"({"drive": {"brake": 1, "target": "Sign"}})"), Driver::exitScriptError);
    EXPECT_TRUE(log.contains("drive.json: step 0 (\"drive\"): \"Sign\" has no VehicleController"));
}

TEST_F(DriveStep, BadArgumentsAreFoundWhenTheScriptIsRead) {
    EXPECT_THAT(readError(R"({"drive": {"throttle": 1.5}})"),
                HasSubstr("\"throttle\" must lie in -1..1, got 1.5"));
    EXPECT_THAT(readError(R"({"drive": {"brake": -0.5}})"),
                HasSubstr("\"brake\" must lie in 0..1, got -0.5"));
    // A target alone changes no input, so the step is refused.
    EXPECT_THAT(readError(R"({"drive": {"target": "Truck"}})"), HasSubstr("at least one of"));
    EXPECT_THAT(readError(R"({"drive": {"gear": 2}})"), HasSubstr("gear"));
    EXPECT_THAT(readError(R"({"drive": {"steer": "left"}})"), HasSubstr("steer"));
    // The limits themselves are allowed. No "Truck" exists here, so reading a script doesn't look
    // its target up.
    EXPECT_EQ(readError(R"({"drive": {"throttle": -1, "steer": 1, "brake": 0, "target": "Truck"}})"), "");
}

} // namespace
} // namespace sc::test
