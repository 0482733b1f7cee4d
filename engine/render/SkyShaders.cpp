/*
 * Assembles the four shaders of the sky and the far scenery: clouds, dome, ground relief and road
 * pillars. The GLSL is kept in chunks that MakeSkyShaders joins, version header first, then helper
 * functions, then the main that calls them. Relief and pillars share LitVertex and Lighting, while
 * clouds and dome have vertex programs of their own. The inputs a fragment chunk reads must match
 * the outputs of its vertex chunk in name and type, or the program won't link. The default blocks
 * give uniforms their starting values, and dome and pillars take their sky colours from the same
 * SkyDefaults.
 */
#include "engine/render/detail/SkyShaders.h"

namespace Engine::detail {

namespace {

// GLSL allows only comments and blank space before #version, so this goes in front once per
// program and no other chunk may repeat it.
constexpr const char* Header = "#version 330 core\n";

// Haze toward the sky's horizon colour with the distance from the eye, so far
// scenery melts into the sky instead of ending at an edge.
constexpr const char* Haze = R"(
uniform vec4 _HazeColor;
uniform float _HazeStart;
uniform float _HazeEnd;
vec3 Hazed(vec3 color, vec3 world, vec3 eye)
{
    float span = max(_HazeEnd - _HazeStart, 1.0);
    float haze = clamp((distance(world, eye) - _HazeStart) / span, 0.0, 1.0);
    return mix(color, _HazeColor.rgb, sqrt(haze) * 0.85 * _HazeColor.a);
}
)";

// A cloud is four vertices at its centre; uv2 holds each corner's offset in
// metres. Field clouds repeat every _AreaSize metres around the eye and drift
// by _Drift; a layer with no area (distant clouds) stays where it was placed.
constexpr const char* CloudVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uCameraPosition;
uniform float _AreaSize;
uniform vec4 _Drift;
uniform float _FadeStart;
uniform float _FadeEnd;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPosition;
out float vFade;
out float vShade;

void main()
{
    vec3 centre = (uModel * vec4(aPosition, 1.0)).xyz;
    if (_AreaSize > 0.0) {
        vec2 o = aPosition.xz + _Drift.xy - uCameraPosition.xz;
        centre.xz = uCameraPosition.xz + o - _AreaSize * floor(o / _AreaSize + 0.5);
    }
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    vec3 world = centre + right * aUv2.x + up * aUv2.y;
    float away = distance(centre.xz, uCameraPosition.xz);
    vFade = 1.0 - smoothstep(_FadeStart, max(_FadeEnd, _FadeStart + 1.0), away);
    vShade = aUv2.y >= 0.0 ? 1.0 : 0.0;
    vUv = aUv;
    vColor = aColor;
    vWorldPosition = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// PillarClearance measures the distance in plan from the fragment to the segment xy-zw of a pillar
// line, clamping t so that points past an end measure to that end, then takes off the half width.
// Up to 2 m away nothing is kept, from 24 m everything: with a half width of 3, a fragment 16 m
// from the line has d = 13 and keeps half. The smallest value wins, so neighbouring pillars don't
// multiply their fades. The 1e-4 floor covers a line whose ends coincide, and the count is held to
// the arrays' 64 entries.
constexpr const char* CloudFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPosition;
in float vFade;
in float vShade;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ShadeColor;
uniform vec4 _PillarLines[64];
uniform vec4 _PillarSizes[64];
uniform float _PillarCount;

out vec4 fragColor;

// Clouds part around the pillars that stand in them: the nearer a fragment is
// to a pillar's footprint (and within its height), the more it fades.
float PillarClearance(vec3 p)
{
    float keep = 1.0;
    int count = int(clamp(_PillarCount, 0.0, 64.0));
    for (int i = 0; i < count; ++i) {
        vec4 line = _PillarLines[i];
        vec4 size = _PillarSizes[i];
        if (p.y > size.y + 20.0 || p.y < size.z)
            continue;
        vec2 a = line.xy;
        vec2 ab = line.zw - a;
        float t = clamp(dot(p.xz - a, ab) / max(dot(ab, ab), 1e-4), 0.0, 1.0);
        float d = distance(p.xz, a + ab * t) - size.x;
        keep = min(keep, smoothstep(2.0, 24.0, d));
    }
    return keep;
}

void main()
{
    vec4 texel = texture(_MainTex, vUv);
    // The atlas's red channel is the puff's light, green its mask.
    vec3 lit = mix(_ShadeColor.rgb, _Color.rgb, clamp(texel.r * 0.8 + vShade * 0.2, 0.0, 1.0));
    float alpha = texel.a * _Color.a * vColor.a * vFade * PillarClearance(vWorldPosition);
    if (alpha < 0.004)
        discard;
    fragColor = vec4(lit * vColor.rgb, alpha);
}
)";

// The dome is drawn at the far plane around the eye, whatever its size, so it
// never clips scenery nor needs a far plane to fit in.
constexpr const char* SkyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main()
{
    vDirection = aPosition;
    vec4 clip = uViewProjection * vec4(uCameraPosition + aPosition, 1.0);
    gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
)";

// The direction is normalised per fragment because interpolation across a triangle shortens it;
// its y is then the sine of the angle above the horizon. Both branches give the horizon colour at
// y = 0, so no seam shows there. The max calls prevent a division by zero and keep pow defined at
// its zero base.
constexpr const char* SkyFragment = R"(
in vec3 vDirection;
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _NadirColor;
uniform float _GradientHeight;
uniform float _GradientPower;
uniform float _NadirHeight;
out vec4 fragColor;

vec3 SkyColor(float y)
{
    if (y >= 0.0) {
        float t = pow(clamp(y / max(_GradientHeight, 1e-3), 0.0, 1.0), max(_GradientPower, 1e-3));
        return mix(_HorizonColor.rgb, _ZenithColor.rgb, t);
    }
    float t = clamp(-y / max(_NadirHeight, 1e-3), 0.0, 1.0);
    return mix(_HorizonColor.rgb, _NadirColor.rgb, t * t * (3.0 - 2.0 * t));
}

void main()
{
    fragColor = vec4(SkyColor(normalize(vDirection).y), 1.0);
}
)";

