// The slot table behind the physics world's bodies and colliders and the audio
// device's voices: handles resolve only while their slot holds what they were made for.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "platform/core/SlotTable.h"

using namespace sc;

namespace {

struct Thing {
    std::string name;
};

TEST(SlotTable, HandlesOfFreedReusedOrForeignSlotsReadAsNone) {
    SlotTable<Thing> table;
    const Handle<Thing> a = table.handle(table.insert({"a"}));
    const Handle<Thing> b = table.handle(table.insert({"b"}));
    ASSERT_NE(table.find(a), nullptr);
    EXPECT_EQ(table.find(a)->name, "a");
    EXPECT_EQ(table.find(b)->name, "b");
    EXPECT_EQ(table.count(), 2u);

    table.erase(a.index);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_FALSE(table.used(a.index));
    EXPECT_EQ(table.count(), 1u);

    // The freed slot is taken again, under a new generation: the old handle stays dead.
    const Handle<Thing> c = table.handle(table.insert({"c"}));
    EXPECT_EQ(c.index, a.index);
    EXPECT_NE(c.generation, a.generation);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.find(c)->name, "c");
    EXPECT_EQ(table.capacity(), 2u);

    // Another table has the same slots and generations, but not the same serial.
    SlotTable<Thing> other;
    const Handle<Thing> theirs = other.handle(other.insert({"theirs"}));
    ASSERT_EQ(theirs.index, a.index);
    EXPECT_EQ(table.find(theirs), nullptr);
    EXPECT_EQ(other.find(a), nullptr);

    for (const Handle<Thing> none :
         {Handle<Thing>{}, Handle<Thing>{.index = 7, .generation = 1, .world = a.world}})
        EXPECT_EQ(table.find(none), nullptr);
    EXPECT_FALSE(Handle<Thing>{}.valid());
    EXPECT_TRUE(c.valid());
}

TEST(SlotTable, ErasingResetsTheValueAndForEachVisitsUsedSlotsInOrder) {
    SlotTable<Thing> table;
    for (const char* n : {"a", "b", "c", "d"}) table.insert({n});
    table.erase(1);
    table.erase(3);
    EXPECT_EQ(table.at(1).name, "") << "what a freed slot held is let go at once";
    std::string seen;
    table.forEach([&](uint32_t slot, Thing& t) { seen += std::to_string(slot) + t.name + " "; });
    EXPECT_EQ(seen, "0a 2c ");
    // The last freed slot is reused first.
    EXPECT_EQ(table.insert({"e"}), 3u);
}

TEST(SlotTable, ARetiredSlotIsNoneAtOnceButTakenAgainOnlyAfterRecycle) {
    SlotTable<Thing> table;
    const Handle<Thing> a = table.handle(table.insert({"a"}));
    table.insert({"b"});
    table.erase(1);
    table.retire(a.index);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.insert({"c"}), 1u) << "an erased slot is free at once";
    EXPECT_EQ(table.insert({"d"}), 2u) << "a retired slot waits";
    table.recycle();
    const Handle<Thing> e = table.handle(table.insert({"e"}));
    EXPECT_EQ(e.index, a.index);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.find(e)->name, "e");
}

TEST(SlotTable, HandlesKeyAndHashByOwner) {
    SlotTable<Thing> one, two;
    const Handle<Thing> a = one.handle(one.insert({"a"}));
    const Handle<Thing> b = two.handle(two.insert({"b"}));
    EXPECT_EQ(Handle<Thing>::unpacked(a.packed(), a.world), a);
    EXPECT_NE(a, b) << "same slot and generation, different owners";
    const std::unordered_set<Handle<Thing>> set{a, b};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace
