#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Value.h"

namespace sc {
namespace {

// An array of n elements of mixed shapes (numbers take two tape slots, nested
// values many): element i is i, [i, i], {"v": i} or "s<i>" by i % 4.
std::string mixedArray(size_t n) {
    std::string text = "[";
    for (size_t i = 0; i < n; ++i) {
        if (i) text += ',';
        const std::string s = std::to_string(i);
        switch (i % 4) {
        case 0: text += s; break;
        case 1: text += "[" + s + "," + s + "]"; break;
        case 2: text += "{\"v\":" + s + "}"; break;
        default: text += "\"s" + s + "\"";
        }
    }
    return text + "]";
}

int64_t numberIn(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Number: return v.integer();
    case Value::Kind::Array: return v.at(1).integer();
    case Value::Kind::Object: return v.get("v")->integer();
    default: return std::stoll(std::string(v.string().substr(1)));
    }
}

TEST(Value, AtInALoopWalksTheArrayOnceEvenWithNestedReadsBetween) {
    constexpr size_t n = 100000;
    JsonDocument doc;
    ASSERT_TRUE(doc.parse(mixedArray(n)));
    const Value root = doc.root();
    const uint64_t before = Value::elementsWalked();
    for (size_t i = 0; i < root.size(); ++i) ASSERT_EQ(numberIn(root.at(i)), int64_t(i));
    // One step per element of the outer array, plus the nested arrays' one each.
    EXPECT_LE(Value::elementsWalked() - before, 2 * n);
}

TEST(Value, AtAnswersInAnyOrderAndAfterTheDocumentIsParsedAgain) {
    JsonDocument doc;
    ASSERT_TRUE(doc.parse(mixedArray(50)));
    for (size_t i : {7u, 8u, 49u, 3u, 0u, 3u, 20u, 19u})
        EXPECT_EQ(numberIn(doc.root().at(i)), int64_t(i)) << i;
    // The same document object, new text: nothing remembered from the old tape.
    ASSERT_TRUE(doc.parse("[\"a\",[1,2,3],5,6]"));
    EXPECT_EQ(doc.root().at(2).integer(), 5);
    EXPECT_EQ(doc.root().at(3).integer(), 6);
    EXPECT_EQ(doc.root().at(1).at(2).integer(), 3);

    JsonDocument other;
    ASSERT_TRUE(other.parse("[10,11,12]"));
    EXPECT_EQ(other.root().at(2).integer(), 12);
    EXPECT_EQ(doc.root().at(3).integer(), 6);
}

TEST(Value, AtPastTheEndOrOnANonArrayIsAnAssertion) {
    setAssertHook([](const char*, int, const std::string& message) { throw std::logic_error(message); });
    JsonDocument doc;
    ASSERT_TRUE(doc.parse("{\"a\":[1,2],\"b\":[]}"));
    EXPECT_THROW(doc.root().get("a")->at(2), std::logic_error);
    EXPECT_THROW(doc.root().get("b")->at(0), std::logic_error);
    EXPECT_THROW(doc.root().at(0), std::logic_error);
    EXPECT_EQ(doc.root().get("a")->at(1).integer(), 2);
    setAssertHook(nullptr);
}

} // namespace
} // namespace sc
