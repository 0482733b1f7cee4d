// The order of component callbacks across creation, frames, activation and
// destruction.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/testing/SceneTesting.h"

using namespace Engine;
using Engine::Testing::FunctionTemplate;
using Engine::Testing::Journal;
using Engine::Testing::Only;
using Engine::Testing::Recorder;

namespace {

// Records, at Awake, what a field written during Build held.
class FieldProbe : public Recorder {
public:
    using Recorder::Recorder;
    // The defaults are values that Awake must not see: 0 and null show up as "fields missing" if
    // waking ran inside AddComponent, before the tree was filled in.
    int authored = 0;
    Recorder* peer = nullptr;
    void Awake() override { Note(authored == 7 && peer ? "Awake(fields set)" : "Awake(fields missing)"); }
};

// root: A, B; root/child: C; root/child/grandchild: D; root/second: E
FunctionTemplate MakeTree(Journal& journal)
{
    // The lambda keeps a reference to the journal, and so does each component it creates, so the
    // journal must outlive both the template and the objects made from it.
    return FunctionTemplate("Test/Tree", [&journal](World& world, Object* parent) {
        Object* root = world.CreateObject("root", parent);
        // This reference stays good while more components are added, because the object holds each
        // component through its own unique_ptr and only the pointers move when the list grows.
        auto& a = root->AddComponent<FieldProbe>(journal, "A");
        root->AddComponent<Recorder>(journal, "B");
        Object* child = world.CreateObject("child", root);
        auto& c = child->AddComponent<Recorder>(journal, "C");
        world.CreateObject("grandchild", child)->AddComponent<Recorder>(journal, "D");
        world.CreateObject("second", root)->AddComponent<Recorder>(journal, "E");
        a.authored = 7; // fields and references are filled after every component exists
        a.peer = &c;
        return std::vector<Object*>{root};
    });
}

} // namespace

TEST(LifecycleTest, InstantiationAwakensTreeInOrderThenStartsBeforeFirstFrameCallbacks)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    const FunctionTemplate tree = MakeTree(journal);
    Object* root = world.Instantiate(tree);
    ASSERT_NE(root, nullptr);
    // Waking is depth-first, so D under child comes before E on the later sibling. Each component
    // gets Awake and OnEnable as a pair before the next one wakes; the tree does not get all its
    // Awakes first.
    EXPECT_EQ(journal,
        (Journal{"A.Awake(fields set)", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable", "D.Awake",
            "D.OnEnable", "E.Awake", "E.OnEnable"}));

    // The check on the first five entries below counts from the start of the journal, so the
    // waking entries have to go first.
    journal.clear();
    world.Frame(0.02); // exactly one fixed step
    EXPECT_EQ(Only(journal, "A."), (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // Every Start of the instantiation runs before any FixedUpdate.
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + 5),
        (Journal{"A.Start", "B.Start", "C.Start", "D.Start", "E.Start"}));
}

TEST(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeNextFramesUpdate)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* spawner = world.CreateObject("spawner");
    auto& s = spawner->AddComponent<Recorder>(journal, "S");
    s.onUpdate = [&](Recorder& self) {
        // Update runs each frame, so without this test a second N would be created in frame two
        // and its Awake would mix with the entries checked there.
        if (self.GetTime().frameCount == 1)
            self.GetWorld().CreateObject("late")->AddComponent<Recorder>(journal, "N");
    };
    world.Frame(1.0 / 60);
    EXPECT_EQ(Only(journal, "N."), (Journal{"N.Awake", "N.OnEnable"})) << "no Start or Update in its first frame";
    journal.clear();
    // With a fixed step of 0.02 s, one frame of 1/60 s (about 0.0167 s) is too short for a step.
    // Two add up to about 0.033 s, so this frame runs one step and N.FixedUpdate can be expected.
    world.Frame(1.0 / 60);
    const Journal n = Only(journal, "N.");
    // This must be an ASSERT, which leaves the test on failure; the lines below index the first
    // two entries.
    ASSERT_GE(n.size(), 2u);
    EXPECT_EQ(n[0], "N.Start");
    EXPECT_EQ(n[1], "N.FixedUpdate") << "Start also precedes the first fixed step";
}

