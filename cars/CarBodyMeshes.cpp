/*
 * Builds the meshes of a car or motorbike out of boxes, lofts and cylinders, from one sanitized
 * set of parameters. The nose points to +z, the left side is -x and wheels stand on y = 0. The
 * station methods (RearScreenZ, RoofRearZ, TopAt and the like) derive shared positions along the
 * body, and shell, details, kits and spoilers all read them, so the parts stay aligned when a
 * parameter changes. Each mesh method fills its own builder and changes no member, so they can be
 * called in any order.
 */
#include "cars/CarBodyMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cars/MeshBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace CodeBase::Cars::Core {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;
using Section = MeshBuilder::Section;

namespace {

// The colour of kits, spoilers, hubs and spokes, white so that a paint colour can show through.
// Shell declares a local of the same name, which hides this one there.
const Color Paint = Color::White();
const Color Rubber{0.07f, 0.07f, 0.08f, 1.0f};
const Color Barrel{0.45f, 0.45f, 0.47f, 1.0f};
const Color Caliper{0.75f, 0.12f, 0.1f, 1.0f};
const Color Chrome{0.8f, 0.8f, 0.82f, 1.0f};

// Does not clamp: a t outside 0..1 continues the line beyond a or b.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The kind of spoiler a shop id gets; the model's own ids use its authored kind.
enum class SpoilerKind { Lip, Duck, Wing, HighWing, Roof };

// Any name not listed, an empty one included, gives a Lip.
SpoilerKind KindOf(const std::string& name)
{
    if (name == "Duck")
        return SpoilerKind::Duck;
    if (name == "Wing")
        return SpoilerKind::Wing;
    if (name == "HighWing")
        return SpoilerKind::HighWing;
    if (name == "Roof")
        return SpoilerKind::Roof;
    return SpoilerKind::Lip;
}

} // namespace

CarBodyMeshes::CarBodyMeshes(const CarBodyParameters& body)
    : _b(body.Sanitized())
{
}

// --- stations -------------------------------------------------------------------------------

float CarBodyMeshes::RearScreenZ() const
{
    return TailZ() + _b.BootLength;
}

float CarBodyMeshes::WindscreenZ() const
{
    return NoseZ() - _b.BonnetLength;
}

// Centres the roof between the two screens, shifts it by RoofOffset and steps back half its
// length. With the rear screen at -1.2, the windscreen at 0.8, no offset and a length of 1.4, the
// roof runs from -0.9 to 0.5. The clamp needs its lower bound not to exceed the upper, so the
// screens must be at least 0.12 apart.
float CarBodyMeshes::RoofRearZ() const
{
    const float mid = (RearScreenZ() + WindscreenZ()) * 0.5f + _b.RoofOffset;
    return std::clamp(mid - _b.RoofLength * 0.5f, RearScreenZ() + 0.02f, WindscreenZ() - 0.1f);
}

float CarBodyMeshes::RoofFrontZ() const
{
    const float mid = (RearScreenZ() + WindscreenZ()) * 0.5f + _b.RoofOffset;
    // RoofRearZ stops at least 0.1 behind the windscreen, which leaves room for these bounds: 0.05
    // of roof and 0.05 to the windscreen. A larger margin here needs a larger one there.
    return std::clamp(mid + _b.RoofLength * 0.5f, RoofRearZ() + 0.05f, WindscreenZ() - 0.05f);
}

float CarBodyMeshes::TopAt(float z) const
{
    const float tail = TailZ(), rear = RearScreenZ(), front = WindscreenZ(), nose = NoseZ();
    if (z <= rear)
        return rear - tail < 1e-3f ? _b.BeltHeight : Lerp(_b.TailHeight, _b.BeltHeight, (z - tail) / (rear - tail));
    if (z >= front)
        return nose - front < 1e-3f ? _b.NoseHeight : Lerp(_b.BeltHeight, _b.NoseHeight, (z - front) / (nose - front));
    return _b.BeltHeight;
}

// The centre is one radius up, so the tyre touches the ground. AxleOffset moves this axle and the
// rear one alike, which leaves the wheelbase unchanged. A bike's wheels lie on the centre line.
Vector3 CarBodyMeshes::FrontLeftWheel() const
{
    if (_b.IsBike)
        return {0.0f, _b.WheelRadius, _b.WheelBase * 0.5f + _b.AxleOffset};
    return {-_b.Track * 0.5f, _b.WheelRadius, _b.WheelBase * 0.5f + _b.AxleOffset};
}