// Passes on the world position, which the relief's ground pattern and haze and the pillars' stripe
// and fade are computed from. The normal is left unnormalised, since Lit does that per fragment.
// Relief reads no vUv and pillars no vColor, which GLSL permits for outputs.
constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection points the way the light travels, hence the minus: light going straight down on
// an upward normal gives a dot product of 1. A face seen from behind has its normal turned, so
// both sides of a double-sided strip are lit properly. This chunk also declares uCameraPosition,
// which ReliefFragment hands to Hazed, so it must stay ahead of that chunk.
constexpr const char* Lighting = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
vec3 Lit(vec3 color, vec3 normal)
{
    vec3 n = normalize(normal);
    if (!gl_FrontFacing)
        n = -n;
    return color * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0));
}
)";

// Vertex colour: the weights of suburb, farms and hills, and the height shade.
constexpr const char* ReliefFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 _SuburbColor;
uniform vec4 _FarmsColor;
uniform vec4 _HillsColor;
uniform vec4 _RoofColor;
uniform vec4 _CropColor;
out vec4 fragColor;

float Hash(vec2 cell)
{
    vec3 p = fract(vec3(cell.xyx) * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}

// Streets every 64 m; houses on a 12 m lot grid between them, roofs of a few
// muted colours, gardens between the houses.
vec3 Suburb(vec2 p)
{
    vec2 inBlock = fract(p / 64.0);
    float street = 1.0 - step(0.08, inBlock.x) * step(0.08, inBlock.y);
    vec2 lot = floor(p / 12.0);
    vec2 inLot = fract(p / 12.0);
    float house = step(0.2, inLot.x) * step(inLot.x, 0.8) * step(0.25, inLot.y) * step(inLot.y, 0.75);
    house *= step(0.3, Hash(lot));
    float tone = Hash(lot + 17.0);
    vec3 roof = mix(_RoofColor.rgb, vec3(0.55, 0.56, 0.6), step(0.55, tone));
    roof *= 0.85 + 0.25 * Hash(lot + 3.0);
    vec3 garden = _SuburbColor.rgb * (0.9 + 0.15 * Hash(lot + 9.0));
    vec3 color = mix(garden, roof, house);
    return mix(color, vec3(0.62, 0.62, 0.64), street);
}

// Fields of three crops, with faint furrows along each field's length.
vec3 Farms(vec2 p)
{
    vec2 field = floor(p / vec2(150.0, 95.0));
    float pick = Hash(field + 7.0);
    vec3 crop = pick < 0.4 ? _FarmsColor.rgb : (pick < 0.75 ? _CropColor.rgb : vec3(0.62, 0.5, 0.36));
    float furrow = 0.94 + 0.06 * sin(p.x * 1.2);
    vec2 inField = fract(p / vec2(150.0, 95.0));
    float hedge = 1.0 - step(0.03, inField.x) * step(0.04, inField.y);
    return mix(crop * furrow * (0.92 + 0.12 * Hash(field)), _HillsColor.rgb * 0.8, hedge);
}

void main()
{
    vec2 p = vWorldPosition.xz;
    vec3 hills = _HillsColor.rgb * (0.75 + 0.45 * vColor.a);
    vec3 ground = Suburb(p) * vColor.r + Farms(p) * vColor.g + hills * vColor.b;
    ground *= 0.85 + 0.25 * vColor.a;
    fragColor = vec4(Hazed(Lit(ground, vNormal), vWorldPosition, uCameraPosition), 1.0);
}
)";

