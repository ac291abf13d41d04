/*
 * Checks that the world's list of a component kind holds exactly the live components, in creation
 * order. A case carries one change as a callback. The test builds the same three objects, applies
 * the change and compares the listed names twice, straight after it and again after one frame. The
 * list must therefore follow a change at once and stay the same through the work done at a frame's
 * end.
 */
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// A kind the world lists while live, as the renderer's components are.
class Listed : public Component {
public:
    bool isBehaviour() const override { return false; }
    // The type named here has to be the one asked for in Registered<Listed>(). A typeid object
    // lives until the program ends, so its address stays valid.
    const std::type_info* registryKind() const override { return &typeid(Listed); }
};

std::vector<std::string> ListedNames(const World& world)
{
    std::vector<std::string> names;
    for (Listed* c : world.Registered<Listed>())
        names.push_back(c->name());
    return names;
}

struct Case {
    const char* change;
    // Receives the world as well, because destroying goes through it while disabling goes through
    // the object or component.
    std::function<void(World&, GameObject& a, GameObject& b, GameObject& c)> apply;
    std::vector<std::string> listed;
};

class Registry : public ::testing::TestWithParam<Case> {
protected:
    EngineHarness harness;
};

TEST_P(Registry, ListsExactlyTheLiveComponentsInCreationOrder)
{
    World& world = harness.world();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // c hangs under b, so deactivating or destroying b must take c off the list too; those cases
    // expect "a" alone.
    GameObject* c = GameObject::Create("c", b->transform());
    for (GameObject* go : {a, b, c})
        go->AddComponent<Listed>();
    GetParam().apply(world, *a, *b, *c);
    EXPECT_EQ(ListedNames(world), GetParam().listed);
    harness.RunFrames(1);
    EXPECT_EQ(ListedNames(world), GetParam().listed) << "after the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Registry,
    testing::Values(
        Case{"nothing", [](World&, GameObject&, GameObject&, GameObject&) {}, {"a", "b", "c"}},
        Case{"a component disabled",
             [](World&, GameObject& a, GameObject&, GameObject&) { a.GetComponent<Listed>()->SetEnabled(false); },
             {"b", "c"}},
        Case{"a parent deactivated", [](World&, GameObject&, GameObject& b, GameObject&) { b.SetActive(false); }, {"a"}},
        Case{"re-enabled later keeps its place",
             [](World&, GameObject& a, GameObject&, GameObject&) {
                 // Off and on again puts a back in front of b and c, so the order is that of
                 // creation and not of enabling.
                 a.SetActive(false);
                 a.SetActive(true);
             },
             {"a", "b", "c"}},
        Case{"a parent destroyed: gone at once, with its children",
             [](World& world, GameObject&, GameObject& b, GameObject&) { world.Destroy(&b); }, {"a"}},
        Case{"a component destroyed",
             [](World& world, GameObject&, GameObject&, GameObject& c) { world.Destroy(c.GetComponent<Listed>()); },
             {"a", "b"}}),
    [](const testing::TestParamInfo<Case>& param) {
        std::string name = param.param.change;
        // Test names allow no spaces or punctuation: "a component disabled" becomes
        // "acomponentdisabled". The cast matters because isalnum is undefined for negative char
        // values.
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

} // namespace