Vector3 CarBodyMeshes::RearLeftWheel() const
{
    if (_b.IsBike)
        return {0.0f, _b.WheelRadius, -_b.WheelBase * 0.5f + _b.AxleOffset};
    return {-_b.Track * 0.5f, _b.WheelRadius, -_b.WheelBase * 0.5f + _b.AxleOffset};
}

// Negative x is outward on the left side: a wheel 0.25 wide gives -0.08.
float CarBodyMeshes::RimsOutset() const
{
    return _b.IsBike ? 0.0f : -_b.WheelWidth * 0.32f;
}

// --- the car body ---------------------------------------------------------------------------

Engine::MeshPtr CarBodyMeshes::Shell() const
{
    MeshBuilder m;
    const float hw = _b.Width * 0.5f;
    // A unique model shows its own colour; the rest is white under the paint.
    const Color Paint = _b.UniqueModel ? _b.BodyColor : Color::White();
    if (_b.IsBike) {
        // A loft section lists z, bottom, top, half width at the bottom and half width at the top.
        // Tank and cowl heights are all measured from the belt height, so they rise and sink
        // together.
        const float tank = _b.BeltHeight;
        // Tank and seat cowl.
        m.AddLoft({{-0.15f, tank - 0.2f, tank, 0.12f, 0.1f}, {0.1f, tank - 0.25f, tank + 0.06f, 0.17f, 0.13f},
                      {0.42f, tank - 0.22f, tank + 0.02f, 0.15f, 0.1f}},
            Paint);
        // Tail.
        const float tail = TailZ() + 0.1f;
        m.AddLoft({{tail, _b.TailHeight - 0.08f, _b.TailHeight, 0.06f, 0.04f},
                      {-0.3f, tank - 0.22f, tank - 0.08f, 0.12f, 0.1f}},
            Paint);
        // Every style except "Cruiser" gets the fairing, an unknown one too.
        if (_b.BikeStyle != "Cruiser") {
            // A fairing round the front: taller and sharper on the cyber bike.
            const bool cyber = _b.BikeStyle == "Cyber";
            const float front = NoseZ() - 0.12f;
            m.AddLoft({{0.35f, tank - 0.45f, tank + 0.12f, 0.2f, 0.12f},
                          {front, _b.NoseHeight - 0.1f, _b.NoseHeight + (cyber ? 0.32f : 0.22f), 0.1f, 0.05f}},
                Paint);
        } else {
            // Fenders over the wheels.
            const Vector3 f = FrontLeftWheel(), r = RearLeftWheel();
            // The tyre's top is at twice the radius. With a radius of 0.3 this box is centred at
            // 0.64 and 0.05 thick, so its underside clears the tyre by 0.015.
            m.AddBox({0.0f, f.y + _b.WheelRadius + 0.04f, f.z}, {0.16f, 0.05f, _b.WheelRadius * 1.4f}, Paint);
            m.AddBox({0.0f, r.y + _b.WheelRadius + 0.05f, r.z - 0.05f}, {0.2f, 0.06f, _b.WheelRadius * 1.6f}, Paint);
        }
        return m.Build("BikeBody");
    }

    // Lower body: a loft along the profile, tapered at both ends and lifted
    // at the bumpers.
    std::vector<float> stations{TailZ(), TailZ() + 0.15f, RearScreenZ(), WindscreenZ(), NoseZ() - 0.15f, NoseZ()};
    // The list is not in order by itself: a boot shorter than 0.15 puts the rear screen behind the
    // second station, and the loft has to run from tail to nose.
    std::sort(stations.begin(), stations.end());
    // Stations less than 5 cm after the previous one are dropped, to avoid sliver sections. With a
    // boot of 0.12 the rear screen stays and the station 0.15 from the tail goes.
    stations.erase(
        std::unique(stations.begin(), stations.end(), [](float a, float b) { return b - a < 0.05f; }), stations.end());
    std::vector<Section> lower;
    for (float z : stations) {
        // After sorting and dropping, an index no longer tells which station is an end, so the
        // ends are recognised by position, with a millimetre of tolerance.
        const bool end = z <= TailZ() + 1e-3f || z >= NoseZ() - 1e-3f;
        const float taper = z >= NoseZ() - 1e-3f ? _b.NoseTaper : (z <= TailZ() + 1e-3f ? _b.TailTaper : 0.0f);
        const float bottom = _b.RideHeight + (end ? 0.08f : 0.0f);
        // The top edge is drawn in 1.4 times as far as the bottom one, which rounds the ends. A
        // width of 1.8 and a taper of 0.1 give half widths of 0.8 below and 0.76 above; between
        // the ends both stay 0.9.
        lower.push_back({z, bottom, TopAt(z), hw - taper, hw - taper * 1.4f});
    }
    m.AddLoft(lower, Paint);

    // Cabin: feet on the belt line, the roof narrower than the body.
    const float belt = _b.BeltHeight;
    // Details repeats these two half widths to place the glass, so a change here has to be made
    // there too.
    const float roofHalf = hw - _b.CabinInset;
    const float footHalf = hw - 0.05f;
    if (!_b.OpenTop) {
        // The cabin starts 5 cm below the belt so that it overlaps the lower body and leaves no
        // gap. Its first and last sections rise just 1 cm above the belt, which makes the slopes
        // up to the roof serve as rear screen and windscreen.
        m.AddLoft({{RearScreenZ() + 0.02f, belt - 0.05f, belt + 0.01f, footHalf, footHalf},
                      {RoofRearZ(), belt - 0.05f, _b.RoofHeight, footHalf, roofHalf},
                      {RoofFrontZ(), belt - 0.05f, _b.RoofHeight, footHalf, roofHalf},
                      {WindscreenZ() - 0.02f, belt - 0.05f, belt + 0.01f, footHalf, footHalf}},
            Paint);
    } else {
        // Windscreen frame and a roll hoop behind the seats.
        const float z = WindscreenZ();
        m.AddBox({0.0f, belt + 0.2f, z - 0.12f}, {_b.Width - 0.35f, 0.04f, 0.05f},
            Quaternion::Euler(-55.0f, 0.0f, 0.0f), Paint);
        const float hoop = RoofRearZ();
        // The posts reach from the belt to 0.4 above it, where the cross bar lies. For a width of
        // 1.8 they stand at 0.45 on each side and the bar ends at 0.5, a little beyond them.
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * (hw - 0.45f), belt + 0.2f, hoop}, {0.06f, 0.4f, 0.06f}, Paint);
        m.AddBox({0.0f, belt + 0.4f, hoop}, {_b.Width - 0.8f, 0.06f, 0.06f}, Paint);
    }
    return m.Build("CarBody");
}