// uv.x: signed metres across the faces that look along the road (1000 on the
// others), for the warning stripe; the pillar fades into the sky with depth.
constexpr const char* PillarFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 _Color;
uniform vec4 _StripeColor;
uniform float _StripeWidth;
uniform float _TrackHeight;
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _NadirColor;
uniform float _GradientPower;
uniform float _FadeDepth;
out vec4 fragColor;

void main()
{
    vec3 color = _Color.rgb;
    float band = step(abs(vUv.x), _StripeWidth) * step(_TrackHeight - vWorldPosition.y, 60.0);
    color = mix(color, _StripeColor.rgb, band);
    color = Lit(color, vNormal);
    float below = clamp((_TrackHeight - vWorldPosition.y) / max(_FadeDepth, 1.0), 0.0, 1.0);
    vec3 sky = mix(_HorizonColor.rgb, _NadirColor.rgb, below);
    float fade = pow(below, max(_GradientPower, 0.1));
    fragColor = vec4(mix(color, sky, fade), 1.0);
}
)";

MaterialPropertyBlock SkyDefaults()
{
    MaterialPropertyBlock d;
    d.SetColor("_ZenithColor", Color{0.25f, 0.5f, 0.92f, 1.0f});
    d.SetColor("_HorizonColor", Color{0.78f, 0.89f, 0.98f, 1.0f});
    d.SetColor("_NadirColor", Color{0.6f, 0.72f, 0.86f, 1.0f});
    // The zenith colour is reached at a direction y of 0.6. Halfway there, at 0.3, the mix is 0.5
    // to the power 0.8, about 0.57, so a power below 1 leaves the horizon colour sooner.
    d.SetFloat("_GradientHeight", 0.6f);
    d.SetFloat("_GradientPower", 0.8f);
    d.SetFloat("_NadirHeight", 0.35f);
    return d;
}

} // namespace