TEST(LifecycleTest, ComponentCreatedInFixedUpdateStartsBeforeTheNextStepOfTheSameFrame)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;

    class StepSpawner : public Component {
    public:
        explicit StepSpawner(Journal& journal)
            : _journal(journal)
        {
        }
        void FixedUpdate() override
        {
            if (!_spawned)
                GetWorld().CreateObject("n")->AddComponent<Recorder>(_journal, "N");
            // Set in the first step so that the second step of the same frame does not create
            // another N.
            _spawned = true;
        }

    private:
        Journal& _journal;
        bool _spawned = false;
    };
    world.CreateObject("spawner")->AddComponent<StepSpawner>(journal);
    // Step one creates N, which wakes at once but takes no part in that step. Step two begins with
    // its Start and then runs its FixedUpdate. Update and LateUpdate follow once for the whole
    // frame, hence a single FixedUpdate entry despite two steps.
    world.Frame(0.04); // two fixed steps
    EXPECT_EQ(Only(journal, "N."),
        (Journal{"N.Awake", "N.OnEnable", "N.Start", "N.FixedUpdate", "N.Update", "N.LateUpdate"}));
}

TEST(LifecycleTest, DisabledComponentStartsOnlyWhenEnabledAndSkipsFrameCallbacks)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* object = world.CreateObject("o");
    auto& r = object->AddComponent<Recorder>(journal, "R");
    // AddComponent has already run Awake and OnEnable, so disabling here adds OnDisable, while
    // Start is still owed.
    r.SetEnabled(false);
    world.RunFrames(3, 0.0); // no fixed steps
    EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    journal.clear();
    r.SetEnabled(true);
    world.Frame(0.0);
    EXPECT_EQ(journal, (Journal{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST(LifecycleTest, InactiveObjectWakesOnFirstActivationAndDeactivationReachesTheSubtree)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* parent = world.CreateObject("parent");
    // Deactivated before the child exists, so the child is inactive in the hierarchy from the
    // beginning and its component is attached without waking. Its own flag stays true, which is
    // why the two activity queries below differ.
    parent->SetActive(false);
    Object* child = world.CreateObject("child", parent);
    child->AddComponent<Recorder>(journal, "C");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    world.RunFrames(2);
    EXPECT_TRUE(journal.empty()) << "an inactive object's component neither wakes nor runs";

    parent->SetActive(true);
    // A zero-length frame runs no fixed step, which keeps FixedUpdate out of the exact list below.
    world.Frame(0.0);
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));

    journal.clear();
    parent->SetActive(false);
    // This frame runs while the subtree is inactive and must add nothing. No frame follows the
    // reactivation, so the journal ends at OnEnable with no Update after it.
    world.Frame(0.0);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.OnDisable", "C.OnEnable"})) << "Awake and Start happen once";
}

TEST(LifecycleTest, DestroyDuringUpdateStopsCallbacksAtOnceAndFreesAtEndOfFrame)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* a = world.CreateObject("a");
    auto& killer = a->AddComponent<Recorder>(journal, "K");
    Object* b = world.CreateObject("b");
    b->AddComponent<Recorder>(journal, "B");
    Object* c = world.CreateObject("c");
    auto& victim = c->AddComponent<Recorder>(journal, "V");
    Handle<Object> bHandle = b->GetHandle();
    Handle<Recorder> victimHandle = MakeHandle(&victim);

    killer.onUpdate = [&](Recorder& self) {
        // The first frame is left to run normally, so all three components have started and their
        // entries can be cleared before the destruction is observed.
        if (self.GetTime().frameCount != 2)
            return;
        World& w = self.GetWorld();
        w.Destroy(b); // later in this pass
        w.Destroy(&victim);
        w.Destroy(self.GetObject()); // itself, mid-callback
        // The raw pointer may still be read here because the memory lives until the end of the
        // frame, whereas the handles read null from the moment of the request.
        EXPECT_TRUE(b->IsDestroyed());
        EXPECT_FALSE(bHandle);
        EXPECT_FALSE(victimHandle);
        EXPECT_EQ(w.FindObject("b"), nullptr);
    };
    world.Frame(0.0);
    journal.clear();
    world.Frame(0.0);
    // No Update or LateUpdate after the request; at the end of the frame the
    // lone component first, then each subtree in request order.
    EXPECT_EQ(journal,
        (Journal{
            "K.Update", "V.OnDisable", "V.OnDestroy", "B.OnDisable", "B.OnDestroy", "K.OnDisable", "K.OnDestroy"}));
    // Only the component of c was destroyed, so c itself remains and its raw pointer is still
    // usable below; a and b are gone.
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_EQ(c->ComponentCount(), 0u);
    journal.clear();
    world.Frame(0.0);
    EXPECT_TRUE(journal.empty());
}

