// Trigger and contact notices: each side hears a pair's start (and end) once, after the step, in a fixed
// order, and a listener switched off meanwhile hears nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// Writes every notice it hears as "Object: Notice(Other)"; with a Peer, switches the peer off when it
// hears its first notice.
class ContactLog : public Component, public ContactListener {
public:
    // Registered as a field, so a scene can set it by object name, as "Peer": "Post" does. Without
    // one, Get() gives null and nothing is switched off.
    Handle<ContactLog> Peer;

    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    void OnContactEnter(const Contact& contact) override {
        Write("ContactEnter", *contact.collider);
        // Kept so that a test can examine the contact after the step has ended. A later contact
        // replaces it.
        lastContact = contact;
    }
    void OnContactExit(Collider& other) override { Write("ContactExit", other); }

    // One list shared by all the logs, so the order of notices across different objects can be
    // checked. It outlives a single test, which is why the fixture clears it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

    Contact lastContact;

private:
    // The name in brackets is that of the object holding the other collider, not of its body: a
    // zone met by the cart's wheel writes "Wheel", not "Cart". The line is written before the peer
    // is switched off, so the notice that causes the switch is itself on record.
    void Write(const char* notice, const Collider& other) {
        Lines().push_back(Object().GetName() + ": " + notice + "(" + other.Object().GetName() + ")");
        if (ContactLog* peer = Peer.Get()) peer->SetEnabled(false);
    }
};

class ContactNoticeTest : public ::testing::Test {
protected:
    // Scenes name ContactLog as a class, so it has to be registered before a test builds its
    // world. The static initialiser runs once per process, however many tests construct the
    // fixture.
    ContactNoticeTest() {
        RegisterAllClasses();
        static const bool registered = [] {
            Registry::Get().Add<ContactLog>("ContactLog").Field<&ContactLog::Peer>("Peer");
            return true;
        }();
        (void)registered;
        ContactLog::Lines().clear();
    }

    // The lines written since the last call.
    std::vector<std::string> Heard() {
        // Swapping with an empty list returns the lines and clears the shared list in one go, so
        // the next call starts afresh.
        std::vector<std::string> lines;
        lines.swap(ContactLog::Lines());
        return lines;
    }
};

using Lines = std::vector<std::string>;

TEST_F(ContactNoticeTest, TriggerEntryAndExitReachBothSidesOnce) {
    // A trigger zone at the origin; a kinematic body whose collider is a child ("Cart/Wheel"), and a
    // static box, both moved in and out by their transforms.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Zone", "components": [{"class": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true},
                                        {"class": "ContactLog"}]},
        {"name": "Cart", "position": [-5, 0, 0],
         "components": [{"class": "RigidBody", "IsKinematic": true}, {"class": "ContactLog"}],
         "children": [{"name": "Wheel",
                       "components": [{"class": "SphereCollider"}, {"class": "ContactLog"}]}]},
        {"name": "Crate", "position": [0, 0, 5],
         "components": [{"class": "BoxCollider"}, {"class": "ContactLog"}]}
    ]})"}});
    tw.Start();
    SceneObject& cart = *tw->FindObject("Cart");
    SceneObject& crate = *tw->FindObject("Crate");
    tw.Step(2);
    EXPECT_EQ(Heard(), Lines{});

    cart.GetTransform().SetPosition({0.5f, 0, 0});
    crate.GetTransform().SetPosition({0, 0, 1});
    tw.Step();
    // For each pair the trigger's object comes first, then the other collider's object, then the
    // object of that collider's body. The crate has no body, hence two lines instead of three. At
    // z = 1 its unit box covers 0.5 to 1.5 and so reaches into the zone, which ends at 1.
    EXPECT_EQ(Heard(),
              (Lines{"Zone: TriggerEnter(Wheel)", "Wheel: TriggerEnter(Zone)", "Cart: TriggerEnter(Zone)",
                     "Zone: TriggerEnter(Crate)", "Crate: TriggerEnter(Zone)"}));
    tw.Step(30);
    EXPECT_EQ(Heard(), Lines{}) << "staying inside is no new entry";

    cart.GetTransform().SetPosition({5, 0, 0});
    tw.Step();
    EXPECT_EQ(Heard(),
              (Lines{"Zone: TriggerExit(Wheel)", "Wheel: TriggerExit(Zone)", "Cart: TriggerExit(Zone)"}));

    // Leaving physics ends a pair without an exit; coming back is a new entry.
    crate.SetActive(false);
    // Physics has to step once while the crate is off, or its absence would go unnoticed. The
    // lines of both steps are read together below, so an exit would show up ahead of the new
    // entry.
    tw.Step();
    crate.SetActive(true);
    tw.Step();
    EXPECT_EQ(Heard(), (Lines{"Zone: TriggerEnter(Crate)", "Crate: TriggerEnter(Zone)"}));
}