// Returns new shader objects on each call, in the order cloud, sky, relief, pillar.
std::vector<std::shared_ptr<Shader>> MakeSkyShaders()
{
    // A std::string on the left makes the chunks below concatenate; two const char pointers can't
    // be added.
    const std::string header = Header;
    std::vector<std::shared_ptr<Shader>> shaders;

    MaterialPropertyBlock cloud;
    cloud.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 1.0f});
    cloud.SetColor("_ShadeColor", Color{0.72f, 0.78f, 0.9f, 1.0f});
    cloud.SetVector("_MainTex_ST", Vector4{1.0f, 1.0f, 0.0f, 0.0f});
    // Measured in plan from the eye to the cloud's centre, so all four corners fade alike: at 3850
    // m, midway, half the alpha is left. Fragments whose alpha falls under 0.004 are discarded.
    cloud.SetFloat("_FadeStart", 3200.0f);
    cloud.SetFloat("_FadeEnd", 4500.0f);
    // Zero switches the wrapping in CloudVertex off. With a period of 1000, a centre 700 m from
    // the eye along x is drawn at 700 - 1000 * floor(1.2) = -300, so each one stays within half a
    // period of the eye.
    cloud.SetFloat("_AreaSize", 0.0f);
    // Depth isn't written because the clear parts of a nearer quad would otherwise hide clouds
    // drawn after it.
    const ShaderRenderState blended{BlendMode::Alpha, false, CullMode::Off, RenderQueue::Transparent};
    shaders.push_back(std::make_shared<Shader>(
        "Skyport/Cloud", header + CloudVertex, header + CloudFragment, blended, std::move(cloud)));

    // The eye is inside the dome, so its faces must show from within. Being in the lowest queue
    // and leaving depth untouched, it goes behind all scenery drawn later.
    const ShaderRenderState dome{BlendMode::Opaque, false, CullMode::Off, RenderQueue::Background};
    shaders.push_back(std::make_shared<Shader>("Skyport/Sky", header + SkyVertex, header + SkyFragment, dome, SkyDefaults()));

    MaterialPropertyBlock relief;
    relief.SetColor("_SuburbColor", Color{0.5f, 0.62f, 0.4f, 1.0f});
    // Used for houses whose tone hash is below 0.55; the others get a fixed grey.
    relief.SetColor("_RoofColor", Color{0.66f, 0.45f, 0.38f, 1.0f});
    relief.SetColor("_FarmsColor", Color{0.52f, 0.66f, 0.34f, 1.0f});
    // Fields with a hash from 0.4 up to 0.75 take this crop colour, those below take _FarmsColor
    // and the rest a fixed brown.
    relief.SetColor("_CropColor", Color{0.8f, 0.74f, 0.45f, 1.0f});
    // Also colours the hedges between fields, at 0.8 of its strength, so a change here shows in
    // the farmland too.
    relief.SetColor("_HillsColor", Color{0.36f, 0.52f, 0.32f, 1.0f});
    // Equal to _HorizonColor in SkyDefaults; keep the two together, or far ground stands out
    // against the sky.
    relief.SetColor("_HazeColor", Color{0.78f, 0.89f, 0.98f, 1.0f});
    // At 1237.5 m the haze term is 987.5 / 3950 = 0.25, and its square root 0.5 times 0.85 mixes
    // in 42.5% haze. Even past the end 15% of the ground's own colour remains.
    relief.SetFloat("_HazeStart", 250.0f);
    relief.SetFloat("_HazeEnd", 4200.0f);
    shaders.push_back(std::make_shared<Shader>("Skyport/Relief", header + LitVertex,
        header + Lighting + Haze + ReliefFragment, ShaderRenderState{}, std::move(relief)));

    // Starts from the dome's values so that the foot of a pillar fades into the same horizon and
    // nadir colours.
    MaterialPropertyBlock pillar = SkyDefaults();
    pillar.SetColor("_Color", Color{0.86f, 0.87f, 0.9f, 1.0f});
    pillar.SetColor("_StripeColor", Color{0.95f, 0.45f, 0.2f, 1.0f});
    // Half the width: the stripe covers uv.x from -0.6 to 0.6, and reaches down to 60 m below the
    // track. Faces marked with 1000 fall outside it.
    pillar.SetFloat("_StripeWidth", 0.6f);
    pillar.SetFloat("_TrackHeight", 0.0f);
    // At 210 m below the track the fade is 0.5 to the power 0.8, about 57% sky; from 420 m down
    // only sky colour is left. Above the track it is zero.
    pillar.SetFloat("_FadeDepth", 420.0f);
    // Double-sided: a pillar's strips are wound by how the road bends, and the
    // lighting turns the normal of a face seen from behind.
    const ShaderRenderState twoSided{BlendMode::Opaque, true, CullMode::Off, RenderQueue::Geometry};
    shaders.push_back(std::make_shared<Shader>("Skyport/Pillar", header + LitVertex,
        header + Lighting + PillarFragment, twoSided, std::move(pillar)));
    return shaders;
}

} // namespace Engine::detail
