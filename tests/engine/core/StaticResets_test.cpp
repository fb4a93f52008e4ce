#include "engine/core/StaticResets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> g_order;

struct LogLike {
    static void ResetStatics() { g_order.push_back("log"); }
};
struct Tree {
    static void ResetStatics() { g_order.push_back("tree"); }
};
struct Plain {
    static void ResetStatics() { g_order.push_back("plain"); }
};
template <class T>
struct Cache {
    static void ResetStatics() { g_order.push_back("cache"); }
};
struct SameLineA {
    static void ResetStatics() {}
};
struct SameLineB {
    static void ResetStatics() {}
};
struct Late {
    // The first reset makes a class template's class register, as a cache built on first use.
    static void ResetStatics() {
        g_order.push_back("late");
        engine::StaticResets::RegisterTemplateClass<Cache<int>>("Cache", "int");
    }
};

}  // namespace

// Registered in an order that the stages must override.
TILEVO_REGISTER_RESET_AT(LogLike, engine::StaticResets::Stage::Log);
TILEVO_REGISTER_RESET(Plain);
TILEVO_REGISTER_RESET_AT(Tree, engine::StaticResets::Stage::SceneTree);
TILEVO_REGISTER_RESET(Late);
TILEVO_REGISTER_RESET(Plain);  // a second registration of a name is ignored
// Two registrations at one line number, as two units compiled in one batch may have.
// clang-format off
TILEVO_REGISTER_RESET(SameLineA); TILEVO_REGISTER_RESET(SameLineB);
// clang-format on

namespace {

TEST(StaticResetsTest, StagesRunInOrderAndEachClassOnce) {
    g_order.clear();
    engine::StaticResets::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"tree", "plain", "late", "cache", "log"}));
    g_order.clear();
    engine::StaticResets::ResetAll();
    EXPECT_EQ(g_order, (std::vector<std::string>{"tree", "plain", "late", "cache", "log"}));
    EXPECT_TRUE(engine::StaticResets::IsRegistered("Plain"));
    EXPECT_TRUE(engine::StaticResets::IsRegistered("Cache<int>"));
    EXPECT_FALSE(engine::StaticResets::IsRegistered("Nothing"));
}

TEST(StaticResetsTest, RegistrationsAtOneLineNumberBothCount) {
    EXPECT_TRUE(engine::StaticResets::IsRegistered("SameLineA"));
    EXPECT_TRUE(engine::StaticResets::IsRegistered("SameLineB"));
}

}  // namespace