TEST_F(ContactNoticeTest, FallingBodyStartsOneContactOnEachSide) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"class": "BoxCollider", "Size": [10, 1, 10]}, {"class": "ContactLog"}]},
        {"name": "Ball", "position": [0, 2, 0],
         "components": [{"class": "SphereCollider"}, {"class": "RigidBody"}, {"class": "ContactLog"}]}
    ]})"}});
    tw.Start();
    // Two seconds at 60 steps a second: time to fall 1.5 units and then lie on the floor, where
    // the lasting contact must not be announced again.
    tw.Step(120);
    EXPECT_EQ(Heard(), (Lines{"Floor: ContactEnter(Ball)", "Ball: ContactEnter(Floor)"}));
    const Contact& contact = tw->FindObject("Ball")->GetComponent<ContactLog>()->lastContact;
    // The normal points from the other collider towards the listener, so the ball's copy points
    // up.
    EXPECT_GT(contact.normal.y, 0.99f) << "from the floor up to the ball";
    EXPECT_EQ(contact.body, tw->FindObject("Floor"));
    // The floor has no RigidBody, so this is null, while body still names the floor's object.
    EXPECT_EQ(contact.rigidBody, nullptr);
    // The floor's top is at y = 0: its centre is at -0.5 and it is 1 high.
    EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
}

TEST_F(ContactNoticeTest, FastBodyMeetsAThinWallInsteadOfPassingIt) {
    // 200 units a second is over 3 units a step, thirty times the wall's thickness.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Wall", "position": [0, 0, 5],
         "components": [{"class": "BoxCollider", "Size": [4, 4, 0.1]}, {"class": "ContactLog"}]},
        {"name": "Shot", "components": [{"class": "SphereCollider", "Radius": 0.1},
                                        {"class": "RigidBody", "UseGravity": false}]}
    ]})"}});
    tw.Start();
    SceneObject& shot = *tw->FindObject("Shot");
    // Checked at step ends alone, the shot would be at about z = 3.3 and then 6.7, never inside
    // the wall, which covers 4.95 to 5.05. Gravity is off so that it flies straight at it.
    shot.GetComponent<RigidBody>()->SetVelocity({0, 0, 200});
    tw.Step(10);
    const Lines heard = Heard();
    ASSERT_FALSE(heard.empty());
    // Just the first notice is fixed, since what follows the impact is not the point here. The
    // shot has no log, so the lines come from the wall.
    EXPECT_EQ(heard.front(), "Wall: ContactEnter(Shot)");
    EXPECT_LT(shot.GetTransform().GetPosition().z, 5.0f) << "stopped in front of the wall";
}

TEST_F(ContactNoticeTest, ListenerSwitchedOffByAnEarlierOneHearsNothing) {
    // The trigger's own object hears first and switches off the listener on its body's object.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Post", "components": [{"class": "RigidBody", "IsKinematic": true}, {"class": "ContactLog"}],
         "children": [{"name": "Zone", "components": [{"class": "BoxCollider", "IsTrigger": true},
                                                      {"class": "ContactLog", "Peer": "Post"}]}]},
        {"name": "Ball", "components": [{"class": "SphereCollider"}]}
    ]})"}});
    tw.Start();
    tw.Step();
    // With Post's log still on, "Post: TriggerEnter(Ball)" would follow, just as Cart hears for
    // its wheel in the entry test. Enabled state therefore has to be looked at when a notice is
    // delivered, not when the pair is found.
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerEnter(Ball)"});
}

