// The tree-busy guard and the kept list of active components.
#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"

using namespace engine;

namespace {

std::vector<std::string> g_updates;

class Ticker : public Component {
public:
    explicit Ticker(std::string tag) : tag_(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        g_updates.push_back(tag_);
        if (onUpdate) onUpdate();
    }

private:
    std::string tag_;
};

class SceneTreeTest : public ::testing::Test {
protected:
    SceneTreeTest() {
        g_updates.clear();
        root = GameObject::Create("root");
        for (const char* name : {"a", "b", "c"}) GameObject::Create(name, root);
        other = GameObject::Create("other");
    }

    std::vector<std::string> ChildNames(const GameObject& parent) const {
        std::vector<std::string> names;
        for (auto& child : parent.children()) names.push_back(child->name());
        return names;
    }

    TestHost host;
    GameObject* root;
    GameObject* other;
};

using Names = std::vector<std::string>;

TEST_F(SceneTreeTest, EditsDuringAWalkWaitForItsEndAndKeepItWhole) {
    std::vector<std::string> visited;
    root->Walk([&](GameObject& go) {
        visited.push_back(go.name());
        if (go.name() == "a") go.SetParent(other);         // would shift b into a's slot
        if (go.name() == "b") go.SetAsFirstSibling();      // would visit b again or skip c
        if (go.name() == "c") Destroy(root->GetChild(0));  // destroying is a request
    });
    EXPECT_EQ(visited, (Names{"root", "a", "b", "c"}));
    // Applied in order once the walk is over; the destroyed one goes at the frame's end.
    EXPECT_EQ(ChildNames(*root), (Names{"b", "c"}));
    EXPECT_EQ(ChildNames(*other), (Names{"a"}));
    EXPECT_TRUE(host.log().Contains(LogLevel::Warning,
                                    "SetParent of a during a tree walk; applied after the walk"));
    host.Step();
    EXPECT_EQ(ChildNames(*root), (Names{"b", "c"}));
    EXPECT_EQ(ChildNames(*other), (Names{}));
}

TEST_F(SceneTreeTest, FrameEndDestructionWaitsForAnOpenWalk) {
    GameObject* b = root->GetChild(1);
    GameObject* target = GameObject::Create("target");
    {
        SceneTree::WalkScope walking;
        b->SetParent(target);
        Destroy(target);
        host.Step();  // a frame run from inside a walk leaves its destruction queued
        EXPECT_EQ(b->parent(), root);
        EXPECT_TRUE(
            host.log().Contains(LogLevel::Warning, "Destruction requested during a tree walk"));
    }
    EXPECT_EQ(b->parent(), target);  // the move ran at the walk's end; target still lives
    host.Step();
    EXPECT_EQ(ChildNames(*root), (Names{"a", "c"}));
    EXPECT_EQ(GameObject::FindActive("target"), nullptr);
}

TEST_F(SceneTreeTest, KeptListFollowsEveryChangeOfTheTree) {
    auto* a = root->GetChild(0)->AddComponent<Ticker>("a");
    auto* b = root->GetChild(1)->AddComponent<Ticker>("b");
    host.Step();
    EXPECT_EQ(g_updates, (Names{"a", "b"}));
    struct Case {
        const char* change;
        std::function<void()> apply;
        Names updates;
    };
    GameObject* c = root->GetChild(2);
    const std::vector<Case> cases = {
        {"reorder", [&] { b->gameObject().SetAsFirstSibling(); }, {"b", "a"}},
        {"disable", [&] { a->SetEnabled(false); }, {"b"}},
        {"enable", [&] { a->SetEnabled(true); }, {"b", "a"}},
        {"deactivate", [&] { root->SetActive(false); }, {}},
        {"activate", [&] { root->SetActive(true); }, {"b", "a"}},
        {"reparent", [&] { a->gameObject().SetParent(other); }, {"b", "a"}},
        {"reparent back first",
         [&] {
             a->gameObject().SetParent(root);
             a->gameObject().SetAsFirstSibling();
         },
         {"a", "b"}},
        {"add", [&] { c->AddComponent<Ticker>("c"); }, {"a", "b", "c"}},
        {"new object",
         [&] { GameObject::Create("d", c)->AddComponent<Ticker>("d"); },
         {"a", "b", "c", "d"}},
        {"destroy", [&] { Destroy(c); }, {"a", "b", "c", "d"}},  // gone after this frame
        {"after destroy", [] {}, {"a", "b"}},
        {"component destroyed", [&] { Destroy(b); }, {"a"}},  // a doomed one skips its Update
        {"after component", [] {}, {"a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        g_updates.clear();
        test.apply();
        host.Step();
        EXPECT_EQ(g_updates, test.updates);
    }
}

TEST_F(SceneTreeTest, ChangesMadeInAnUpdateReachTheLaterPassesOfTheFrame) {
    auto* a = root->GetChild(0)->AddComponent<Ticker>("a");
    auto* late = root->GetChild(1)->AddComponent<Ticker>("late");
    late->SetEnabled(false);
    host.Step();
    g_updates.clear();
    // The Update pass walks the list as the tree stood when the pass began, as a fresh walk
    // did: a component switched on during the pass waits for the next frame.
    a->onUpdate = [&] {
        late->SetEnabled(true);
        a->onUpdate = nullptr;
    };
    host.Step();
    EXPECT_EQ(g_updates, (Names{"a"}));
    host.Step();
    EXPECT_EQ(g_updates, (Names{"a", "a", "late"}));
}

}  // namespace
