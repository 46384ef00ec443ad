/*
 * Turns the time left at a win into stars and keeps the best result for a level and scene in a
 * BestResults table. The table is opened on first use and held in the run's statics, so callers
 * within a run share it. record() offers a row and reads the best one back, while bestOfLevel()
 * and the results step walk through all rows.
 */
#include "framework/LevelResults.h"

#include <memory>

#include "framework/FrameworkTypes.h"
#include "platform/core/Run.h"
#include "platform/core/Value.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/prefs/PreferenceStore.h"

namespace Z {

namespace {

// results stays null until table() first opens it; lastStars can be read before that and is then
// 0.
struct Table {
    std::unique_ptr<sc::BestResults> results;
    int lastStars = 0;
};

std::string rowsJson(sc::Run& run) {
    std::string out = "[";
    for (const sc::BestResults::Row& r : LevelResults::table(run).all()) {
        // Before the first row the text holds only the bracket, so a length of 1 means no comma is
        // due.
        if (out.size() > 1) out += ", ";
        out += "{\"level\": " + std::to_string(r.number) + ", \"scene\": " + sc::jsonQuote(r.name) +
               ", \"bestTimeLeft\": " + sc::jsonNumber(r.value) + ", \"stars\": " + std::to_string(r.grade) +
               "}";
    }
    return out + "]";
}

const sc::StepHandler resultsStep{
    .key = "results",
    .check = [](const sc::Value& v) -> std::string {
        return v.isString() ? std::string()
                            : "a results label: " + sc::typeMismatch(sc::json_type::String, v);
    },
    .run = [](sc::StepContext& ctx) { ctx.dump(rowsJson(ctx.run())); },
};

} // namespace

namespace framework {
void addResultsStep(sc::StepRegistry& registry) { registry.add(resultsStep); }
} // namespace framework

int LevelResults::starsFor(float timeLeft, float timeLimit) {
    // Keeps a zero or negative limit out of the division below; such a level earns one star.
    if (timeLimit <= 0) return 1;
    const float share = timeLeft / timeLimit;
    // With a limit of 120, 60 left gives 0.5 and three stars, 30 gives 0.25 and two, 29 gives one.
    if (share >= 0.5f) return 3;
    if (share >= 0.25f) return 2;
    return 1;
}

int LevelResults::currentLevel(sc::Run& run) {
    sc::PreferenceStore& prefs = run.prefs();
    const int n = prefs.getInt("LevelNo", 0);
    // With the flag at 1, a stored 3 is reported as 7 and a stored 6 as 10, while 2 and 7 pass
    // unchanged.
    if (prefs.getInt("Levelswaping", 0) == 1 && n >= 3 && n <= 6) return n + 4;
    return n;
}

sc::BestResults& LevelResults::table(sc::Run& run) {
    Table& t = run.statics<Table>();
    if (!t.results)
        t.results = sc::BestResults::open(run.hasPreferences() ? run.prefs().path() : "", run.log());
    return *t.results;
}

LevelResults::Best LevelResults::record(sc::Run& run, int level, const std::string& scene, float timeLeft,
                                        float timeLimit) {
    if (timeLeft < 0) timeLeft = 0;
    // Holds the stars of this attempt, even when the stored best is higher.
    run.statics<Table>().lastStars = starsFor(timeLeft, timeLimit);
    table(run).offer({level, scene, timeLeft, starsFor(timeLeft, timeLimit)});
    return best(run, level, scene).value_or(Best{timeLeft, starsFor(timeLeft, timeLimit)});
}

std::optional<LevelResults::Best> LevelResults::best(sc::Run& run, int level, const std::string& scene) {
    auto row = table(run).get(level, scene);
    if (!row) return std::nullopt;
    return Best{float(row->value), row->grade};
}

int LevelResults::lastStars(sc::Run& run) { return run.statics<Table>().lastStars; }

std::optional<LevelResults::Best> LevelResults::bestOfLevel(sc::Run& run, int level) {
    std::optional<Best> out;
    // Stars outrank time: a row with 2 stars and 40 left beats one with 1 star and 50 left. Time
    // decides only between equal stars.
    for (const sc::BestResults::Row& r : table(run).all())
        if (r.number == level &&
            (!out || r.grade > out->stars || (r.grade == out->stars && r.value > out->timeLeft)))
            out = Best{float(r.value), r.grade};
    return out;
}

} // namespace Z
