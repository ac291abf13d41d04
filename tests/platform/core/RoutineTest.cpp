/*
 * Runs coroutines, delayed calls, fixed steps and scene loads on a harness that advances frames by
 * count or by seconds, and checks when each takes effect. Small components leave their traces in
 * public fields, such as a frame number, a tick count or a list of steps, which the tests read
 * between runs. A routine's body starts inside StartCoroutine, and the frames that follow carry it
 * on from its waits. The scene tests register builders by index first, then request a load and run
 * frames to let it happen.
 */
#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes the frame on which each step of its routine ran.
class Waiter : public Component {
public:
    Routine WaitScaled(float seconds)
    {
        // The field below keeps its -1 until the wait is over, so -1 means "still waiting" to the
        // tests.
        co_await WaitForSeconds{seconds};
        resumedAtFrame = Time::frameCount();
    }
    Routine WaitRealtime(float seconds)
    {
        co_await WaitForSecondsRealtime{seconds};
        resumedAtFrame = Time::frameCount();
    }
    Routine Outer()
    {
        steps.push_back(1);
        // Awaiting the inner routine holds this one until that has ended, which puts 2 between 1
        // and 3.
        co_await Inner();
        steps.push_back(3);
    }
    Routine Inner()
    {
        // Without a wait here the whole chain would finish inside StartCoroutine and the test
        // could not see the parent waiting.
        co_await NextFrame{};
        steps.push_back(2);
    }
    Routine Immediate()
    {
        steps.push_back(0);
        co_return;
    }
    Routine Forever()
    {
        for (;;) {
            // Counting comes before the wait, so the start itself adds one tick and each
            // resumption adds another.
            ++ticks;
            co_await NextFrame{};
        }
    }

    int resumedAtFrame = -1;
    int ticks = 0;
    std::vector<int> steps;
};

class Routines : public ::testing::Test {
protected:
    EngineHarness harness;
    // Declared after the harness because members are initialised in order: the engine must be up
    // before an object is created in it.
    Waiter* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
};

TEST_F(Routines, WaitForSecondsFollowsScaledTime)
{
    harness.RunFrames(1);
    waiter->StartCoroutine(waiter->WaitScaled(1.0f));
    // 0.9 s falls short of the 1 s wait; the 0.2 s that follow bring the total to 1.1 s and past
    // it.
    harness.RunFor(0.9);
    EXPECT_EQ(waiter->resumedAtFrame, -1);
    harness.RunFor(0.2);
    EXPECT_NE(waiter->resumedAtFrame, -1);
}

TEST_F(Routines, ARoutineThatEndsInItsFirstStepRunsAndLeavesNoHandle)
{
    // The scheduler drops the finished routine at once; the handle is read before that (the
    // sanitizer presets catch a read after it).
    const Coroutine started = waiter->StartCoroutine(waiter->Immediate());
    // The routine has already ended when StartCoroutine returns, so the handle tests false.
    // Forever is suspended at its first wait, so its handle tests true.
    EXPECT_FALSE(started);
    EXPECT_EQ(waiter->steps, std::vector<int>{0});
    const Coroutine running = waiter->StartCoroutine(waiter->Forever());
    EXPECT_TRUE(running);
}