TEST_F(ContactNoticeTest, DestroyingCollidersEndsOnlyTheirOwnPairs) {
    // Three crates in a zone; the middle one is destroyed, the others leave later with their exits.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Zone", "components": [{"class": "BoxCollider", "Size": [6, 2, 2], "IsTrigger": true},
                                        {"class": "ContactLog"}]},
        {"name": "A", "position": [-2, 0, 0], "components": [{"class": "BoxCollider"}]},
        {"name": "B", "components": [{"class": "BoxCollider"}]},
        {"name": "C", "position": [2, 0, 0], "components": [{"class": "BoxCollider"}]}
    ]})"}});
    tw.Start();
    tw.Step();
    EXPECT_EQ(Heard(), (Lines{"Zone: TriggerEnter(A)", "Zone: TriggerEnter(B)", "Zone: TriggerEnter(C)"}));
    // The zone covers x from -3 to 3, so all three crates are inside at this point. Destroying one
    // gives the zone no exit notice, and the pairs of the other two must survive it.
    tw->Destroy(*tw->FindObject("B"));
    tw.Step(2);
    EXPECT_EQ(Heard(), Lines{});
    tw->FindObject("A")->GetTransform().SetPosition({0, 10, 0});
    tw->FindObject("C")->GetTransform().SetPosition({0, -10, 0});
    tw.Step();
    // Both leave in the same step, one upwards and one downwards, and their exits come in the
    // order A, C.
    EXPECT_EQ(Heard(), (Lines{"Zone: TriggerExit(A)", "Zone: TriggerExit(C)"}));
}

TEST_F(ContactNoticeTest, ListenerAddedDuringAPairHearsItStart) {
    // Pairs that no listener hears are not followed, so a listener that comes later hears the start.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Zone", "components": [{"class": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}]},
        {"name": "Crate", "components": [{"class": "BoxCollider"}]}
    ]})"}});
    tw.Start();
    SceneObject& zone = *tw->FindObject("Zone");
    // The crate already overlaps the zone during these steps, but nobody is listening. The log
    // added next hears an entry although nothing has moved.
    tw.Step(3);
    zone.AddComponent<ContactLog>();
    tw.Step();
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerEnter(Crate)"});
    tw->FindObject("Crate")->GetTransform().SetPosition({0, 10, 0});
    tw.Step();
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerExit(Crate)"});
}

// Layer 8 meets neither itself nor layer 6 (as zombie trigger volumes would be kept apart).
constexpr const char* Matrix = R"({"class": "LayerCollisionMatrix", "Ignore": [[8, 8], [6, 8]]})";

TEST_F(ContactNoticeTest, LayersThatDoNotMeetNeverTouch) {
    struct Case {
        int layer;
        bool meets;
    };
    // The zone and the floor are on layer 8. Layer 6 is ruled out by the pair [6, 8] and layer 8
    // by [8, 8], while 0 and 9 appear in no pair with 8 and so meet it.
    const std::vector<Case> cases = {{0, true}, {6, false}, {8, false}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        // A trigger zone and a floor on layer 8; a crate moved into the zone and a ball dropped on the
        // floor, both on the case's layer.
        const std::string layer = std::to_string(c.layer);
        // The matrix is an asset read when a world is built, so each case builds its own world.
        // The layer number is spliced into the scene text for the crate and the ball.
        TestWorld tw({{"assets/LayerCollisionMatrix.json", Matrix}, {"scenes/main.json", R"({"objects": [
            {"name": "Zone", "layer": 8, "components": [
                {"class": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"class": "ContactLog"}]},
            {"name": "Crate", "layer": )" + layer + R"(, "position": [0, 0, 5],
             "components": [{"class": "BoxCollider"}]},
            {"name": "Floor", "layer": 8, "position": [20, -0.5, 0],
             "components": [{"class": "BoxCollider", "Size": [4, 1, 4]}, {"class": "ContactLog"}]},
            {"name": "Ball", "layer": )" + layer + R"(, "position": [20, 1, 0],
             "components": [{"class": "SphereCollider", "Radius": 0.5}, {"class": "RigidBody"}]}
        ]})"}});
        tw.Start();
        tw->FindObject("Crate")->GetTransform().SetPosition({0, 0, 1});
        tw.Step(60);
        // Zone and Floor carry the logs, so each pair gives one line. The crate is inside from the
        // first step, whereas the ball still has to fall half a unit, which fixes the order.
        const Lines met = {"Zone: TriggerEnter(Crate)", "Floor: ContactEnter(Ball)"};
        EXPECT_EQ(Heard(), c.meets ? met : Lines{});
        const float ballHeight = tw->FindObject("Ball")->GetTransform().GetPosition().y;
        // A ball of radius 0.5 rests with its centre at 0.5. The floor's underside is at -1, so a
        // centre below that has gone right through.
        if (c.meets)
            EXPECT_NEAR(ballHeight, 0.5f, 0.05f) << "rests on the floor";
        else
            EXPECT_LT(ballHeight, -1.0f) << "falls through the floor";
    }
}

TEST_F(ContactNoticeTest, ChangingLayersEndsPairsThatNoLongerMeet) {
    TestWorld tw({{"assets/LayerCollisionMatrix.json", Matrix}, {"scenes/main.json", R"({"objects": [
        {"name": "Zone", "layer": 8, "components": [
            {"class": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true}, {"class": "ContactLog"}]},
        {"name": "Crate", "components": [{"class": "BoxCollider"}]}
    ]})"}});
    tw.Start();
    SceneObject& crate = *tw->FindObject("Crate");
    tw.Step();
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerEnter(Crate)"});
    // The crate stays where it is; the change of layer alone ends the pair. Unlike switching the
    // object off, this does send an exit.
    crate.SetLayer(6);
    tw.Step();
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerExit(Crate)"});
    // Back on a layer that meets layer 8, the overlap counts as a new entry.
    crate.SetLayer(0);
    tw.Step();
    EXPECT_EQ(Heard(), Lines{"Zone: TriggerEnter(Crate)"});
}

TEST_F(ContactNoticeTest, ChangingKindWhileOverlappingStartsPairs) {
    // A crate, a box and a kinematic cart that overlap but never touch while they keep still: the box
    // that becomes a trigger starts pairs with both, and so does the cart once it stops being kinematic.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Crate", "components": [{"class": "BoxCollider", "Size": [4, 1, 4]}]},
        {"name": "Box", "components": [{"class": "BoxCollider"}, {"class": "ContactLog"}]},
        {"name": "Cart", "position": [0, 0.9, 0], "components": [
            {"class": "SphereCollider"}, {"class": "RigidBody", "IsKinematic": true, "UseGravity": false},
            {"class": "ContactLog"}]}
    ]})"}});
    tw.Start();
    // Asking for the base class finds the BoxCollider, and IsTrigger is set through it.
    auto& box = *tw->FindObject("Box")->GetComponent<Collider>();
    auto& cart = *tw->FindObject("Cart")->GetComponent<RigidBody>();
    // All three overlap, yet neither two colliders without a body nor a kinematic body against
    // them start a contact.
    tw.Step(2);
    EXPECT_EQ(Heard(), Lines{});

    box.IsTrigger = true;
    tw.Step();
    // The crate has no log, so its pair with the box gives one line, while the cart's pair gives
    // one for each side, the trigger's first.
    EXPECT_EQ(Heard(),
              (Lines{"Box: TriggerEnter(Crate)", "Box: TriggerEnter(Cart)", "Cart: TriggerEnter(Box)"}));
    box.IsTrigger = false;
    tw.Step();
    EXPECT_EQ(Heard(), Lines{}) << "a collider that changes kind ends its pairs without notices";

    // Once it is no longer kinematic, the cart can touch colliders that have no body, so it starts
    // contacts with both. Gravity is off for it, so the overlap is what starts them, not a fall.
    cart.IsKinematic = false;
    tw.Step();
    EXPECT_EQ(Heard(),
              (Lines{"Cart: ContactEnter(Crate)", "Box: ContactEnter(Cart)", "Cart: ContactEnter(Box)"}));
}

TEST_F(ContactNoticeTest, BadLayerMatrixIsReportedAtItsPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The path in a message leads to the faulty value: /Ignore/0/1 is the second layer of the
    // first pair, here 32, one above the limit. A negative or fractional number is turned down in
    // the same way, and an asset of another class is reported at /class.
    const std::vector<Case> cases = {
        {R"({"class": "LayerCollisionMatrix", "Ignore": [[8, 32]]})",
         "/Ignore/0/1: expected a layer, a whole number from 0 to 31"},
        {R"({"class": "LayerCollisionMatrix", "Ignore": [[1, 2], [-1, 3]]})",
         "/Ignore/1/0: expected a layer, a whole number from 0 to 31"},
        {R"({"class": "LayerCollisionMatrix", "Ignore": [[1.5, 2]]})",
         "/Ignore/0/0: expected a layer, a whole number from 0 to 31"},
        {R"({"class": "DebugVariablesSO"})", "/class: expected a LayerCollisionMatrix asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Building the world is enough to load the matrix, so the error is expected here,
            // without a start. Reaching the next line means a bad file was accepted.
            TestWorld tw({{"assets/LayerCollisionMatrix.json", c.text}});
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            // The right-hand side is a std::string, so the texts are compared rather than two
            // pointers. The file's path comes before the place within it.
            EXPECT_EQ(error.what(), std::string("assets/LayerCollisionMatrix.json: ") + c.message);
        }
    }
}

}  // namespace
}  // namespace holdout::test