Engine::MeshPtr CarBodyMeshes::Details() const
{
    MeshBuilder m;
    const float hw = _b.Width * 0.5f;
    if (_b.IsBike) {
        const Vector3 f = FrontLeftWheel(), r = RearLeftWheel();
        const bool cruiser = _b.BikeStyle == "Cruiser";
        m.AddBox({0.0f, f.y + 0.12f, -0.02f}, {0.3f, 0.34f, 0.5f}, _b.TrimColor); // engine
        m.AddBox({0.0f, _b.BeltHeight - 0.02f, -0.45f}, {0.26f, 0.07f, 0.5f}, _b.TrimColor); // seat
        // Frame from the steering head to the rear axle.
        m.AddBox({0.0f, (_b.BeltHeight + r.y) * 0.5f, (r.z - 0.05f) * 0.5f}, {0.05f, 0.05f, std::fabs(r.z) + 0.3f},
            Quaternion::Euler(-18.0f, 0.0f, 0.0f), Chrome);
        // Fork: two legs from the front axle up to the handlebar.
        const Vector3 bar = HandlebarPosition();
        const float rake = cruiser ? 32.0f : 24.0f;
        // A leg leaning by the rake needs this length to cover the height from axle to bar: a rise
        // of 0.6 at 24 degrees takes about 0.66.
        const float forkLength = (bar.y - f.y) / std::cos(rake * Engine::Mathf::Deg2Rad);
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * 0.08f, (f.y + bar.y) * 0.5f, (f.z + bar.z) * 0.5f}, {0.035f, forkLength, 0.035f},
                Quaternion::Euler(-rake, 0.0f, 0.0f), Chrome);
        // Exhaust along the right side, headlight at the front.
        m.AddBox({0.17f, r.y + 0.05f, -0.35f}, {0.07f, 0.07f, 0.8f}, Chrome);
        m.AddBox({0.0f, _b.NoseHeight + 0.02f, NoseZ() - 0.1f}, {0.14f, 0.1f, 0.05f}, _b.HeadlightColor);
        m.AddBox({0.0f, _b.TailHeight, TailZ() + 0.1f}, {0.12f, 0.05f, 0.03f}, _b.TaillightColor);
        return m.Build("BikeDetails");
    }

    const float belt = _b.BeltHeight;
    // Glass: a band just outside the cabin, below the roof.
    if (!_b.OpenTop) {
        const float roofHalf = hw - _b.CabinInset;
        const float footHalf = hw - 0.05f;
        const float rise = _b.RoofHeight - (belt - 0.05f);
        // Half width of the cabin's side at height y, plus 12 mm so the glass lies outside the
        // panel instead of coinciding with it. With a foot of 0.85, a roof of 0.7, the belt at 1.0
        // and the roof at 1.45, a height of 1.05 is a fifth of the way up and gives 0.832.
        const auto halfAt = [&](float y) { return Lerp(footHalf, roofHalf, (y - (belt - 0.05f)) / rise) + 0.012f; };
        // Leaves a painted strip of 5 cm above the belt and 7 cm under the roof edge.
        const float lo = belt + 0.05f, hi = _b.RoofHeight - 0.07f;
        m.AddLoft({{RearScreenZ() + 0.06f, lo, lo + 0.01f, halfAt(lo), halfAt(lo)},
                      {RoofRearZ() - 0.01f, lo, hi, halfAt(lo), halfAt(hi)},
                      {RoofFrontZ() + 0.01f, lo, hi, halfAt(lo), halfAt(hi)},
                      {WindscreenZ() - 0.06f, lo, lo + 0.01f, halfAt(lo), halfAt(lo)}},
            _b.GlassColor);
        // Door mirrors.
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * (hw + 0.06f), belt + 0.08f, WindscreenZ() - 0.15f}, {0.12f, 0.08f, 0.1f}, _b.TrimColor);
    } else {
        m.AddBox({0.0f, belt + 0.21f, WindscreenZ() - 0.14f}, {_b.Width - 0.45f, 0.3f, 0.02f},
            Quaternion::Euler(-35.0f, 0.0f, 0.0f), _b.GlassColor);
        for (float side : {-1.0f, 1.0f}) {
            // Seats are placed from RoofRearZ, where Shell puts the roll hoop, so the hoop stays
            // behind the back rests.
            const float x = side * (hw - 0.5f);
            m.AddBox({x, belt - 0.05f, RoofRearZ() + 0.45f}, {0.45f, 0.12f, 0.45f}, _b.TrimColor); // seat
            m.AddBox({x, belt + 0.2f, RoofRearZ() + 0.25f}, {0.45f, 0.45f, 0.1f}, _b.TrimColor); // back rest
        }
    }
    if (_b.PickupBed) {
        const float front = RearScreenZ() - 0.05f, back = TailZ() + 0.12f;
        m.AddBox({0.0f, _b.TailHeight + 0.004f, (front + back) * 0.5f}, {_b.Width - 0.25f, 0.01f, front - back},
            _b.TrimColor);
    }

    // Lights, grille, bumpers.
    const float nose = NoseZ(), tail = TailZ();
    // Lamps are placed from the tapered half widths; measured from the full width they would stick
    // out past the narrowed ends.
    const float noseHalf = hw - _b.NoseTaper, tailHalf = hw - _b.TailTaper;
    for (float side : {-1.0f, 1.0f}) {
        m.AddBox(
            {side * (noseHalf - 0.22f), _b.NoseHeight - 0.09f, nose - 0.01f}, {0.34f, 0.1f, 0.05f}, _b.HeadlightColor);
        m.AddBox(
            {side * (tailHalf - 0.2f), _b.TailHeight - 0.1f, tail + 0.01f}, {0.34f, 0.09f, 0.05f}, _b.TaillightColor);
    }
    m.AddBox({0.0f, _b.NoseHeight - 0.24f, nose - 0.005f}, {_b.Width * 0.36f, 0.14f, 0.05f}, _b.TrimColor);
    // The two blocks, red on the left and blue on the right, leave a gap of 4 cm between them. An
    // open car has no roof to carry them.
    if (_b.RoofLights && !_b.OpenTop) {
        const float z = (RoofRearZ() + RoofFrontZ()) * 0.5f;
        m.AddBox({-0.22f, _b.RoofHeight + 0.05f, z}, {0.4f, 0.09f, 0.2f}, Color(0.9f, 0.08f, 0.08f));
        m.AddBox({0.22f, _b.RoofHeight + 0.05f, z}, {0.4f, 0.09f, 0.2f}, Color(0.1f, 0.25f, 0.95f));
    }
    // Each bumper follows the taper of its own end and stands out 2 cm on either side of it.
    m.AddBox(
        {0.0f, _b.RideHeight + 0.12f, nose - 0.02f}, {_b.Width - 2 * _b.NoseTaper + 0.04f, 0.1f, 0.1f}, _b.TrimColor);
    m.AddBox(
        {0.0f, _b.RideHeight + 0.12f, tail + 0.02f}, {_b.Width - 2 * _b.TailTaper + 0.04f, 0.1f, 0.1f}, _b.TrimColor);
    // Dark wheel arches on the body sides.
    for (const Vector3& wheel : {FrontLeftWheel(), RearLeftWheel()}) {
        for (float side : {-1.0f, 1.0f}) {
            // The panel is 1 cm thick and centred 4 mm outside the body, so 9 mm show and 1 mm is
            // sunk in. Only z comes from the wheel; x comes from the body's width, since the arch
            // belongs to the side panel and not to the track.
            m.AddBox({side * (hw + 0.004f), _b.RideHeight + _b.WheelRadius * 0.55f, wheel.z},
                {0.01f, _b.WheelRadius * 1.5f, _b.WheelRadius * 2.2f + 0.1f}, _b.TrimColor);
        }
    }
    return m.Build("CarDetails");
}

