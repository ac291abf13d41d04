#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

class Triggers : public PhysicsTest {
protected:
    // A 2 m trigger gate at z = 5 and a ball that flies through it along +Z at 10 m/s.
    void SetUp() override
    {
        gate = GameObject::Create("gate");
        gate->transform()->SetPosition({0.0f, 0.0f, 5.0f});
        gateBox = gate->AddComponent<BoxCollider>();
        gateBox->SetSize({2.0f, 2.0f, 2.0f});
        gateBox->SetIsTrigger(true);
        gateLog = gate->AddComponent<ContactRecorder>();

        ball = GameObject::Create("ball");
        ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
        ballBody = ball->AddComponent<Rigidbody>();
        ballBody->SetUseGravity(false);
        ballBody->SetVelocity({0.0f, 0.0f, 10.0f});
        ballLog = ball->AddComponent<ContactRecorder>();
    }

    GameObject* gate = nullptr;
    BoxCollider* gateBox = nullptr;
    ContactRecorder* gateLog = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* ballBody = nullptr;
    ContactRecorder* ballLog = nullptr;
};

TEST_F(Triggers, BodyPassingThroughFiresEnterOnceAndExitOnceOnBothObjects)
{
    Seconds(1.0f);
    EXPECT_GT(ballBody->position().z, 7.0f);
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:gate", "exit:gate"}));
}

TEST_F(Triggers, DisabledColliderOrInactiveObjectRaisesNothing)
{
    gateBox->SetEnabled(false);
    Seconds(1.0f);
    EXPECT_TRUE(gateLog->events.empty());

    ballBody->SetPosition({0.0f, 0.0f, 0.0f});
    gateBox->SetEnabled(true);
    gate->SetActive(false);
    Seconds(1.0f);
    EXPECT_TRUE(gateLog->events.empty());
    EXPECT_TRUE(ballLog->events.empty());
}

TEST_F(Triggers, ReEnabledColliderFiresAgain)
{
    gateBox->SetEnabled(false);
    Seconds(0.5f);  // the ball is inside the gate now
    gateBox->SetEnabled(true);
    Seconds(0.5f);
    EXPECT_EQ(gateLog->Count("enter:ball"), 1);
    EXPECT_EQ(gateLog->Count("exit:ball"), 1);
}

TEST_F(Triggers, KinematicTriggerMovedOverARestingBodyFires)
{
    ballBody->SetVelocity(Vector3::zero());
    auto* gateBody = gate->AddComponent<Rigidbody>();
    gateBody->SetIsKinematic(true);
    Steps(1);
    for (int i = 1; i <= 60; ++i) {
        gateBody->MovePosition({0.0f, 0.0f, 5.0f - 0.2f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    EXPECT_EQ(ballBody->position(), Vector3::zero());  // a trigger does not push
}

TEST_F(Triggers, TriggerOnAChildOfABodyReportsToTheBodysObjectToo)
{
    // Like the bike's fall trigger: a child of the body touches a static wall.
    GameObject* wall = GameObject::Create("wall");
    wall->tag = "wall";
    wall->transform()->SetPosition({0.0f, 0.0f, 12.0f});
    wall->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
    GameObject* sensor = GameObject::Create("sensor", ball->transform());
    sensor->transform()->SetLocalPosition({0.0f, 0.0f, 0.5f});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetSize({0.5f, 0.5f, 0.5f});
    sensorBox->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactRecorder>();
    Seconds(1.5f);

    EXPECT_EQ(sensorLog->Count("enter:wall"), 1);
    EXPECT_EQ(ballLog->Count("enter:wall"), 1);   // the body's object hears its child's trigger
    EXPECT_EQ(ballLog->Count("hit:wall"), 1);     // and its own solid contact
    EXPECT_EQ(ballLog->Count("enter:gate"), 2);   // once per pair: the ball, and its sensor
    EXPECT_EQ(sensorBox->attachedRigidbody(), ballBody);
    EXPECT_LT(ballBody->position().z, 11.5f);     // the wall stopped the ball, not the sensor
}

// Deactivates its own object on the first trigger, as the computer riders' fall handler does.
class FallOnTouch : public Component {
public:
    int touches = 0;
    void OnTriggerEnter(Collider&) override
    {
        ++touches;
        gameObject()->SetActive(false);
    }
};

TEST_F(Triggers, CallbackThatDeactivatesItsObjectEndsTheContactQuietly)
{
    auto* fall = ball->AddComponent<FallOnTouch>();
    Seconds(1.0f);
    EXPECT_EQ(fall->touches, 1);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(gateLog->Count("enter:ball"), 1);
    EXPECT_EQ(gateLog->Count("exit:ball"), 0);

    ball->SetActive(true);  // still inside the gate: a new contact begins
    Steps(3);
    EXPECT_EQ(gateLog->Count("enter:ball"), 2);
}

TEST_F(Triggers, DestroyedObjectLeavesNoDanglingContact)
{
    Seconds(0.5f);
    ASSERT_EQ(gateLog->Count("enter:ball"), 1);
    Component::Destroy(ball);
    Seconds(0.5f);
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:ball"}));
}

} // namespace