TEST_F(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes)
{
    harness.RunFrames(1);
    Time::SetTimeScale(0.0f);
    // A second object gives the realtime wait its own resumedAtFrame, which the scaled one cannot
    // overwrite.
    auto* realtime = GameObject::Create("realtime")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->WaitScaled(0.5f));
    realtime->StartCoroutine(realtime->WaitRealtime(0.5f));
    harness.RunFor(2.0);
    EXPECT_EQ(waiter->resumedAtFrame, -1);
    EXPECT_NE(realtime->resumedAtFrame, -1);
    Time::SetTimeScale(1.0f);
    // The scaled wait was held, not dropped: once time moves again, 0.6 s are enough for its 0.5
    // s.
    harness.RunFor(0.6);
    EXPECT_NE(waiter->resumedAtFrame, -1);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn)
{
    waiter->StartCoroutine(waiter->Outer());
    EXPECT_EQ(waiter->steps, std::vector<int>{1}) << "a routine runs up to its first wait at once";
    harness.RunFrames(2);
    EXPECT_EQ(waiter->steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(Routines, DeactivationAndStopEndRoutines)
{
    waiter->StartCoroutine(waiter->Forever());
    harness.RunFrames(3);
    // Taken before the object is switched off. Reactivation must not resume the old routine, so
    // the count has to be the same three frames later.
    const int ticks = waiter->ticks;
    waiter->gameObject()->SetActive(false);
    waiter->gameObject()->SetActive(true);
    harness.RunFrames(3);
    EXPECT_EQ(waiter->ticks, ticks) << "deactivating the object stops its routines";

    const Coroutine running = waiter->StartCoroutine(waiter->Forever());
    waiter->StopCoroutine(running);
    harness.RunFrames(3);
    // The one extra tick comes from the first step, which ran inside StartCoroutine before the
    // stop could reach it.
    EXPECT_EQ(waiter->ticks, ticks + 1);
}

TEST_F(Routines, InvokeFiresOnceAfterTheDelayUnlessCancelled)
{
    int calls = 0;
    waiter->Invoke([&] { ++calls; }, 0.5f);
    // Twice the delay, so a call that repeated would show up as a count of 2.
    harness.RunFor(1.0);
    EXPECT_EQ(calls, 1);
    waiter->Invoke([&] { ++calls; }, 0.5f);
    // Cancelled before a frame has run, so the second call is still pending and the count stays at
    // 1.
    waiter->CancelInvoke();
    harness.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, FixedStepsStopWhileTimeIsFrozen)
{
    class Counter : public Component {
    public:
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    harness.RunFor(1.0);
    // 1 s divided by 0.02 s gives 50 steps; the tolerance of one allows for a step falling on
    // either side of the end.
    EXPECT_NEAR(counter->steps, 50, 1) << "0.02 s fixed step";
    Time::SetTimeScale(0.0f);
    const int before = counter->steps;
    harness.RunFor(1.0);
    EXPECT_EQ(counter->steps, before);
}

class Loader : public Component {
public:
    Routine Load(int index)
    {
        auto op = SceneManager::LoadSceneAsync(index);
        // Set before the first wait, so the load cannot activate the scene while the loop below is
        // still watching it.
        op->allowSceneActivation = false;
        // Records the readings below 0.9, one a frame. The push after the loop adds the reading
        // that ended it, so the list closes with 0.9.
        while (op->progress() < 0.9f) {
            progress.push_back(op->progress());
            co_await NextFrame{};
        }
        progress.push_back(op->progress());
        op->allowSceneActivation = true;
        // Resumes once the load is through. The component must outlive the scene change for the
        // line after this to run.
        co_await op;
        done = op->isDone();
    }
    std::vector<float> progress;
    bool done = false;
};

TEST(SceneLoading, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed)
{
    EngineHarness harness;
    harness.scenes().AddToBuild(0, "Boot", [](Scene&) {
        // Loading scene 1 replaces the scene that made this object. Marked to survive, it keeps
        // its routine going and the test's pointer to it valid.
        Component::DontDestroyOnLoad(GameObject::Create("loader"));
        GameObject::Find("loader")->AddComponent<Loader>();
    });
    harness.scenes().AddToBuild(1, "MenuScene", [](Scene&) { GameObject::Create("menu"); });
    harness.scenes().LoadScene(0);
    // The load needs a frame to take effect; the loader can be found after it.
    harness.RunFrames(1);
    auto* loader = GameObject::Find("loader")->GetComponent<Loader>();
    loader->StartCoroutine(loader->Load(1));
    harness.RunFrames(10);
    ASSERT_TRUE(loader->done);
    EXPECT_EQ(loader->progress.front(), 0.0f);
    EXPECT_EQ(loader->progress.back(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MenuScene");
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST(SceneLoading, UnknownSceneLogsAndLoadsNothing)
{
    EngineHarness harness;
    harness.scenes().AddToBuild(0, "Boot", [](Scene&) {});
    harness.scenes().LoadScene(0);
    harness.RunFrames(1);
    harness.scenes().LoadScene("Nowhere");
    // An unknown index gives a null operation, so a caller has to check before using it.
    EXPECT_EQ(harness.scenes().LoadSceneAsync(42), nullptr);
    harness.RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    EXPECT_TRUE(LogCapture::Contains(LogLevel::Error,
                                     "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."));
}

// The long-lived pattern: the first copy registers and survives, later copies remove themselves.
class Survivor : public Component {
public:
    static inline Survivor* Instance = nullptr;
    void Awake() override
    {
        // The first copy finds null and registers. A later one finds the survivor, removes its own
        // object and returns without touching Instance.
        if (Instance && Instance != this) {
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override
    {
        // Copies that removed themselves get here too. Without the comparison they would clear the
        // pointer to the survivor.
        if (Instance == this)
            Instance = nullptr;
    }
};

TEST(SceneLoading, SurvivingObjectOutlivesTwoLoadsAndLaterCopiesRemoveThemselves)
{
    EngineHarness harness;
    harness.scenes().AddToBuild(2, "MenuScene", [](Scene&) { GameObject::Create("SoundManager")->AddComponent<Survivor>(); });
    harness.scenes().AddToBuild(3, "Race", [](Scene&) {});
    // Scene 2 is loaded three times, so two later copies have to go. Scene 3 makes no copy and
    // shows that the first one lives through a scene without it.
    for (const int index : {2, 3, 2, 2}) {
        harness.scenes().LoadScene(index);
        harness.RunFrames(2);
    }
    const Survivor* first = Survivor::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(harness.world().FindObjectsOfType<Survivor>().size(), 1u);
    // Surviving means having moved to the persistent scene, out of the one that created the
    // object.
    EXPECT_EQ(first->gameObject()->scene(), &harness.world().persistentScene());
}

} // namespace