// Kit 0, a negative number and any kit of a bike give an empty mesh, named "BodyKit0" in all three
// cases.
Engine::MeshPtr CarBodyMeshes::Kit(int kit) const
{
    MeshBuilder m;
    if (kit <= 0 || _b.IsBike)
        return m.Build("BodyKit0");
    const float hw = _b.Width * 0.5f;
    // Grows with the kit number: a step of 0.02 makes kit 3 reach 0.06 further out on each side.
    const float offset = _b.KitWheelOffset * static_cast<float>(kit);
    const float nose = NoseZ(), tail = TailZ();
    const float ride = _b.RideHeight;
    // Splitter, diffuser and side skirts, deeper with every kit.
    const float depth = 0.04f + 0.015f * static_cast<float>(kit);
    // Odd kits carry the splitter 4 cm further forward than even ones.
    m.AddBox({0.0f, ride + 0.02f, nose - 0.02f + 0.04f * static_cast<float>(kit % 2)},
        {_b.Width - 2 * _b.NoseTaper, depth, 0.28f}, Paint);
    m.AddBox({0.0f, ride + 0.03f, tail + 0.06f}, {_b.Width - 2 * _b.TailTaper - 0.1f, depth + 0.03f, 0.22f}, Paint);
    const Vector3 front = FrontLeftWheel(), rear = RearLeftWheel();
    // The free length between the tyres less 6 cm at each end: a wheelbase of 2.6 with a radius of
    // 0.32 leaves 1.84. The minimum of 0.2 below keeps the box from turning inside out on a very
    // short wheelbase.
    const float sill = front.z - rear.z - 2 * _b.WheelRadius - 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        // Half the offset goes into the centre and all of it into the width, so the inner edge
        // stays 1 cm inside the body and the skirt grows outward only. The flares below work the
        // same way.
        m.AddBox({side * (hw + 0.015f + offset * 0.5f), ride + 0.05f, (front.z + rear.z) * 0.5f},
            {0.05f + offset, 0.1f, std::max(sill, 0.2f)}, Paint);
        // Flares over the arches, as wide as the kit pushes the wheels out.
        for (const Vector3& wheel : {front, rear}) {
            m.AddBox({side * (hw + offset * 0.5f + 0.01f), ride + _b.WheelRadius * 1.25f, wheel.z},
                {0.04f + offset, 0.07f, _b.WheelRadius * 2.2f + 0.12f}, Paint);
        }
    }
    // Each kit has its own touch: a bonnet scoop, canards, a roof scoop.
    if (kit % 2 == 1)
        m.AddBox({0.0f, TopAt(nose - _b.BonnetLength * 0.5f) + 0.035f, nose - _b.BonnetLength * 0.5f},
            {0.45f, 0.07f, 0.5f}, Paint);
    // The tilt changes sign with the side, which makes the two canards mirror images.
    if (kit % 2 == 0) {
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * (hw - _b.NoseTaper - 0.05f), _b.NoseHeight - 0.2f, nose - 0.05f}, {0.22f, 0.025f, 0.14f},
                Quaternion::Euler(0.0f, 0.0f, side * -12.0f), Paint);
    }
    // Comes on top of the odd or even touch: kit 3 has both scoops, kit 4 has canards and a roof
    // scoop.
    if (kit >= 3 && !_b.OpenTop)
        m.AddBox({0.0f, _b.RoofHeight + 0.04f, RoofFrontZ() - 0.25f}, {0.35f, 0.08f, 0.4f}, Paint);
    return m.Build("BodyKit" + std::to_string(kit));
}

