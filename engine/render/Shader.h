#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderProperty.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Draw order buckets. Queues from Transparent up are drawn after the opaque
// ones, back to front, without writing depth.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Off };

struct ShaderRenderState {
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    int queue = RenderQueue::Geometry;
};

// A GPU program (GLSL 330 core) with its fixed-function state and the default
// value of each property it reads. Properties are uniforms named as the
// property ("_Color", "_MainTex"); a texture property `_X` also reads the
// scale/offset vector `_X_ST`.
//
// The built-in shaders every game material uses:
//   "Skyport/Lit"          one directional light + ambient; vertex colour x "_MainTex" x "_Color";
//                          vertical fog ("_VerticalFogMin", "_VerticalFogMax", "_VerticalFogColor": below
//                          Min the surface takes the fog colour, above Max none, fog alpha 0 = no fog)
//   "Skyport/Tower"        as Lit, with bands up a wall from the uvs: uv.x counts bands, uv.y is their
//                          number, uv2.x a slot of "_BandColors" (up to 8) plus one; every other band
//                          but the top one takes that colour instead of the vertex colour
//   "Skyport/Unlit"        vertex colour x "_MainTex" x "_Color", with the same fog
//   "Skyport/Transparent"  the unlit colour, alpha blended, no depth write
//   "Skyport/FillStrip"    a strip along uv.y that shows "_FillColor" up to "_FillValue" (0..1) and
//                          "_Color" beyond it; alpha blended
//   "Skyport/RampDeck"     jump-ramp deck: stripes and arrows from uv (across, along in metres) and uv2.x
//                          (half width): "_Color", "_DeckLength", "_StripeColor", "_StripeAltColor",
//                          "_StripeCount", "_StripeWidth", "_ArrowColor", "_ArrowCount", "_ArrowLength",
//                          "_ArrowWidth", "_ArrowThickness", "_ArrowSpacing", "_ArrowMotion" (0 off,
//                          1 flow, 2 run), "_ArrowSpeed", "_ArrowDim"; lit and fogged like Lit
//   "Skyport/Particle"     particles and trails: vertex colour x "_MainTex" x "_Color", a soft round
//                          sprite unless "_Softness" is 0; alpha blended, double-sided
//   "Skyport/Additive"     as Particle but added to the frame (fire, glows)
//   "Skyport/Cloud"        camera-facing cloud billboards: four vertices at a cloud's centre, uv the atlas
//                          cell, uv2 the corner offset in metres; "_MainTex" (red light, alpha mask),
//                          "_Color", "_ShadeColor"; a faded ring between "_FadeStart" and "_FadeEnd"
//                          metres across; "_AreaSize" > 0 repeats the clouds around the eye with that
//                          period, shifted by "_Drift" (x, z); clouds part around up to 64 pillars
//                          ("_PillarLines" (x0, z0, x1, z1), "_PillarSizes" (half width, top, bottom),
//                          "_PillarCount"); alpha blended, double-sided
//   "Skyport/Sky"          a dome around the eye at the far plane, shaded from the view direction's
//                          height: "_HorizonColor" to "_ZenithColor" over "_GradientHeight" with
//                          "_GradientPower", to "_NadirColor" over "_NadirHeight" below
//   "Skyport/Relief"       ground far below: vertex colour (suburb, farms, hills weights; alpha the
//                          height shade) over "_SuburbColor", "_RoofColor", "_FarmsColor", "_CropColor",
//                          "_HillsColor"; lit; hazed toward "_HazeColor" from "_HazeStart" to "_HazeEnd" m
//   "Skyport/Pillar"       road pillars: lit "_Color", a "_StripeColor" band where |uv.x| <
//                          "_StripeWidth" near "_TrackHeight", fading into the sky colours ("_HorizonColor"
//                          to "_NadirColor", "_GradientPower") over "_FadeDepth" metres below the track
class Shader {
public:
    // A built-in shader by name; null, with a log line, for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::vector<std::string> BuiltInNames();
    static int PropertyToID(std::string_view name) { return ShaderProperty::ToId(name); }

    Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderRenderState state,
        MaterialPropertyBlock defaults);

    const std::string& Name() const { return _name; }
    const ShaderRenderState& State() const { return _state; }
    const MaterialPropertyBlock& Defaults() const { return _defaults; }
    const std::string& VertexSource() const { return _vertexSource; }
    const std::string& FragmentSource() const { return _fragmentSource; }
    // Whether it runs the built-ins' common vertex program, which uses the
    // model matrix only to place vertices and normals in the world, so its
    // draws may be placed beforehand on the processor and merged (see
    // DrawMerger). Any other vertex program (the clouds read object space)
    // might not, and is never merged.
    bool Mergeable() const { return _mergeable; }

private:
    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    ShaderRenderState _state;
    MaterialPropertyBlock _defaults;
    bool _mergeable = false;
};

using ShaderPtr = std::shared_ptr<Shader>;

} // namespace Engine
