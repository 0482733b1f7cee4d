// Templates and scenes from JSON: fields, references, nested templates, and
// the errors that name where a template is broken.
#include <gtest/gtest.h>

#include "engine/assets/FieldReader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

const std::filesystem::path TestData = std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/assets/testdata";

// Target of Probe's component references. Its hub is a raw pointer where Probe::body is a Handle,
// so between them the two components exercise ObjectRef with both kinds of target.
class Spinner : public Component {
public:
    float rate = 0.0f;
    Object* hub = nullptr;
};

struct Setup {
    float grip = 0.0f;
    std::vector<std::string> kits;
};

// The defaults differ from what Templates/Car is expected to supply (mass 1 against 1200.5, gears
// 1 against 6, isPlayer true against false). A field that was silently not read therefore fails
// its check instead of matching by luck.
class Probe : public Component {
public:
    float mass = 1.0f;
    int gears = 1;
    bool isPlayer = true;
    std::string label = "default";
    Vector3 offset;
    Color paint;
    Color tint;
    Handle<Object> body;
    Spinner* frontWheel = nullptr;
    Handle<Spinner> anySpinner;
    std::string sound;
    std::vector<float> ratios;
    std::vector<Spinner*> wheels;
    std::vector<Object*> parts;
    Setup setup;
    std::vector<float> stageGrips;
    // Stays false unless Awake finds body already set. Since body is filled by ReadProbe, true
    // here proves that the fields were read before Awake ran.
    bool referencesSetAtAwake = false;

    void Awake() override { referencesSetAtAwake = static_cast<bool>(body); }
};

// The members themselves are the read targets, so a key that is absent leaves the constructor's
// value in place. The key strings also turn up in error text: "Mass" is the end of
// "components[0].Mass", so renaming one breaks the expected messages below.
void ReadProbe(Probe& p, FieldReader& f)
{
    f.Float("Mass", p.mass);
    f.Int("Gears", p.gears);
    f.Bool("IsPlayer", p.isPlayer);
    f.String("Label", p.label);
    f.Vector3("Offset", p.offset);
    f.Color("Paint", p.paint);
    f.Color("Tint", p.tint);
    f.ObjectRef("Body", p.body);
    f.ComponentRef("FrontWheel", p.frontWheel);
    f.ComponentRef("AnySpinner", p.anySpinner);
    f.AssetPath("Sound", p.sound);
    f.Floats("Ratios", p.ratios);
    f.ComponentRefs("Wheels", p.wheels);
    f.ObjectRefs("Parts", p.parts);
    f.Record("Setup", [&](FieldReader& r) {
        r.Float("Grip", p.setup.grip);
        r.Strings("Kits", p.setup.kits);
    });
    // The callback runs once per array element. grip is a fresh local each time, so an element
    // without "Grip" adds 0 rather than repeating the one before it. The values are appended,
    // which relies on stageGrips being empty, as it is in a new Probe.
    f.Records("Stages", [&](FieldReader& r, std::size_t) {
        float grip = 0.0f;
        r.Float("Grip", grip);
        p.stageGrips.push_back(grip);
    });
}

// GoogleTest builds a new fixture for each test, so every test and every broken case starts with
// an empty world and an empty template cache. That is what makes the checks for an object count of
// 0 meaningful.
class TemplateFixture : public ::testing::Test {
protected:
    TemplateFixture()
        : assets(TestData)
        , library(assets, registry)
    {
        // The library was constructed before these registrations, but it keeps a reference to the
        // registry and so sees them. They have to come before a template is built, because an
        // unregistered type name is an error.
        registry.Register<Probe>("Probe", ReadProbe);
        registry.Register<Spinner>("Spinner", [](Spinner& s, FieldReader& f) {
            f.Float("Rate", s.rate);
            f.ObjectRef("Hub", s.hub);
        });
        // Without this the world has no scene source from the library, and LoadScene("Race") could
        // not find "Scenes/Race".
        library.Install(world);
    }

