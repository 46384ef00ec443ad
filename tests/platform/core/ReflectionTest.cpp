/*
 * Checks how described component types are read and written through JSON text, how their methods
 * are bound to arguments, and how strings are quoted. Each type lists its members in describe(),
 * and a namespace-scope Registration puts it into the TypeRegistry before the tests run. Tests
 * then take the TypeInfo from the registry or from a live component and get, set or bind through
 * it. Accessors need a component of the matching type, and run-scoped statics need a living Run.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Fields.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

enum class Mode { free_mode, score_mode };
// Lists the text for each enumerator; a name that is not here, such as "night", is refused on
// decoding. The specialisation stands outside the unnamed namespace because it must be declared in
// a namespace that encloses sc.
template <> struct sc::EnumNames<Mode> {
    static constexpr std::pair<const char*, Mode> values[] = {{"free_mode", Mode::free_mode},
                                                              {"score_mode", Mode::score_mode}};
};

namespace {

struct Row {
    int id = 0;
    std::string label;
    static void describe(Fields<Row>& f) {
        f.field("id", &Row::id);
        f.field("label", &Row::label);
    }
};

class Probe : public Component {
public:
    int count = 1;
    float speed = 2.5f;
    Mode mode = Mode::free_mode;
    Vec3 where;
    std::vector<Row> rows;
    Ref<SceneObject> target;
    std::string calls;
    // Both overloads append to calls in their own form, so the string shows which one ran, with
    // what value and in what order.
    void Set(int v) { calls += "int" + std::to_string(v) + ";"; }
    void Set(std::string s) { calls += "str" + s + ";"; }
    // Refers to the count of a Probe that belongs to the current run, not to a component on an
    // object, so it needs a current Run and starts at the default of 1 in each new one.
    static int& shared() { return Run::current().statics<Probe>().count; }
    static void describe(Fields<Probe>& f) {
        // The two casts further down the chain each pick one overload, since &Probe::Set alone is
        // ambiguous.
        f.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("mode", &Probe::mode)
            .field("where", &Probe::where)
            .field("rows", &Probe::rows)
            .field("target", &Probe::target)
            .method("Set", static_cast<void (Probe::*)(int)>(&Probe::Set))
            .method("Set", static_cast<void (Probe::*)(std::string)>(&Probe::Set))
            .staticField("shared", &Probe::shared);
    }
};
const Registration<Probe> registration{"Test.Probe"};

// Resolves the single id "t" to target and gives an empty Ref for other ids, which the field
// setter reports as an unresolved ref.
struct NoRefs : ValueResolver {
    Ref<SceneObject> target;
    Ref<SceneObject> resolveObject(std::string_view id) override {
        return id == "t" ? target : Ref<SceneObject>();
    }
};

TEST(Reflection, RegisteredTypeHasNamesFieldsAndMethods) {
    const TypeInfo* t = TypeRegistry::instance().find("Probe");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->fullName, "Test.Probe");
    EXPECT_NE(t->fields.find("rows"), nullptr);
    // Overloads are kept as separate entries, so Set counts twice.
    EXPECT_EQ(t->methods.size(), 2u);
}

TEST(Reflection, FieldsDecodeAndEncodeAndReportBadValues) {
    Log log;
    sc::Run run{log};
    SceneObject& o = run.world().createObject("O");
    SceneObject& other = run.world().createObject("Other");
    Probe& p = o.addComponent<Probe>();
    const TypeInfo& t = p.type();
    NoRefs r;
    r.target = other.ref();
    // The rows share one Probe and run in order, so state carries over: count is set to 7, then
    // 7.5 is refused and the field must still read 7. Each failing row thus checks that a bad
    // value leaves the old one in place.
    struct Case {
        const char* field;
        const char* json;
        const char* error; // substring, or "" for success
        const char* encoded;
    } cases[] = {
        {"count", "7", "", "7"},
        {"count", "7.5", "expected an int", "7"},
        {"speed", "\"fast\"", "expected number", "2.5"},
        {"mode", "\"score_mode\"", "", "\"score_mode\""},
        {"mode", "\"night\"", "unknown enum value", "\"score_mode\""},
        {"where", "[1, 2, 3]", "", "[1,2,3]"},
        {"where", "[1, 2]", "expected [x, y, z]", "[1,2,3]"},
        {"rows", "[{\"id\": 4, \"label\": \"x\"}]", "", "[{\"id\":4,\"label\":\"x\"}]"},
        {"rows", "[{\"nope\": 1}]", "unknown field \"nope\"", "[{\"id\":4,\"label\":\"x\"}]"},
        {"target", "{\"ref\": \"t\"}", "", "\"Other\""},
        {"target", "{\"ref\": \"missing\"}", "unresolved ref", "\"Other\""},
    };
    for (const auto& c : cases) {
        JsonDocument doc;
        ASSERT_TRUE(doc.parse(c.json));
        const auto* f = t.fields.find(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        // An empty string means success; otherwise the text describes the problem.
        std::string err = f->set(p, doc.root(), r);
        if (*c.error)
            EXPECT_NE(err.find(c.error), std::string::npos) << c.field << " " << c.json << " -> " << err;
        else
            EXPECT_EQ(err, "") << c.field << " " << c.json;
        EXPECT_EQ(f->get(p), c.encoded) << c.field << " " << c.json;
    }
}

TEST(Reflection, MethodOverloadsBindByArgumentKind) {
    Log log;
    sc::Run run{log};
    Probe& p = run.world().createObject("O").addComponent<Probe>();
    NoRefs r;
    for (const char* json : {"[5]", "[\"a\"]"}) {
        JsonDocument doc;
        ASSERT_TRUE(doc.parse(json));
        std::vector<Value> args{doc.root().at(0)};
        unsigned kind = detail::argKindOf(args[0]);
        for (const auto& m : p.type().methods) {
            // An argument has one kind, while a parameter's kinds form a bit mask, so a shared bit
            // means the overload accepts it.
            if (m.kinds.size() != 1 || !(m.kinds[0] & kind)) continue;
            std::function<void()> call;
            // Binding only converts the arguments and fills call; the method runs when call is
            // invoked.
            ASSERT_EQ(m.bind(p, args, r, call), "");
            call();
        }
    }
    // One entry per argument shows that each matched exactly one overload.
    EXPECT_EQ(p.calls, "int5;stra;");
}

TEST(Reflection, StaticsAreRunScoped) {
    Log log;
    {
        // The inner block ends this run before the next one starts, so the 42 goes away with it.
        sc::Run run{log};
        Probe::shared() = 42;
        const auto* s = TypeRegistry::instance().find("Probe")->findStatic("shared");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->get(), "42");
    }
    sc::Run fresh{log};
    EXPECT_EQ(Probe::shared(), 1);
}

} // namespace

namespace {

class Params : public Component {
public:
    std::map<std::string, bool> values;
    // Looks the name up without inserting it, so reading an unknown parameter gives false and
    // leaves count() unchanged.
    bool GetBool(const std::string& n) const {
        auto it = values.find(n);
        return it != values.end() && it->second;
    }
    void SetBool(const std::string& n, bool v) { values[n] = v; }
    int count() const { return int(values.size()); }
    static void describe(Fields<Params>& f) {
        // Text after "param:" is passed to the accessors as the name, so "param:Walk" calls
        // GetBool("Walk").
        f.prefixField("param:", &Params::GetBool, &Params::SetBool).readOnly("count", &Params::count);
    }
};
const Registration<Params> paramsRegistration{"Test.Params"};

TEST(Reflection, PrefixAndReadOnlyFields) {
    Log log;
    sc::Run run{log};
    Params& p = run.world().createObject("O").addComponent<Params>();
    NoRefs r;
    JsonDocument yes;
    ASSERT_TRUE(yes.parse("true"));
    auto walk = p.type().resolveField("param:Walk");
    ASSERT_TRUE(walk.has_value());
    EXPECT_EQ(walk->get(p), "false");
    EXPECT_EQ(walk->set(p, yes.root(), r), "");
    EXPECT_EQ(walk->get(p), "true");
    // The prefix alone has no name after it and does not resolve.
    EXPECT_FALSE(p.type().resolveField("param:").has_value());
    EXPECT_FALSE(p.type().resolveField("nothing").has_value());
    auto count = p.type().resolveField("count");
    ASSERT_TRUE(count.has_value());
    // Only the one set made an entry; the earlier read of Walk did not.
    EXPECT_EQ(count->get(p), "1");
    EXPECT_NE(count->set(p, yes.root(), r).find("read-only"), std::string::npos);
}

} // namespace

namespace {

TEST(JsonText, QuotingEscapesControlsKeepsUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c\n", "\"a\\\"b\\\\c\\n\""},
        {std::string("\x01", 1), "\"\\u0001\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"x\xff"
         "y",
         "\"x\\ufffdy\""},
        {"\xc3", "\"\\ufffd\""},            // cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""}, // overlong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jsonQuote(c.in), c.out);
        JsonDocument doc;
        // Even for broken input the quoted result must parse as JSON.
        EXPECT_TRUE(doc.parse(jsonQuote(c.in))) << c.out;
    }
}

} // namespace