Engine::MeshPtr CarBodyMeshes::Spoiler(Data::SpoilerId id) const
{
    MeshBuilder m;
    const int value = static_cast<int>(id);
    SpoilerKind kind = SpoilerKind::Lip;
    float scale = 1.0f;
    // Ids from 100 up take the kind named in the model's parameters, at full scale. Ids below 2
    // keep the defaults set above, a Lip at scale 1.
    if (value >= 100) {
        kind = KindOf(_b.StockSpoiler);
    } else if (value >= 2) {
        // Casts straight to SpoilerKind, so the order of that enum decides what each id looks
        // like: 2 is a Lip, 3 a Duck, 4 a Wing, 5 a HighWing, 6 a Roof. Id 7 is a Lip again, one
        // size step up at 0.95.
        kind = static_cast<SpoilerKind>((value - 2) % 5);
        scale = 0.9f + 0.05f * static_cast<float>((value - 2) / 5);
    }
    const float hw = _b.Width * 0.5f;
    // Hatches, vans and pickups carry theirs at the rear edge of the roof.
    const bool onRoof = kind == SpoilerKind::Roof || _b.BootLength < 0.45f || (!_b.OpenTop && _b.PickupBed);
    const float z = onRoof ? RoofRearZ() + 0.05f : TailZ() + 0.2f;
    const float y = onRoof ? _b.RoofHeight : TopAt(TailZ() + 0.2f);
    // The span stops growing at 1.05 while depth and lift go on, so large sizes do not spread far
    // past the body. Id 24 is a Wing at scale 1.1: 0.33 deep, but its span is multiplied by 1.05.
    const float span = (onRoof ? 2 * (hw - _b.CabinInset) : _b.Width - 0.2f) * std::min(scale, 1.05f);
    switch (kind) {
    case SpoilerKind::Lip:
        m.AddBox(
            {0.0f, y + 0.02f, z - 0.05f}, {span - 0.1f, 0.05f, 0.16f}, Quaternion::Euler(-8.0f, 0.0f, 0.0f), Paint);
        break;
    case SpoilerKind::Duck:
        m.AddBox(
            {0.0f, y + 0.05f, z - 0.08f}, {span, 0.06f, 0.26f * scale}, Quaternion::Euler(-16.0f, 0.0f, 0.0f), Paint);
        break;
    case SpoilerKind::Roof:
        m.AddBox({0.0f, y + 0.02f, z - 0.12f}, {span - 0.05f, 0.04f, 0.3f * scale},
            Quaternion::Euler(10.0f, 0.0f, 0.0f), Paint);
        break;
    case SpoilerKind::Wing:
    case SpoilerKind::HighWing: {
        const bool high = kind == SpoilerKind::HighWing;
        // The posts are this tall, and the blade and end plates are set from the same value, so
        // they all move together.
        const float lift = (high ? 0.34f : 0.18f) * scale;
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * (span * 0.5f - 0.3f), y + lift * 0.5f, z}, {0.04f, lift, 0.09f}, Paint);
        m.AddBox({0.0f, y + lift + 0.02f, z - 0.04f}, {span + (high ? 0.1f : 0.0f), 0.035f, 0.3f * scale},
            Quaternion::Euler(-6.0f, 0.0f, 0.0f), Paint);
        // A HighWing's blade is 0.1 wider than the span, so its end plates move out by 0.05 each
        // to stay on the blade's tips.
        for (float side : {-1.0f, 1.0f})
            m.AddBox({side * (span * 0.5f + (high ? 0.05f : 0.0f)), y + lift + 0.04f, z - 0.04f},
                {0.02f, high ? 0.18f : 0.12f, 0.34f * scale}, Paint);
        break;
    }
    }
    // Named by the raw id, so ids of the same kind, such as 2 and 7, still get different names.
    return m.Build("Spoiler" + std::to_string(value));
}

// --- wheels -------------------------------------------------------------------------------------

Engine::MeshPtr CarBodyMeshes::Tyre() const
{
    MeshBuilder m;
    // The cylinder lies along x, the axle's direction, and is centred on the origin so the wheel
    // can turn about it.
    m.AddCylinderX(Vector3::Zero(), _b.WheelRadius, _b.WheelWidth, 18, Rubber);
    return m.Build("Tyre");
}

Engine::MeshPtr CarBodyMeshes::Rims(Data::WheelRimId id) const
{
    MeshBuilder m;
    // RimsImpostor uses the same 0.66, so the simple version has the same outline size.
    const float r = _b.WheelRadius * 0.66f;
    const int idValue = static_cast<int>(id);
    // Other ids have 3 to 10 spokes, derived from the number alone: id 13 gives 3 + 5 = 8, and its
    // remainder of 1 by 3 gives thin ones.
    const int spokes = id == Data::WheelRimId::Default ? _b.RimSpokes : 3 + idValue % 8;
    const float width = _b.IsBike ? 0.05f : 0.06f;
    m.AddCylinderX(Vector3::Zero(), r, width, 16, Barrel);
    m.AddCylinderX(Vector3::Zero(), r * 0.22f, width + 0.03f, 8, Paint); // hub
    const float spokeWidth = idValue % 3 == 0 ? 0.09f : 0.05f;
    for (int i = 0; i < spokes; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(std::max(spokes, 1));
        const Quaternion turn = Quaternion::Euler(angle, 0.0f, 0.0f);
        // A spoke spans 0.125 to 0.975 of the rim's radius, so its inner end hides in the hub and
        // its outer end stays within the barrel. It is 2 cm wider than the barrel and so stands
        // out 1 cm on both faces. The turn is applied to the centre as well as to the box, which
        // fans the spokes round the hub.
        m.AddBox(turn * Vector3(0.0f, r * 0.55f, 0.0f), {width + 0.02f, r * 0.85f, spokeWidth}, turn, Paint);
    }
    // Reached through the default id with RimSpokes at 0, since the formula for other ids starts
    // at 3.
    if (spokes == 0)
        m.AddCylinderX(Vector3::Zero(), r * 0.9f, width + 0.01f, 16, Paint); // a solid disc
    return m.Build("Rims" + std::to_string(idValue));
}

Engine::MeshPtr CarBodyMeshes::RimsImpostor() const
{
    MeshBuilder m;
    m.AddCylinderX(Vector3::Zero(), _b.WheelRadius * 0.66f, 0.07f, 8, Paint);
    return m.Build("RimsImpostor");
}

Engine::MeshPtr CarBodyMeshes::Brakes() const
{
    MeshBuilder m;
    // Sits above and slightly behind the hub, between 0.245 and 0.595 of the wheel radius in
    // height.
    m.AddBox({0.0f, _b.WheelRadius * 0.42f, -_b.WheelRadius * 0.2f}, {0.05f, _b.WheelRadius * 0.35f, 0.1f}, Caliper);
    return m.Build("Brakes");
}

// --- motorbikes -------------------------------------------------------------------------------------

Vector3 CarBodyMeshes::HandlebarPosition() const
{
    // The fork in Details and the rider's arms both end here, so the three parts meet when the bar
    // moves. With the belt at 0.8 and the front axle at 0.7, a cruiser's bar is at height 1.08 and
    // z 0.28, another bike's at 0.92 and 0.4.
    const bool cruiser = _b.BikeStyle == "Cruiser";
    return {0.0f, _b.BeltHeight + (cruiser ? 0.28f : 0.12f), FrontLeftWheel().z - (cruiser ? 0.42f : 0.3f)};
}

Engine::MeshPtr CarBodyMeshes::Handlebar() const
{
    MeshBuilder m;
    const bool cruiser = _b.BikeStyle == "Cruiser";
    // Built round its own origin, so it turns about its middle; placing it at HandlebarPosition is
    // left to the caller.
    m.AddBox({0.0f, 0.0f, 0.0f}, {_b.Width, 0.035f, 0.035f}, Chrome);
    for (float side : {-1.0f, 1.0f})
        m.AddBox(
            {side * (_b.Width * 0.5f - 0.05f), cruiser ? 0.06f : 0.0f, -0.03f}, {0.1f, 0.05f, 0.05f}, _b.TrimColor);
    return m.Build("Handlebar");
}

Engine::MeshPtr CarBodyMeshes::Rider() const
{
    MeshBuilder m;
    const bool cruiser = _b.BikeStyle == "Cruiser";
    const float seat = _b.BeltHeight + 0.03f;
    const float lean = cruiser ? 8.0f : 38.0f; // degrees forward
    const Vector3 hip{0.0f, seat + 0.08f, -0.42f};
    // Chest, head, visor and shoulders are given in the upright torso's space and turned about the
    // hip by this rotation, so changing the lean moves them as one. At 38 degrees the chest's 0.3
    // becomes about 0.24 up and 0.18 forward.
    const Quaternion torsoTurn = Quaternion::Euler(lean, 0.0f, 0.0f);
    const Vector3 chest = hip + torsoTurn * Vector3(0.0f, 0.3f, 0.0f);
    m.AddBox(chest, {0.36f, 0.58f, 0.22f}, torsoTurn, _b.RiderColor);
    const Vector3 head = hip + torsoTurn * Vector3(0.0f, 0.72f, 0.04f);
    m.AddBox(head, {0.25f, 0.27f, 0.29f}, torsoTurn, _b.HelmetColor);
    // Placed relative to the head; its front face comes out 1 cm beyond the helmet's.
    m.AddBox(head + torsoTurn * Vector3(0.0f, -0.01f, 0.13f), {0.2f, 0.09f, 0.05f}, torsoTurn, _b.GlassColor);
    // Arms from the shoulders to the grips, legs to the foot pegs.
    const Vector3 bar = HandlebarPosition();
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 shoulder = hip + torsoTurn * Vector3(side * 0.2f, 0.52f, 0.0f);
        const Vector3 grip{side * (_b.Width * 0.5f - 0.05f), bar.y, bar.z};
        // Each limb is a box stretched between two joints: centred halfway, as long as the
        // distance between them, with its z axis turned along the line. Moving a joint therefore
        // needs no other change.
        const Vector3 arm = grip - shoulder;
        m.AddBox(
            (shoulder + grip) * 0.5f, {0.09f, 0.09f, arm.Magnitude()}, Quaternion::LookRotation(arm), _b.RiderColor);
        const Vector3 knee{side * 0.2f, seat + 0.05f, hip.z + (cruiser ? 0.45f : 0.32f)};
        const Vector3 foot{side * 0.19f, _b.WheelRadius + (cruiser ? 0.02f : 0.12f), hip.z + (cruiser ? 0.55f : 0.15f)};
        // The thigh starts 0.12 to the side of the hip. The box below adds the same shift, and the
        // two have to match or the leg misses the knee.
        const Vector3 thigh = knee - hip - Vector3(side * 0.12f, 0.0f, 0.0f);
        m.AddBox(hip + Vector3(side * 0.12f, 0.0f, 0.0f) + thigh * 0.5f, {0.14f, 0.14f, thigh.Magnitude()},
            Quaternion::LookRotation(thigh), _b.RiderColor);
        const Vector3 shin = foot - knee;
        m.AddBox(knee + shin * 0.5f, {0.12f, 0.12f, shin.Magnitude()}, Quaternion::LookRotation(shin), _b.RiderColor);
    }
    return m.Build("Rider");
}

} // namespace CodeBase::Cars::Core