    // Instantiates JSON text; returns the AssetError's text ("" when it built).
    std::string BuildError(const std::string& jsonText)
    {
        try {
            // Parse and Instantiate share one try block because structure errors come from the
            // first and field errors from the second. Exceptions of other types are not caught, so
            // they fail the test instead of passing as a message.
            world.Instantiate(*library.Parse("Test/Inline", jsonText));
        } catch (const AssetError& error) {
            return error.what();
        }
        return "";
    }

    // The declaration order matters: library binds references to assets and registry, so they must
    // be constructed before it and destroyed after it. Members are destroyed in reverse, which
    // takes world down first, while everything its objects were built from still exists.
    AssetDatabase assets;
    ComponentRegistry registry;
    TemplateLibrary library;
    World world;
};

} // namespace

TEST_F(TemplateFixture, InstanceCarriesAuthoredObjectsFieldsAndReferences)
{
    Object* car = library.Instantiate(world, "Templates/Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Name(), "Car");
    EXPECT_TRUE(car->CompareTag("car"));
    EXPECT_EQ(car->Layer(), 8);
    const Transform& t = car->GetTransform();
    EXPECT_FLOAT_EQ(t.LocalPosition().z, 3.0f);
    EXPECT_NEAR(t.Forward().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 2.0f);

    Object* body = t.Find("Body") ? &t.Find("Body")->GetObject() : nullptr;
    Transform* front = t.Find("Body/Front");
    Transform* rear = t.Find("Body/Rear");
    // A fatal assertion, since the three pointers are dereferenced further down.
    ASSERT_TRUE(body && front && rear);
    EXPECT_FALSE(t.Find("Body/Lights")->GetObject().ActiveSelf());

    const Probe* p = car->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->mass, 1200.5f);
    EXPECT_EQ(p->gears, 6);
    EXPECT_FALSE(p->isPlayer);
    EXPECT_EQ(p->label, "Rocket");
    EXPECT_FLOAT_EQ(p->offset.z, -1.0f);
    // The expected green is a byte value of 128 over 255, about 0.502; a plain 0.5 would not pass.
    EXPECT_FLOAT_EQ(p->paint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(p->paint.a, 1.0f);
    EXPECT_FLOAT_EQ(p->tint.a, 0.5f);
    EXPECT_EQ(p->body.Get(), body);
    EXPECT_TRUE(p->referencesSetAtAwake) << "fields and references are in place before Awake";
    EXPECT_EQ(p->frontWheel, front->GetObject().GetComponent<Spinner>());
    EXPECT_EQ(p->anySpinner.Get(), rear->GetObject().GetComponent<Spinner>());
    EXPECT_EQ(p->sound, "Text/Greeting");
    EXPECT_EQ(p->ratios, (std::vector<float>{3.5f, 2.1f, 1.4f}));
    ASSERT_EQ(p->wheels.size(), 2u);
    EXPECT_EQ(p->wheels[1], rear->GetObject().GetComponent<Spinner>());
    // An entry that resolves to no object still takes its slot as nullptr, so positions in the
    // vector match those in the authored list.
    EXPECT_EQ(p->parts, (std::vector<Object*>{body, nullptr}));
    EXPECT_FLOAT_EQ(p->setup.grip, 0.75f);
    EXPECT_EQ(p->setup.kits, (std::vector<std::string>{"Sport", "Rally"}));
    EXPECT_EQ(p->stageGrips, (std::vector<float>{1.0f, 2.0f}));

    // Nested template: its own references stay inside it, the instance's keys win.
    const Spinner* frontSpinner = front->GetObject().GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(frontSpinner->rate, 2.5f);
    EXPECT_EQ(frontSpinner->hub, &front->Find("Hub")->GetObject());
    EXPECT_TRUE(front->GetObject().CompareTag("wheel"));
    EXPECT_FLOAT_EQ(front->LocalPosition().z, 1.5f);
    // Extra components of an instance node read relative to the holder ("./..").
    const Probe* rearProbe = rear->GetObject().GetComponent<Probe>();
    ASSERT_NE(rearProbe, nullptr);
    EXPECT_EQ(rearProbe->body.Get(), body);
    EXPECT_EQ(rearProbe->label, "rear probe");
    EXPECT_FLOAT_EQ(rearProbe->mass, 1.0f) << "absent fields keep the constructor's value";

    // The second car hangs below the first one's Body, which puts two sets of equally named
    // objects into one hierarchy. A lookup that was not confined to the new instance could pick up
    // the first car's Body.
    Object* second = library.Instantiate(world, "Templates/Car", body);
    EXPECT_NE(second->GetComponent<Probe>()->body.Get(), body) << "each instance refers to its own objects";
    EXPECT_EQ(&second->GetTransform().Parent()->GetObject(), body);
}

TEST_F(TemplateFixture, DanglingReferenceNamesPathAndFieldAndLeavesNothingBehind)
{
    try {
        library.Instantiate(world, "Templates/Dangling");
        FAIL() << "expected an AssetError";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.Path(), "Templates/Dangling");
        EXPECT_EQ(error.Field(), "components[0].FrontWheel");
        EXPECT_STREQ(error.what(), "Templates/Dangling: components[0].FrontWheel: 'Body/Wheels' names no object");
    }
    // References are resolved during instantiation, when objects may already have been created. A
    // count of 0 shows that the failed build removed them.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// message is matched as a substring, so a case may leave out the "Test/Inline: " prefix or the end
// of a long text.
struct BrokenCase {
    const char* json;
    const char* message; // expected in what()
};

class BrokenTemplate : public TemplateFixture, public ::testing::WithParamInterface<BrokenCase> { };

TEST_P(BrokenTemplate, FailsWithAClearMessage)
{
    const std::string error = BuildError(GetParam().json);
    // A template that builds without error yields an empty string, in which no message is found,
    // so unexpected success fails here too.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(world.ObjectCount(), 0u);
}

// The numeric cases each cross a different limit. 3e3333 does not fit a double and stops the
// parse; 1e39 is a valid double but above the float maximum of about 3.4e38; 3000000000 is whole
// but above the int maximum of 2147483647. Indices in the messages count from 0, so the bad second
// entry of "Ratios" is Ratios[1].
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTemplate,
    ::testing::Values(BrokenCase{"{ \"name\": ", "Test/Inline: not valid JSON"},
        // A number past the double range fails the parse itself (found by the fuzzer).
        BrokenCase{R"({"components": [{"type": "Probe", "Mass": 3e3333}]})", "Test/Inline: not valid JSON"},
        BrokenCase{"[1, 2]", "Test/Inline: (root): expected an object"},
        BrokenCase{R"({"layer": 40})", "Test/Inline: layer: expected a layer number 0..31"},
        BrokenCase{R"({"transform": {"position": [1, 2]}})", "transform.position: expected [x, y, z]"},
        BrokenCase{R"({"children": [{"components": [{"Mass": 1}]}]})",
            "children[0].components[0].type: every component needs a \"type\""},
        BrokenCase{R"({"components": [{"type": "Rocket"}]})", "components[0].type: unknown component type 'Rocket'"},
        BrokenCase{R"({"components": [{"type": "Probe", "Mass": "heavy"}]})",
            "components[0].Mass: expected a number, found a string"},
        BrokenCase{
            R"({"components": [{"type": "Probe", "Gears": 2.5}]})", "components[0].Gears: expected a whole number"},
        // Numbers past the float range are refused, not converted.
        BrokenCase{R"({"components": [{"type": "Probe", "Mass": 1e39}]})", "components[0].Mass: 1e+39 is out of range"},
        BrokenCase{R"({"components": [{"type": "Probe", "Offset": [0, -1e300, 0]}]})",
            "components[0].Offset: expected [x, y, z]"},
        BrokenCase{
            R"({"components": [{"type": "Probe", "Ratios": [1, 1e39]}]})", "components[0].Ratios[1]: expected numbers"},
        BrokenCase{R"({"components": [{"type": "Probe", "Gears": 3000000000}]})",
            "components[0].Gears: 3000000000 is out of range"},
        BrokenCase{
            R"({"components": [{"type": "Probe", "Paint": "#0x12ab"}]})", "components[0].Paint: expected [r, g, b"},
        BrokenCase{R"({"transform": {"position": [1e39, 0, 0]}})", "transform.position: expected [x, y, z]"},
        BrokenCase{R"({"components": [{"type": "Probe", "Paint": "#12"}]})", "components[0].Paint: expected [r, g, b"},
        BrokenCase{R"({"components": [{"type": "Probe", "Body": {"ref": "../Outside"}}]})",
            "components[0].Body: '../Outside' leaves the template"},
        BrokenCase{R"({"children": [{"name": "A"}], "components": [{"type": "Probe", "FrontWheel": {"ref": "A"}}]})",
            "components[0].FrontWheel: 'A' has no Spinner"},
        BrokenCase{R"({"children": [{"name": "A", "components": [{"type": "Probe"}]}],
                       "components": [{"type": "Probe", "FrontWheel": {"ref": "A", "component": "Probe"}}]})",
            "the Probe on 'A' is not a"},
        BrokenCase{R"({"components": [{"type": "Probe", "Sound": "Text/Nothing"}]})",
            "components[0].Sound: no asset at 'Text/Nothing'"},
        BrokenCase{R"({"components": [{"type": "Probe", "Stages": [{"Grip": true}]}]})",
            "components[0].Stages[0].Grip: expected a number"},
        BrokenCase{R"({"children": [{"prefab": "Templates/Missing"}]})",
            "Test/Inline: children[0].prefab: cannot use prefab: Templates/Missing: no template at this path"},
        BrokenCase{R"({"children": [{"prefab": "Templates/CycleA"}]})",
            "prefab cycle: Test/Inline -> Templates/CycleA -> Templates/CycleB -> Templates/CycleA"}));