TEST(LifecycleTest, DestroyingAParentTakesTheSubtreeAndHandlesReadNull)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* root = world.CreateObject("root");
    Object* child = world.CreateObject("child", root);
    auto& r = child->AddComponent<Recorder>(journal, "C");
    Handle<Object> childHandle = MakeHandle(child);
    Handle<Component> asComponent = MakeHandle(&r); // Handle<Recorder> converts
    Handle<Recorder> typed = MakeHandle(&r);
    // Equality compares the shared life tokens, not the target pointers, so handles of different
    // types can match, and still match after the target has been cleared.
    EXPECT_TRUE(asComponent == typed);
    EXPECT_EQ(typed.Get(), &r);

    world.Destroy(root);
    // The request marks the whole subtree and its components immediately. These raw reads must
    // come before the next Frame, which frees the child.
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_TRUE(r.IsDestroyed());
    EXPECT_EQ(childHandle.Get(), nullptr);
    EXPECT_TRUE(typed == nullptr);
    world.Destroy(root); // repeated requests are ignored
    world.Frame(0.0);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(childHandle.operator->(), nullptr);
    EXPECT_EQ(Only(journal, "C.OnDestroy").size(), 1u);
    EXPECT_TRUE(asComponent == typed) << "handles keep their identity after the target is gone";
}

