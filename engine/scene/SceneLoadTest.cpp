// Scenes by name: what a load keeps, what it destroys, and when async loads land.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/testing/SceneTesting.h"

using namespace Engine;
using Engine::Testing::FunctionTemplate;
using Engine::Testing::Journal;
using Engine::Testing::Recorder;

namespace {

// Loads "Initial" from its Awake, the way a development scene sends the game
// back to the start scene.
class BackToStart : public Component {
public:
    // Awake runs while the outer LoadScene is still waking its objects, so this load starts inside
    // another one and replaces a scene that is half awake.
    void Awake() override { GetWorld().LoadScene("Initial"); }
};

// Serves scenes from a map in memory: the world asks the source set in SetUp for a template by
// name, and the Recorder put on each root by Add writes that root's callbacks to the shared
// journal.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Add("Initial", {"Boot"});
        Add("Gameplay", {"Managers", "Track"});
        Add("Dev", {"DevRoot"}, [](Object& root) { root.AddComponent<BackToStart>(); });
        // Creates an object before it throws, so a test can tell whether the world clears away
        // what a failed Build had already made.
        _scenes["Broken"]
            = std::make_shared<FunctionTemplate>("Scenes/Broken", [](World& world, Object*) -> std::vector<Object*> {
                  world.CreateObject("HalfBuilt");
                  throw std::runtime_error("Scenes/Broken: objects[1].components[0]: unknown component type 'Nope'");
              });
        // The map is searched at the time of each load; nullptr is the answer for a name that no
        // scene has.
        world.SetSceneSource([this](const std::string& name) -> std::shared_ptr<const Template> {
            auto it = _scenes.find(name);
            return it == _scenes.end() ? nullptr : it->second;
        });
    }

    // The lambda runs long after Add has returned, so it holds copies of roots and extra and
    // reaches the journal through this. It creates new objects on every call, which is why a scene
    // can be loaded twice.
    void Add(const std::string& name, std::vector<std::string> roots, std::function<void(Object&)> extra = {})
    {
        _scenes[name] = std::make_shared<FunctionTemplate>("Scenes/" + name, [this, roots, extra](World& w, Object*) {
            std::vector<Object*> made;
            for (const std::string& rootName : roots) {
                Object* root = w.CreateObject(rootName);
                // Added before extra runs, so the Recorder comes ahead of BackToStart on DevRoot
                // and has logged its Awake by the time the nested load begins.
                root->AddComponent<Recorder>(journal, rootName);
                // Left out of made, because Build returns root objects and this one hangs below
                // root.
                w.CreateObject(rootName + "Child", root);
                // An empty std::function tests as false; calling it would throw
                // std::bad_function_call.
                if (extra)
                    extra(*root);
                made.push_back(root);
            }
            return made;
        });
    }

    // Destroyed roots still in the list get a suffix, so an expected list of plain names also
    // proves that none of them is waiting to be removed.
    std::vector<std::string> RootNames() const
    {
        std::vector<std::string> names;
        for (Object* root : world.RootObjects())
            names.push_back(root->Name() + (root->IsDestroyed() ? "(destroyed)" : ""));
        return names;
    }

    // Declared before world because members are destroyed in reverse order: the Recorders living
    // in world write to this journal, so it has to outlive them.
    Journal journal;
    World world;
    std::map<std::string, std::shared_ptr<const Template>> _scenes;
};

} // namespace

TEST_F(SceneFixture, LoadReplacesTheSceneButKeepsObjectsMarkedToStay)
{
    ASSERT_TRUE(world.LoadScene("Initial"));
    EXPECT_EQ(world.ActiveSceneName(), "Initial");
    Object* boot = world.FindObject("Boot");
    world.DontDestroyOnLoad(world.FindObject("BootChild")); // keeps its root
    Object* loose = world.CreateObject("CreatedByCode");
    world.RunFrames(1);

    ASSERT_TRUE(world.LoadScene("Gameplay"));
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
    // The destroyed flag is already set when LoadScene returns. The root list is compared after a
    // frame has run, when destroyed objects have left it.
    EXPECT_TRUE(loose->IsDestroyed()) << "objects made by code belong to the scene";
    EXPECT_FALSE(boot->IsDestroyed());
    world.RunFrames(1);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Boot", "Managers", "Track"}));
    EXPECT_NE(world.FindObject("BootChild"), nullptr);

    world.LoadScene("Initial");
    world.RunFrames(1);
    // One Boot was kept from the first load and the other was just built. The mark to stay
    // outlasts several loads, while Managers and Track, which had none, are gone.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Boot", "Boot"})) << "a scene loaded again is built again";
}

TEST_F(SceneFixture, AsyncLoadCompletesAtTheStartOfALaterFrame)
{
    world.LoadScene("Initial");
    world.RunFrames(1);
    auto operation = world.LoadSceneAsync("Gameplay");
    int completions = 0;
    Subscription sub = operation->Completed.Subscribe([&] { ++completions; });
    EXPECT_FALSE(operation->IsDone());
    // Asking for the load builds nothing yet; the objects appear when the next frame starts.
    EXPECT_EQ(world.FindObject("Managers"), nullptr);

    // Drops what Boot logged while waking and running, so the check at the end sees just its
    // OnDisable and OnDestroy.
    journal.clear();
    world.Frame(Time::HeadlessFrameSeconds);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Succeeded());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.ActiveSceneName(), "Gameplay");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Managers", "Track"}));
    // The new scene woke and ran within that same frame; the old one left.
    EXPECT_EQ(Testing::Only(journal, "Managers."),
        (Journal{"Managers.Awake", "Managers.OnEnable", "Managers.Start", "Managers.FixedUpdate", "Managers.Update",
            "Managers.LateUpdate"}));
    EXPECT_EQ(Testing::Only(journal, "Boot."), (Journal{"Boot.OnDisable", "Boot.OnDestroy"}));
}

TEST_F(SceneFixture, AsyncLoadRequestedInsideAFrameWaitsForTheNextOne)
{
    class Requester : public Component {
    public:
        std::shared_ptr<SceneLoadOperation> operation;
        void Update() override
        {
            // Without this test the second frame would finish the load and then Update would
            // replace operation with a new, unfinished one, failing the last check.
            if (!operation)
                operation = GetWorld().LoadSceneAsync("Gameplay");
        }
    };
    auto& requester = world.CreateObject("Requester")->AddComponent<Requester>();
    // The load in the second frame would otherwise destroy the requester, whose operation is read
    // afterwards.
    world.DontDestroyOnLoad(requester.GetObject());
    world.Frame(Time::HeadlessFrameSeconds);
    ASSERT_TRUE(requester.operation);
    EXPECT_FALSE(requester.operation->IsDone());
    world.Frame(Time::HeadlessFrameSeconds);
    EXPECT_TRUE(requester.operation->IsDone());
}

TEST_F(SceneFixture, MissingOrBrokenSceneIsLoggedAndLeavesTheCurrentOne)
{
    world.LoadScene("Initial");
    LogCapture log;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("cannot load scene 'Nowhere': no such scene"));
    // The exception thrown by Build does not leave LoadScene; it turns into a false result and a
    // log entry carrying its text.
    EXPECT_FALSE(world.LoadScene("Broken"));
    EXPECT_TRUE(log.Contains("unknown component type 'Nope'"));
    world.RunFrames(1);
    EXPECT_EQ(world.ActiveSceneName(), "Initial");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Boot"})) << "no half-built objects remain";

    auto operation = world.LoadSceneAsync("Nowhere");
    world.RunFrames(1);
    // Done means attempted, so code that polls IsDone stops waiting after a failure too and has to
    // ask Succeeded for the outcome.
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Succeeded());
}

TEST_F(SceneFixture, SceneThatLoadsAnotherFromAwakeDoesNotTearItselfDown)
{
    // The outer call still reports success although the nested load has already made "Initial" the
    // active scene by the time it returns.
    ASSERT_TRUE(world.LoadScene("Dev"));
    EXPECT_EQ(world.ActiveSceneName(), "Initial");
    world.RunFrames(2);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Boot"}));
    // The recorder woke before its neighbour loaded "Initial"; it never started.
    EXPECT_EQ(Testing::Only(journal, "DevRoot."),
        (Journal{"DevRoot.Awake", "DevRoot.OnEnable", "DevRoot.OnDisable", "DevRoot.OnDestroy"}));
}
