/*
 * Builds the table of built-in shaders on first use and serves them by name. Make gives each of
 * the surface and particle shaders the one vertex program, a fragment program cut from shared
 * source by its defines, a render state and default property values; the sky shaders come ready
 * made and join the same table. Find and BuiltInNames both go through BuiltIns, so everyone who
 * asks for a name shares one Shader object.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"
#include "engine/render/detail/SkyShaders.h"

#include <fmt/format.h>

#include <map>

namespace Engine {

namespace {

// One vertex program for every built-in; the fragment programs share one source
// specialised by #defines, so lighting and fog read the same everywhere.
constexpr const char* VertexProgram = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 _MainTex_ST;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec2 vRawUv;
out vec2 vUv2;

void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vRawUv = aUv;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vUv2 = aUv2;
    gl_Position = uViewProjection * world;
}
)";

// Has no #version line, because Make puts that and the defines in front. The order of the blocks
// in main matters: DECK, BANDS and FILL replace the base colour, so they come before LIT shades
// it, and FOG comes last so that light does not change the fog's colour. In DeckPaint the arrows
// are laid over the stripes. With 4 arrows 3.5 m apart on a 20 m deck, the block is 14 m long and
// starts at 6 m; a point at 10 m has p = 4, so it lies in arrow 1, 0.5 m from that arrow's start.
constexpr const char* FragmentProgram = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec2 vRawUv;
in vec2 vUv2;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 uLightDirection;   // the way the light travels, world space, unit length
uniform vec3 uLightColor;       // colour x intensity
uniform vec3 uAmbient;
uniform float uTime;            // seconds of game time

#ifdef FOG
uniform float _VerticalFogMin;
uniform float _VerticalFogMax;
uniform vec4 _VerticalFogColor;
#endif
#ifdef FILL
uniform float _FillValue;
uniform vec4 _FillColor;
#endif
#ifdef PARTICLE
uniform float _Softness;
#endif
#ifdef BANDS
uniform vec4 _BandColors[8];
#endif
#ifdef DECK
uniform float _DeckLength;
uniform vec4 _StripeColor;
uniform vec4 _StripeAltColor;
uniform float _StripeCount;
uniform float _StripeWidth;
uniform vec4 _ArrowColor;
uniform float _ArrowCount;
uniform float _ArrowLength;
uniform float _ArrowWidth;
uniform float _ArrowThickness;
uniform float _ArrowSpacing;
uniform float _ArrowMotion;
uniform float _ArrowSpeed;
uniform float _ArrowDim;

// Deck paint from the deck coordinates: x across (metres from the centre line,
// right positive), y along (metres from the deck's start), uv2.x half width.
vec4 DeckPaint(vec4 deck)
{
    vec4 paint = deck;
    float fromEdge = vUv2.x - abs(vRawUv.x);
    if (_StripeWidth > 0.0 && _StripeCount >= 1.0) {
        float band = floor(fromEdge / _StripeWidth);
        if (band >= 0.0 && band < _StripeCount)
            paint = mod(band, 2.0) < 0.5 ? _StripeColor : _StripeAltColor;
    }
    float count = floor(_ArrowCount);
    float spacing = max(_ArrowSpacing, 0.05);
    float halfWidth = 0.5 * _ArrowWidth;
    if (count >= 1.0 && _ArrowLength > 0.0 && halfWidth > 0.0 && abs(vRawUv.x) <= halfWidth) {
        // The arrows fill the last count x spacing metres of the deck, pointing
        // forward; "flow" slides them forward, "run" lights one after another.
        float block = count * spacing;
        float p = vRawUv.y - (_DeckLength - block);
        if (p >= 0.0 && p < block) {
            float shift = _ArrowMotion > 0.5 && _ArrowMotion < 1.5 ? uTime * _ArrowSpeed : 0.0;
            float q = mod(p - shift, block);
            float index = floor(q / spacing);
            float y = q - index * spacing;
            float top = _ArrowLength - (_ArrowLength - _ArrowThickness) * abs(vRawUv.x) / halfWidth;
            if (y <= top && y >= top - _ArrowThickness) {
                float light = 1.0;
                if (_ArrowMotion > 1.5) {
                    float lit = mod(floor(uTime * max(_ArrowSpeed, 0.0)), count);
                    light = index == lit ? 1.0 : 1.0 - clamp(_ArrowDim, 0.0, 1.0);
                }
                paint = mix(paint, _ArrowColor, light);
            }
        }
    }
    return paint;
}
#endif

out vec4 fragColor;

void main()
{
    vec4 color = vColor * texture(_MainTex, vUv) * _Color;
#ifdef DECK
    color = vColor * DeckPaint(_Color);
#endif
#ifdef BANDS
    // uv.x counts bands up the wall, uv.y is how many there are, uv2.x the
    // band colour's slot plus one (0: none): every other band but the top
    // one takes the band colour. The counts are whole numbers, compared
    // half a band apart so interpolation's rounding cannot tip them.
    float band = floor(vRawUv.x);
    if (vUv2.x > 0.5 && mod(band, 2.0) > 0.5 && band + 1.5 < vRawUv.y)
        color = _BandColors[clamp(int(vUv2.x + 0.5) - 1, 0, 7)] * texture(_MainTex, vUv) * _Color;
#endif
#ifdef FILL
    float filled = step(vRawUv.y, _FillValue);
    color = vColor * texture(_MainTex, vUv) * mix(_Color, _FillColor, filled);
#endif
#ifdef PARTICLE
    float r = length(vRawUv * 2.0 - 1.0);
    color.a *= mix(1.0, clamp((1.0 - r) * 2.0, 0.0, 1.0), clamp(_Softness, 0.0, 1.0));
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
#endif
#ifdef FOG
    float span = _VerticalFogMax - _VerticalFogMin;
    float fog = span > 0.0 ? clamp((_VerticalFogMax - vWorldPosition.y) / span, 0.0, 1.0)
                           : step(vWorldPosition.y, _VerticalFogMin);
    color.rgb = mix(color.rgb, _VerticalFogColor.rgb, fog * _VerticalFogColor.a);
#endif
    fragColor = color;
}
)";

MaterialPropertyBlock CommonDefaults()
{
    MaterialPropertyBlock defaults;
    defaults.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The first two numbers scale the texture coordinates and the last two shift them, so this
    // leaves them as the mesh has them. A zero scale would make the whole mesh sample one point.
    defaults.SetVector("_MainTex_ST", Vector4{1.0f, 1.0f, 0.0f, 0.0f});
    defaults.SetFloat("_VerticalFogMin", 0.0f);
    defaults.SetFloat("_VerticalFogMax", 0.0f);
    // Zero alpha is what turns fog off by default. With both heights at 0 the shader's span is 0
    // and its fog factor is 1 at or below y = 0, but that factor is multiplied by this alpha.
    defaults.SetColor("_VerticalFogColor", Color{0.0f, 0.0f, 0.0f, 0.0f});
    return defaults;
}

std::shared_ptr<Shader> Make(
    const char* name, const char* defines, ShaderRenderState state, MaterialPropertyBlock defaults)
{
    // GLSL wants #version ahead of all other code, and the defines must stand before the #ifdef
    // tests that read them. Each defines string has to end in a newline, or its last define would
    // run into whatever follows.
    std::string fragment = std::string("#version 330 core\n") + defines + FragmentProgram;
    return std::make_shared<Shader>(name, VertexProgram, std::move(fragment), state, std::move(defaults));
}

const std::map<std::string, std::shared_ptr<Shader>, std::less<>>& BuiltIns()
{
    // Built once, on the first call, and kept for the rest of the run; the language makes that
    // first call safe across threads. The transparent std::less<> lets Find look up a string_view
    // without building a string.
    static const auto shaders = [] {
        std::map<std::string, std::shared_ptr<Shader>, std::less<>> map;
        const ShaderRenderState opaque{};
        const ShaderRenderState blended{BlendMode::Alpha, false, CullMode::Back, RenderQueue::Transparent};
        const ShaderRenderState particles{BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent};
        const ShaderRenderState additive{BlendMode::Additive, false, CullMode::Off, RenderQueue::Transparent};

        map["Skyport/Lit"] = Make("Skyport/Lit", "#define LIT\n#define FOG\n", opaque, CommonDefaults());
        // With five bands up a wall, bands 1 and 3 take the band colour; with four, only band 1
        // does, since band 3 is the top one.
        map["Skyport/Tower"] = Make("Skyport/Tower", "#define LIT\n#define FOG\n#define BANDS\n", opaque, CommonDefaults());
        map["Skyport/Unlit"] = Make("Skyport/Unlit", "#define FOG\n", opaque, CommonDefaults());
        // Same fragment program as Unlit; only the render state makes it blend and draw in the
        // transparent queue.
        map["Skyport/Transparent"] = Make("Skyport/Transparent", "#define FOG\n", blended, CommonDefaults());

        MaterialPropertyBlock fill = CommonDefaults();
        fill.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 0.35f});
        fill.SetColor("_FillColor", Color{1.0f, 0.85f, 0.2f, 0.9f});
        // Points whose uv.y is at or below this value take _FillColor, so 0 shows an empty strip
        // and 0.6 fills the lower 60 percent of a strip whose uv.y runs from 0 to 1.
        fill.SetFloat("_FillValue", 0.0f);
        // A copy, so turning culling off for the strip leaves Skyport/Transparent culling its back
        // faces.
        ShaderRenderState strip = blended;
        strip.cull = CullMode::Off;
        map["Skyport/FillStrip"] = Make("Skyport/FillStrip", "#define FILL\n", strip, fill);

        // Both counts below default to 0, so a deck is plain _Color until a material asks for
        // stripes or arrows; the other values are then ready to use. The deck paint takes the
        // place of the _MainTex colour, so a texture set on this shader does not show.
        MaterialPropertyBlock deck = CommonDefaults();
        deck.SetColor("_Color", Color{0.78f, 0.79f, 0.80f, 1.0f});
        deck.SetFloat("_DeckLength", 0.0f);
        deck.SetColor("_StripeColor", Color{0.85f, 0.27f, 0.24f, 1.0f});
        deck.SetColor("_StripeAltColor", Color{0.94f, 0.94f, 0.92f, 1.0f});
        deck.SetFloat("_StripeCount", 0.0f);
        // A point 0.2 m from the edge falls in band 1 (0.2 / 0.15 rounded down) and takes the
        // alternate colour, provided the count is at least 2.
        deck.SetFloat("_StripeWidth", 0.15f);
        deck.SetColor("_ArrowColor", Color{0.85f, 0.27f, 0.24f, 1.0f});
        deck.SetFloat("_ArrowCount", 0.0f);
        deck.SetFloat("_ArrowLength", 2.5f);
        deck.SetFloat("_ArrowWidth", 3.5f);
        // With these sizes the arrow is a chevron: on the centre line it covers 1.7 to 2.5 m, and
        // at its outer edges, 1.75 m out, 0 to 0.8 m.
        deck.SetFloat("_ArrowThickness", 0.8f);
        deck.SetFloat("_ArrowSpacing", 3.5f);
        // 0 keeps the arrows still, 1 slides them and 2 lights them in turn; the shader splits the
        // cases at 0.5 and 1.5. A speed of 2 means 2 metres a second when sliding, or 2 arrows a
        // second when lighting, where a dim of 0.3 paints the unlit ones at 0.7 strength.
        deck.SetFloat("_ArrowMotion", 0.0f);
        deck.SetFloat("_ArrowSpeed", 2.0f);
        deck.SetFloat("_ArrowDim", 0.3f);
        map["Skyport/RampDeck"] = Make("Skyport/RampDeck", "#define LIT\n#define FOG\n#define DECK\n", opaque, deck);

        MaterialPropertyBlock soft = CommonDefaults();
        // At 1 the alpha is full out to half the quad's radius, then falls evenly to 0 at the rim:
        // at 0.75 it is half. At 0 the quad keeps its square shape.
        soft.SetFloat("_Softness", 1.0f);
        map["Skyport/Particle"] = Make("Skyport/Particle", "#define PARTICLE\n", particles, soft);
        map["Skyport/Additive"] = Make("Skyport/Additive", "#define PARTICLE\n", additive, soft);
        // Name() is read before the pointer is moved, as std::move itself only casts. A sky shader
        // named like an entry above would replace it.
        for (std::shared_ptr<Shader>& shader : detail::MakeSkyShaders())
            map[shader->Name()] = std::move(shader);
        return map;
    }();
    return shaders;
}

} // namespace

// A shader counts as mergeable when its vertex source has the same text as VertexProgram, whoever
// made it. The test reads the member because the parameter has already been moved from, so the
// class must declare _vertexSource before _mergeable.
Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderRenderState state,
    MaterialPropertyBlock defaults)
    : _name(std::move(name))
    , _vertexSource(std::move(vertexSource))
    , _fragmentSource(std::move(fragmentSource))
    , _state(state)
    , _defaults(std::move(defaults))
    , _mergeable(_vertexSource == VertexProgram)
{
}

// Names must match exactly, including case. A miss logs an error on each call and returns null, so
// callers must check the result.
std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    const auto& shaders = BuiltIns();
    if (auto it = shaders.find(name); it != shaders.end())
        return it->second;
    Log::Error("Render", fmt::format("no shader named '{}'", name));
    return nullptr;
}

// The names come out sorted, as the map keeps them, with the sky shaders among the rest.
std::vector<std::string> Shader::BuiltInNames()
{
    std::vector<std::string> names;
    for (const auto& [name, shader] : BuiltIns())
        names.push_back(name);
    return names;
}

} // namespace Engine