TEST_F(TemplateFixture, MissingTemplateAndUnknownFieldsAreReported)
{
    EXPECT_THROW(library.Load("Templates/Nope"), AssetError);
    // The path is refused for its leading "..", although "Templates/Car" itself loads on the next
    // line.
    EXPECT_THROW(library.Load("../Templates/Car"), AssetError);
    // Comparing shared_ptrs compares addresses, so this demands the very same Template object, not
    // merely an equal one.
    EXPECT_EQ(library.Load("Templates/Car"), library.Load("Templates/Car")) << "parsed once";

    // The capture starts before Parse so that it records warnings from both parsing and
    // instantiation. Unknown keys are only logged: an AssetError here would escape and fail the
    // test.
    LogCapture log;
    world.Instantiate(*library.Parse("Test/Typo", R"({"colour": 1, "components": [{"type": "Spinner", "Rat": 1}]})"));
    EXPECT_TRUE(log.Contains("Test/Typo: colour: unknown key, ignored"));
    EXPECT_TRUE(log.Contains("Test/Typo: components[0].Rat: Spinner has no such field"));
}

TEST_F(TemplateFixture, SceneWithSeveralTopLevelObjectsLoadsByName)
{
    ASSERT_TRUE(world.LoadScene("Race"));
    std::vector<std::string> names;
    for (Object* root : world.RootObjects())
        names.push_back(root->Name());
    // The roots are expected in exactly this order, not just as a set of names.
    EXPECT_EQ(names, (std::vector<std::string>{"Managers", "Track", "PlayerCar"}));
    const Probe* managers = world.FindObject("Managers")->GetComponent<Probe>();
    EXPECT_EQ(managers->body.Get(), &world.FindObject("Track")->GetTransform().Find("Start")->GetObject())
        << "a scene's references start with a top-level name";
    EXPECT_EQ(world.FindObjectsOfType<Spinner>().size(), 2u);

    LogCapture log;
    // A missing scene is reported by a false result and a log line, unlike a missing template, for
    // which Load throws.
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("no such scene"));
}