TEST(LifecycleTest, HandlesOutliveTheirWorld)
{
    // Declared outside the block so that the world dies first. The handle shares ownership of the
    // token, which therefore survives, and the object's destructor clears the target in it even
    // though Destroy was not called.
    Handle<Object> handle;
    {
        World world;
        handle = world.CreateObject("o")->GetHandle();
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
}

TEST(LifecycleTest, SetActiveThroughAHandleReachesTheObjectAndLeavesAGoneOneAlone)
{
    Journal journal;
    World world;
    Object* panel = world.CreateObject("panel");
    Object* label = world.CreateObject("label");
    Handle<Object> panelHandle = MakeHandle(panel);
    Handle<Recorder> labelHandle = MakeHandle(&label->AddComponent<Recorder>(journal, "L"));
    SetActive(panelHandle, false);
    SetActive(labelHandle, false);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf()) << "a component's handle sets its object";
    world.Destroy(label);
    world.Frame(0.0);
    // The label's memory has been freed by now, so it may be reached only through the handle,
    // whose Get() returns null and makes the call do nothing.
    SetActive(labelHandle, true); // gone
    // This handle has no token at all, a different route to null than a token whose target was
    // cleared.
    SetActive(Handle<Object>{}, true); // never set
    SetActive(panelHandle, true);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST(LifecycleTest, OnDestroyRunsOnlyForAwokenComponentsAndMayDestroyMore)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    Object* sleeping = world.CreateObject("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(journal, "S");

    class Chain : public Component {
    public:
        Handle<Object> next;
        // This runs inside the destruction round at the end of the frame, so the request for the
        // second object arrives while the first is being freed. The single Frame below must still
        // finish both.
        void OnDestroy() override { GetWorld().Destroy(next.Get()); }
    };
    Object* first = world.CreateObject("first");
    Object* second = world.CreateObject("second");
    second->AddComponent<Recorder>(journal, "T");
    first->AddComponent<Chain>().next = second->GetHandle();

    world.Destroy(sleeping);
    world.Destroy(first);
    world.Frame(0.0);
    EXPECT_EQ(Only(journal, "S."), Journal{}) << "never awoken: no OnDisable or OnDestroy";
    EXPECT_EQ(Only(journal, "T.OnD"), (Journal{"T.OnDisable", "T.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(LifecycleTest, OnDestroyMovingADoomedObjectIntoTheDyingTreeFreesItOnce)
{
    // A destruction callback that destroys something elsewhere and then pulls
    // it under the object being freed: the object goes with that tree, and
    // its own pending request must not reach freed memory afterwards.
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    class Adopter : public Component {
    public:
        Object* stray = nullptr;
        bool wholeObject = false;
        void OnDestroy() override
        {
            if (wholeObject)
                GetWorld().Destroy(stray);
            else
                GetWorld().Destroy(stray->GetComponent<Recorder>());
            // Moves the stray under the object that is being freed, so it is freed as part of that
            // subtree. When only its component was destroyed, this move is the sole reason the
            // stray goes too.
            stray->GetTransform().SetParent(&GetTransform());
        }
    };
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        // Both passes share one world and one journal; without clearing, the second pass would
        // also find the first pass's OnDisable and OnDestroy.
        journal.clear();
        Object* dying = world.CreateObject("dying");
        Object* stray = world.CreateObject("stray");
        stray->AddComponent<Recorder>(journal, "R");
        auto& adopter = dying->AddComponent<Adopter>();
        adopter.stray = stray;
        adopter.wholeObject = wholeObject;

        world.Destroy(dying);
        world.Frame(0.0);
        // Gives a request left over from the first frame a chance to be processed, when it would
        // reach an object already freed or report OnDestroy twice.
        world.Frame(0.0);
        EXPECT_EQ(world.ObjectCount(), 0u);
        EXPECT_EQ(Only(journal, "R.OnD"), (Journal{"R.OnDisable", "R.OnDestroy"}));
    }
}

TEST(LifecycleTest, ThrowingCallbackIsLoggedAndOthersStillRun)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    class Broken : public Component {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before the recorder, so the exception is thrown ahead of the Update that must still
    // run.
    world.CreateObject("broken")->AddComponent<Broken>();
    world.CreateObject("fine")->AddComponent<Recorder>(journal, "F");
    LogCapture log;
    world.Frame(0.0);
    EXPECT_TRUE(log.Contains("Update on 'broken' threw: boom")) << log.Text();
    EXPECT_EQ(Only(journal, "F.Update").size(), 1u);
}

TEST(LifecycleTest, ApplicationPauseReachesAwokenComponentsOfActiveObjects)
{
    Journal journal; // outlives the world, whose teardown still reports
    World world;
    world.CreateObject("on")->AddComponent<Recorder>(journal, "A");
    Object* off = world.CreateObject("off");
    off->AddComponent<Recorder>(journal, "B");
    // Deactivated after B has woken, so inactivity alone is what keeps the pause callbacks from
    // it.
    off->SetActive(false);
    journal.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"A.Pause", "A.Resume"}));
}

TEST(LifecycleTest, DelayedDestroyWaitsForScaledTime)
{
    World world;
    Object* object = world.CreateObject("o");
    world.Destroy(object, 0.5f);
    world.GetTime().timeScale = 0.0f;
    world.RunFrames(60);
    EXPECT_FALSE(object->IsDestroyed()) << "a paused game does not count down";
    world.GetTime().timeScale = 1.0f;
    // The counts bracket the delay: 29 frames must fall short of 0.5 s and 31 must pass it, so the
    // default frame has to last between about 0.0161 s and 0.0172 s. The 60 frames at time scale
    // zero contribute nothing.
    world.RunFrames(29);
    EXPECT_FALSE(object->IsDestroyed());
    world.RunFrames(2);
    // The object has been freed by now, so the world is asked instead of the raw pointer.
    EXPECT_EQ(world.ObjectCount(), 0u);
}
