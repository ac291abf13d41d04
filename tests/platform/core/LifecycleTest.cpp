/*
 * Checks when objects and components are awoken, enabled, started, updated, disabled and
 * destroyed, and in what order. HookRecorder writes each hook it receives into one journal shared
 * by all its instances, so a test can compare the order across objects with a list of strings.
 * Tests act through scene loads, activation, destruction and prefabs, and run frames where the
 * effect waits for a frame's end. Tests that look only at a later phase clear the journal once the
 * setup has run.
 */
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records every hook it receives, with its object's name, into a shared journal.
class HookRecorder : public Component {
public:
    // Static, so it outlives each test; the fixture empties it in SetUp before the next one
    // records.
    static inline std::vector<std::string> journal;

    void Awake() override { journal.push_back(name() + ".Awake"); }
    void OnEnable() override { journal.push_back(name() + ".OnEnable"); }
    void Start() override { journal.push_back(name() + ".Start"); }
    void Update() override
    {
        // Off by default, as an entry per object and frame would make the expected lists depend on
        // how many frames a test runs.
        if (logUpdates)
            journal.push_back(name() + ".Update");
    }
    void OnDisable() override { journal.push_back(name() + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(name() + ".OnDestroy"); }

    bool logUpdates = false;
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { HookRecorder::journal.clear(); }
    EngineHarness harness;
};

// Only "a" logs its updates. This shows that even the first object's Update comes after the last
// object's Start.
void BuildTwoObjects(Scene&)
{
    GameObject::Create("a")->AddComponent<HookRecorder>()->logUpdates = true;
    GameObject::Create("b")->AddComponent<HookRecorder>();
}

TEST_F(Lifecycle, SceneBuildAwakesAllThenEnablesAllThenStartsBeforeFirstUpdate)
{
    harness.scenes().AddToBuild(0, "First", BuildTwoObjects);
    harness.scenes().LoadScene(0);
    // The first frame ends with the load, which awakes and enables both objects. The second starts
    // them and updates them once, hence the single "a.Update".
    harness.RunFrames(2);
    const std::vector<std::string> expected = {"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable",
                                               "a.Start", "b.Start", "a.Update"};
    EXPECT_EQ(HookRecorder::journal, expected);
}

TEST_F(Lifecycle, SceneLoadDestroysOldObjectsButKeepsSurvivors)
{
    harness.scenes().AddToBuild(0, "First", [](Scene&) {
        GameObject::Create("old")->AddComponent<HookRecorder>();
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<HookRecorder>();
        // The mark is set while the scene is being built and covers this one object. "old" beside
        // it has no mark and goes with the next load.
        Component::DontDestroyOnLoad(keeper);
    });
    harness.scenes().AddToBuild(1, "Second", [](Scene&) { GameObject::Create("new")->AddComponent<HookRecorder>(); });
    harness.scenes().LoadScene(0);
    harness.RunFrames(1);
    // Drops the Awake and OnEnable entries of the first load. Both objects have still to be
    // started, so the expected list begins with their Start.
    HookRecorder::journal.clear();

    harness.scenes().LoadScene(1);
    // This frame starts "old" and "keeper" and then, at its end, swaps the scenes. The first
    // keeper gets no OnDisable or OnDestroy in either load; the later "keeper.Awake" belongs to
    // its second copy.
    harness.RunFrames(1);
    harness.scenes().LoadScene(0);
    harness.RunFrames(1);

    // Loads happen at the end of the frame that asks for them; Start follows on the next frame.
    const std::vector<std::string> expected = {
        "old.Start",     "keeper.Start", "old.OnDisable", "old.OnDestroy", "new.Awake",    "new.OnEnable", "new.Start",
        "new.OnDisable", "new.OnDestroy", "old.Awake",    "keeper.Awake",  "old.OnEnable", "keeper.OnEnable"};
    EXPECT_EQ(HookRecorder::journal, expected);
    // The first keeper survived both loads; the second scene load built a second copy beside it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 3u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
}

TEST_F(Lifecycle, DeactivationDisablesChildrenAndActivationAwakesLateComponents)
{
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->SetActive(false);
    // Added below an inactive parent, the component gets no hook yet. Awake is put off until the
    // object first becomes active in the hierarchy.
    child->AddComponent<HookRecorder>();
    EXPECT_TRUE(HookRecorder::journal.empty()) << "inactive objects are not awoken";
    parent->SetActive(true);
    parent->SetActive(false);
    const std::vector<std::string> expected = {"child.Awake", "child.OnEnable", "child.OnDisable"};
    EXPECT_EQ(HookRecorder::journal, expected);
    // The child's own flag was never changed; it is inactive only through its parent. That is why
    // activating the parent was enough to bring it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame)
{
    GameObject* go = GameObject::Create("doomed");
    go->AddComponent<HookRecorder>();
    // A raw pointer would dangle after the frame; the handle reads as empty once the object is
    // gone, so it can be asked on both sides of the destruction.
    Handle<GameObject> handle(go);
    Component::Destroy(go);
    EXPECT_TRUE(handle.Get());
    harness.RunFrames(1);
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(HookRecorder::journal.back(), "doomed.OnDestroy");
}

// Objects and components queued for destruction in the frame whose scene load frees them: each
// is destroyed once, by the load, and the frame's end finds nothing left to touch (the sanitizer
// build reads freed memory here if the queue keeps plain pointers).
TEST_F(Lifecycle, DestroyQueuedBeforeASceneLoadIsDoneOnce)
{
    harness.scenes().AddToBuild(0, "First", [](Scene&) {
        GameObject::Create("doomed")->AddComponent<HookRecorder>();
        GameObject::Create("holder")->AddComponent<HookRecorder>();
    });
    harness.scenes().AddToBuild(1, "Second", [](Scene&) {});
    harness.scenes().LoadScene(0);
    harness.RunFrames(1);
    HookRecorder::journal.clear();

    // One whole object and one single component are queued, so that both kinds of entry meet the
    // load.
    Component::Destroy(GameObject::Find("doomed"));
    Component::Destroy(GameObject::Find("holder")->GetComponent<HookRecorder>());
    harness.scenes().LoadScene(1);
    // The first frame carries out the load and reaches its end with the queue from above. The
    // second shows that nothing comes up again later.
    harness.RunFrames(2);

    EXPECT_EQ(std::count(HookRecorder::journal.begin(), HookRecorder::journal.end(), "doomed.OnDestroy"), 1);
    EXPECT_EQ(std::count(HookRecorder::journal.begin(), HookRecorder::journal.end(), "holder.OnDestroy"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(Lifecycle, PrefabCopiesAwakeTogether)
{
    // The builder only creates the tree and returns its root. The hooks wait until the whole tree
    // stands, and all Awakes come before the first OnEnable, as in a scene build.
    const Prefab popup("Popup", [](Transform* parent) {
        GameObject* root = GameObject::Create("popup", parent);
        root->AddComponent<HookRecorder>();
        GameObject::Create("button", root->transform())->AddComponent<HookRecorder>();
        return root;
    });
    // No frame is run afterwards: the copy is awake and enabled when Instantiate returns.
    GameObject* copy = popup.Instantiate();
    ASSERT_NE(copy, nullptr);
    const std::vector<std::string> expected = {"popup.Awake", "button.Awake", "popup.OnEnable", "button.OnEnable"};
    EXPECT_EQ(HookRecorder::journal, expected);
    EXPECT_EQ(copy->transform()->Find("button")->gameObject()->name, "button");
}

TEST_F(Lifecycle, FindSeesActiveObjectsAndPaths)
{
    GameObject* root = GameObject::Create("RankingWayPoints");
    GameObject* child = GameObject::Create("p1", root->transform());
    EXPECT_EQ(GameObject::Find("p1"), child);
    // A slash separates parent and child, so the same object is found by its bare name or by its
    // path.
    EXPECT_EQ(GameObject::Find("RankingWayPoints/p1"), child);
    child->SetActive(false);
    // The global search skips inactive objects, so code that needs a hidden one has to go through
    // its parent's transform.
    EXPECT_EQ(GameObject::Find("p1"), nullptr);
    EXPECT_EQ(root->transform()->Find("p1"), child->transform()) << "Transform::Find includes inactive children";
}

class MessageReceiver : public Component {
public:
    void OnMessage(std::string_view message, std::string_view argument) override
    {
        // The views are copied into a string because the text they point to need not outlive the
        // call. A message sent without an argument ends in a bare colon.
        received.push_back(std::string(message) + ":" + std::string(argument));
    }
    std::vector<std::string> received;
};

TEST_F(Lifecycle, SendMessageReachesComponentsOfActiveObjectsOnly)
{
    GameObject* go = GameObject::Create("YOU");
    auto* receiver = go->AddComponent<MessageReceiver>();
    go->SendMessage("AfterFallRespon");
    // An object without components takes a message without complaint.
    GameObject::Create("nobody")->SendMessage("Ignored", "x");
    go->SetActive(false);
    // The receiver still exists but gets nothing while its object is inactive, so the list keeps
    // its single entry.
    go->SendMessage("WhileInactive");
    EXPECT_EQ(receiver->received, std::vector<std::string>{"AfterFallRespon:"});
}

} // namespace
