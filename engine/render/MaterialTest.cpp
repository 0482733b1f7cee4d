/*
 * Checks how materials and property blocks store, copy and resolve shader values. A material
 * answers a read from its own values first, then from its shader's defaults, and otherwise with an
 * empty result. Renderers can lay property blocks over that, one for the whole renderer or one per
 * slot. The renderer tests share a fixture that hangs renderers on one common material, so a
 * change that leaks into the shared material shows up.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

TEST(Material, CopiesAreIndependentAndKeepTheName)
{
    Material original(Shader::Find("Skyport/Lit"), "TrackRoad");
    original.SetColor("_Color", Color::Red());
    original.SetFloat("_FillValue", 0.25f);

    Material copy(original);
    EXPECT_EQ(copy.name, "TrackRoad");
    EXPECT_EQ(copy.GetShader(), original.GetShader());
    // Overwriting the colour after the copy shows that the two hold separate values, while
    // _FillValue, which is not written again, shows that the copy took over what was set before.
    copy.SetColor("_Color", Color::Blue());
    EXPECT_EQ(original.GetMainColor(), Color::Red());
    EXPECT_EQ(copy.GetMainColor(), Color::Blue());
    EXPECT_FLOAT_EQ(copy.GetFloat(ShaderProperty::ToId("_FillValue")), 0.25f);
}

TEST(Material, UnsetPropertiesReadTheShaderDefault)
{
    // Nothing is set on this material, so 3.5 can come only from the shader. HasProperty counts
    // such defaults as present, whereas FindOwn looks at the material's own values and returns
    // null.
    Material deck(Shader::Find("Skyport/RampDeck"), "Deck");
    EXPECT_TRUE(deck.HasProperty("_ArrowSpacing"));
    EXPECT_FLOAT_EQ(deck.GetFloat("_ArrowSpacing"), 3.5f);
    EXPECT_FALSE(deck.HasProperty("_NoSuchThing"));
    EXPECT_EQ(deck.GetColor("_NoSuchThing"), Color::Clear());
    EXPECT_EQ(deck.GetMainTexture(), nullptr);
    EXPECT_EQ(deck.FindOwn(ShaderProperty::ToId("_ArrowSpacing")), nullptr) << "defaults are not copied in";
}

TEST(Material, UnknownShaderNamesFallBackVisibly)
{
    // The capture has to exist before the lookups below, because their log messages are checked at
    // the end.
    LogCapture log;
    EXPECT_EQ(Shader::Find("Skyport/Nope"), nullptr);
    // A null shader is accepted here: the material takes Skyport/Lit instead and logs its own
    // name, so GetShader() can be dereferenced on the next line.
    Material material(nullptr, "Orphan");
    EXPECT_EQ(material.GetShader()->Name(), "Skyport/Lit");
    EXPECT_TRUE(log.Contains("Skyport/Nope"));
    EXPECT_TRUE(log.Contains("Orphan"));
    for (const std::string& name : Shader::BuiltInNames())
        EXPECT_NE(Shader::Find(name), nullptr) << name;
}

TEST(Material, PropertyIdsAreStableAndNamed)
{
    const int id = ShaderProperty::ToId("_VerticalFogMin");
    EXPECT_EQ(ShaderProperty::ToId("_VerticalFogMin"), id);
    EXPECT_NE(ShaderProperty::ToId("_VerticalFogMax"), id);
    EXPECT_EQ(ShaderProperty::NameOf(id), "_VerticalFogMin");
    // An id that names no property gives an empty name rather than an error.
    EXPECT_EQ(ShaderProperty::NameOf(-1), "");
}

// GoogleTest builds a new fixture for each test, so the world and the shared material start fresh
// and one test's overrides cannot reach the next.
class RendererMaterials : public ::testing::Test {
protected:
    World world;
    MaterialPtr shared = std::make_shared<Material>(Shader::Find("Skyport/Lit"), "Body");
    MeshRenderer& AddRenderer(const char* name) { return world.CreateObject(name)->AddComponent<MeshRenderer>(shared); }
};

// A renderer's own material copy changes that renderer only.
TEST_F(RendererMaterials, InstanceMaterialIsMadeOnceAndTouchesOnlyItsRenderer)
{
    MeshRenderer& a = AddRenderer("A");
    MeshRenderer& b = AddRenderer("B");
    MaterialPtr own = a.GetMaterial();
    // Asserted rather than expected: if both pointers were the same material, the colour checks
    // below would say nothing about separation.
    ASSERT_NE(own, shared);
    EXPECT_EQ(a.GetMaterial(), own) << "a second call returns the same copy";
    own->SetMainColor(Color::Green());
    EXPECT_EQ(a.SharedMaterial(), own);
    EXPECT_EQ(b.SharedMaterial(), shared);
    EXPECT_EQ(shared->GetMainColor(), Color::White());
    // The renderer has a single slot, so slot 5 is out of range and gives null.
    EXPECT_EQ(a.GetMaterial(5), nullptr);
}

// Overrides: a slot's block replaces the renderer-wide one for that slot;
// writing an empty block removes the override; reads copy, writes replace.
TEST_F(RendererMaterials, PropertyBlocksOverrideBySlot)
{
    MeshRenderer& renderer = AddRenderer("Rims");
    // Both slots use the same material, so any difference in colour between them must come from
    // the blocks.
    renderer.SetSharedMaterials({shared, shared});
    EXPECT_FALSE(renderer.HasPropertyBlock());
    EXPECT_EQ(renderer.EffectiveBlock(0), nullptr);

    MaterialPropertyBlock wide;
    wide.SetColor("_Color", Color::Red());
    renderer.SetPropertyBlock(wide);
    MaterialPropertyBlock slot1;
    slot1.SetColor("_Color", Color::Blue());
    renderer.SetPropertyBlock(slot1, 1);

    ASSERT_NE(renderer.EffectiveBlock(0), nullptr);
    EXPECT_EQ(renderer.EffectiveBlock(0)->GetColor("_Color"), Color::Red());
    EXPECT_EQ(renderer.EffectiveBlock(1)->GetColor("_Color"), Color::Blue());

    // Read, change, write back: the pattern colour setters use.
    MaterialPropertyBlock block;
    // The read has to come first because SetPropertyBlock replaces the slot's whole block. Writing
    // a block with just _FillValue would lose the blue set earlier, and the colour check below
    // would fail.
    renderer.GetPropertyBlock(block, 1);
    block.SetFloat("_FillValue", 0.5f);
    renderer.SetPropertyBlock(block, 1);
    EXPECT_EQ(renderer.EffectiveBlock(1)->GetColor("_Color"), Color::Blue());
    EXPECT_FLOAT_EQ(renderer.EffectiveBlock(1)->GetFloat("_FillValue"), 0.5f);

    renderer.SetPropertyBlock(MaterialPropertyBlock{}, 1);
    EXPECT_EQ(renderer.EffectiveBlock(1)->GetColor("_Color"), Color::Red()) << "slot 1 falls back to the wide block";
    renderer.SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_FALSE(renderer.HasPropertyBlock());
    EXPECT_EQ(shared->GetMainColor(), Color::White()) << "overrides never reach the shared material";
}

TEST(MaterialPropertyBlock, LaterWritesReplaceKindAndValue)
{
    MaterialPropertyBlock block;
    auto texture = std::make_shared<Texture>(2, 2);
    block.SetFloat("_X", 2.0f);
    block.SetTexture("_X", texture);
    EXPECT_EQ(block.GetTexture("_X"), texture);
    // The earlier 2.0 is gone, not hidden: a property has one kind at a time, and asking for
    // another kind gives that getter's empty result.
    EXPECT_FLOAT_EQ(block.GetFloat("_X"), 0.0f);
    block.SetVector("_X", {1, 2, 3, 4});
    EXPECT_EQ(block.GetTexture("_X"), nullptr);
    EXPECT_EQ(block.GetVector("_X"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(block.Entries().size(), 1u);

    MaterialPropertyBlock same;
    same.SetVector("_X", {1, 2, 3, 4});
    // One block got here through a float and a texture, the other in a single write. They are
    // equal because comparison covers the entries and not the version counter, and because no
    // trace of the earlier kinds remains.
    EXPECT_TRUE(block == same);
    block.Remove(ShaderProperty::ToId("_X"));
    EXPECT_TRUE(block.IsEmpty());
}

} // namespace

// Arrays are shared between copies of a block and compare by content.
TEST(MaterialPropertyBlock, VectorArraysAreStoredWholeAndReplacedByOtherKinds)
{
    MaterialPropertyBlock block;
    block.SetVectorArray("_Lines", {Vector4{1, 2, 3, 4}, Vector4{5, 6, 7, 8}});
    ASSERT_EQ(block.GetVectorArray("_Lines").size(), 2u);
    EXPECT_EQ(block.GetVectorArray("_Lines")[1].z, 7.0f);
    MaterialPropertyBlock copy = block;
    EXPECT_TRUE(copy == block);
    // Differs from the original in the last component alone, 9 against 8, so the comparison must
    // reach the end of the array. The write gives the copy a new array and leaves the original's
    // as it was.
    copy.SetVectorArray("_Lines", {Vector4{1, 2, 3, 4}, Vector4{5, 6, 7, 9}});
    EXPECT_FALSE(copy == block);
    copy.SetFloat("_Lines", 2.0f);
    EXPECT_TRUE(copy.GetVectorArray("_Lines").empty());
    EXPECT_TRUE(block.GetVectorArray("_Missing").empty());
}
