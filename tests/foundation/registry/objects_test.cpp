/*
 * Tests the object registry, which stores objects under integer keys, each with a killer that
 * releases it. The release functions here append the object's name to a shared list, so a test
 * reads which objects were released and in what order. free releases the least recently appended
 * or searched entry first, because a search moves its entry to the front. remove and attach hand
 * objects back unreleased, while change and delete release them. The typed forms use a release
 * function's address as both the key and the killer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/registry/objects.h"

namespace {

// Stored objects record their own release, so a test sees what the registry
// released and in which order.
std::vector<std::string> released;

struct thing_s {
    std::string name;
};
// The name is recorded before the delete, so the release order can be checked afterwards.
void thing_free(thing_s *t) {
    released.push_back(t->name);
    delete t;
}
// A second key for the same type, forwarding to the first release function.
void second_thing_free(thing_s *t) {
    thing_free(t);
}

struct gadget_s {
    std::string name;
};
void gadget_free(gadget_s *g) {
    released.push_back(g->name);
    delete g;
}

thing_s *thing(const char *name) {
    return new thing_s{name};
}

// Keys come from the release functions' addresses, so distinct functions give distinct keys.
// thing_killer adapts thing_free to the registry's killer type.
const uintptr_t THING = objects_key(&thing_free);
const uintptr_t SECOND_THING = objects_key(&second_thing_free);
const uintptr_t GADGET = objects_key(&gadget_free);
const killer_t thing_killer = objects_killer<&thing_free>;

class RegistryTest : public ::testing::Test {
  protected:
    // released is shared across tests, so each test clears it first.
    void SetUp() override { released.clear(); }
    // objects_free also takes the null that tests leave after freeing the registry themselves.
    void TearDown() override { objects_free(objs); }

    // Whatever is stored under the key is read as a thing_s, so this helper is only used with keys
    // that hold things.
    std::string name_under(uintptr_t key) {
        auto *t = static_cast<thing_s *>(objects_search(objs, key));
        return t ? t->name : "<null>";
    }

    objects_t objs = objects_alloc();
};

TEST_F(RegistryTest, FreeReleasesLeastRecentFirst) {
    objects_append(objs, THING, thing("thing"), thing_killer);
    objects_append(objs, GADGET, new gadget_s{"gadget"}, objects_killer<&gadget_free>);
    objects_append(objs, SECOND_THING, thing("second"), objects_killer<&second_thing_free>);
    EXPECT_TRUE(released.empty());
    objects_free(objs);
    // Setting the registry to null keeps TearDown from freeing it a second time.
    objs = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"thing", "gadget", "second"}));
}

TEST_F(RegistryTest, SearchMovesEntryToFrontSoItIsReleasedLast) {
    objects_append(objs, THING, thing("thing"), thing_killer);
    objects_append(objs, SECOND_THING, thing("second"), objects_killer<&second_thing_free>);
    // The search moves "thing" to the front, so it is released after "second" even though it was
    // appended first.
    EXPECT_EQ(name_under(THING), "thing");
    objects_free(objs);
    objs = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"second", "thing"}));
}

TEST_F(RegistryTest, TwoAppendsUnderOneKeyLeaveTwoEntriesAndSearchFindsTheNewer) {
    objects_append(objs, THING, thing("older"), thing_killer);
    // Append does not replace, so delete removes and releases only the newer entry, and the older
    // one then answers the search.
    objects_append(objs, THING, thing("newer"), thing_killer);
    EXPECT_EQ(name_under(THING), "newer");
    objects_delete(objs, THING);
    EXPECT_EQ(released, (std::vector<std::string>{"newer"}));
    EXPECT_EQ(name_under(THING), "older");
}

TEST_F(RegistryTest, AppendRefusesNullHandle) {
    // A null object is refused and not stored. A null registry refuses the object and does not
    // release it, so the caller still owns it.
    EXPECT_EQ(objects_append(objs, THING, nullptr, thing_killer), nullptr);
    EXPECT_EQ(objects_search(objs, THING), nullptr);
    thing_s *unstored = thing("unstored");
    EXPECT_EQ(objects_append(nullptr, THING, unstored, thing_killer), nullptr);
    EXPECT_TRUE(released.empty());
    thing_free(unstored); // not stored, so still ours to release
}

TEST_F(RegistryTest, AbsentKeysGiveNullAndChangeNothing) {
    objects_append(objs, THING, thing("thing"), thing_killer);
    EXPECT_EQ(objects_search(objs, GADGET), nullptr);
    // remove and delete on an absent key change nothing. search, delete and free also accept a
    // null registry.
    EXPECT_EQ(objects_remove(objs, GADGET), nullptr);
    objects_delete(objs, GADGET);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(name_under(THING), "thing");
    EXPECT_EQ(objects_search(nullptr, THING), nullptr);
    objects_delete(nullptr, THING);
    objects_free(nullptr);
}

TEST_F(RegistryTest, RemoveHandsObjectBackUnreleased) {
    thing_s *t = thing("kept");
    objects_append(objs, THING, t, thing_killer);
    EXPECT_EQ(objects_remove(objs, THING), t);
    EXPECT_EQ(objects_search(objs, THING), nullptr);
    EXPECT_TRUE(released.empty());
    thing_free(t);
}

TEST_F(RegistryTest, ChangeReleasesOldObjectAttachHandsItBack) {
    // change on a present key releases the old object and returns the new one. attach stores the
    // new object but returns the old one unreleased, which is why the test frees second itself.
    // attach on an absent key returns null, having nothing to hand back.
    EXPECT_NE(objects_change(objs, THING, thing("first"), thing_killer), nullptr)
        << "change of an absent key simply appends";
    EXPECT_EQ(name_under(THING), "first");

    thing_s *second = thing("second");
    EXPECT_EQ(objects_change(objs, THING, second, thing_killer), second);
    EXPECT_EQ(released, (std::vector<std::string>{"first"}));

    EXPECT_EQ(objects_attach(objs, THING, thing("third"), thing_killer), second);
    EXPECT_EQ(released, (std::vector<std::string>{"first"})) << "attach must not release";
    EXPECT_EQ(name_under(THING), "third");
    thing_free(second);

    EXPECT_EQ(objects_attach(objs, GADGET, new gadget_s{"g"}, objects_killer<&gadget_free>),
              nullptr);
}

TEST_F(RegistryTest, ChangeWithNullHandleEmptiesTheKey) {
    objects_append(objs, THING, thing("old"), thing_killer);
    // change with null releases the old object, stores nothing, and returns null.
    EXPECT_EQ(objects_change(objs, THING, nullptr, thing_killer), nullptr);
    EXPECT_EQ(released, (std::vector<std::string>{"old"}));
    EXPECT_EQ(objects_search(objs, THING), nullptr);
}

// Keys are full addresses compared for equality: keys that agree in their
// low 32 bits, or whose difference would wrap to 0 in an int, stay apart.
TEST_F(RegistryTest, KeysOfDistinctFunctionsNeverCollide) {
    const uintptr_t low = 0x1000;
    // On a 64-bit build the keys are 0x1000 and 0x100001000, which differ only above bit 31.
    const uintptr_t high = sizeof(uintptr_t) > 4 ? (uintptr_t{1} << 32) | low : low + 1;
    objects_append(objs, low, thing("low"), thing_killer);
    objects_append(objs, high, thing("high"), thing_killer);
    EXPECT_EQ(name_under(low), "low");
    EXPECT_EQ(name_under(high), "high");

    // The three function keys are distinct. Storing under SECOND_THING must not make THING
    // findable, even though both functions release the same type.
    std::set<uintptr_t> keys{THING, SECOND_THING, GADGET};
    EXPECT_EQ(keys.size(), 3u);
    objects_append(objs, SECOND_THING, thing("second"), thing_killer);
    EXPECT_EQ(objects_search(objs, THING), nullptr);
    EXPECT_EQ(name_under(SECOND_THING), "second");
}

TEST_F(RegistryTest, TypedFormsUseTheReleaseFunctionAsKeyAndKiller) {
    // get on an empty key gives null. set stores under &thing_free with thing_free as the killer
    // and returns the object. search finds that entry by the function pointer or by its address as
    // uintptr_t.
    EXPECT_EQ(objects_get<&thing_free>(objs), nullptr);
    thing_s *t = objects_set<&thing_free>(objs, thing("typed"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(objects_get<&thing_free>(objs), t);
    EXPECT_EQ(objects_search(objs, &thing_free), t);
    EXPECT_EQ(objects_search(objs, reinterpret_cast<uintptr_t>(&thing_free)), t);

    // A second set releases the first object, so set replaces like change.
    objects_set<&thing_free>(objs, thing("replacement"));
    EXPECT_EQ(released, (std::vector<std::string>{"typed"}));
    objects_delete(objs, &thing_free);
    EXPECT_EQ(released, (std::vector<std::string>{"typed", "replacement"}));
}

} // namespace
