#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "track/INavigationPoint.h"

namespace CodeBase::Logic::Track {

// One authored waypoint of a part's chain, as the route keeps it: its pose
// read from the waypoint object when the route was built (the parts stand
// still from then on, and the route outlives their objects), its links and
// its authored tuning.
//
//     NavigationPathPoint point(random, position, forward, right);
//     point.SetIndex(3); point.ConnectTo(&next);       // authoring
//     point.Start();                                   // successors fixed
//     point.Position(); point.GetNext(false);          // driving
//
// Random draws (the successor among several, the sideways offset) come from
// the generator given here: the game's one, so online clients that seeded
// it alike draw alike.
class NavigationPathPoint final : public INavigationPoint {
public:
    static constexpr float TurnOffsetPerDegree = 0.4f; // metres of aim shift per degree of bend
    static constexpr float MaxTurnOffset = 4.5f; // metres
    static constexpr float MinTurnOffset = 2.0f; // metres; a smaller shift is not worth taking
    static constexpr float RandomOffsetRange = 3.3f; // metres either side
    static constexpr float MinDirection = 0.00001f;

    NavigationPathPoint(Engine::Random& random, const Engine::Vector3& position, const Engine::Vector3& forward,
        const Engine::Vector3& right);

    // --- authoring --------------------------------------------------------------------
    void SetIndex(int index) { _index = index; }
    // Metres to the right (negative: left); 0 uses the turn offset.
    void SetCustomOffset(float metres) { _customOffset = metres; }
    void SetExtraRadius(float metres) { _extraRadius = metres; }
    void ConnectTo(NavigationPathPoint* point) { _next = point; }
    void MakeShortcutConnectionTo(NavigationPathPoint* point) { _shortcut = point; }
    void RemoveShortcutConnection() { _shortcut = nullptr; }
    void RemoveMainConnection() { _next = nullptr; }
    void AddAlternative(NavigationPathPoint* point) { _alternatives.push_back(point); }

    NavigationPathPoint* NextPoint() const { return _next; }
    NavigationPathPoint* ShortcutPoint() const { return _shortcut; }
    const std::vector<NavigationPathPoint*>& AlternativePoints() const { return _alternatives; }

    // Fixes the successors: the alternatives in order, then the main link.
    // Until then GetNext answers the main link only.
    void Start();

    // Computes and keeps the aim: the point's position plus the turn offset
    // when it has a next point.
    Engine::Vector3 DefineTargetPosition();
    // The last computed turn offset (metres, signed).
    float OffsetValue() const { return _offsetValue; }
    const Engine::Vector3& WorldPosition() const { return _position; }

    // --- INavigationPoint -----------------------------------------------------------------
    Engine::Vector3 Position() override;
    int Index() const override { return _index; }
    float ExtraRadius() const override { return _extraRadius; }
    INavigationPoint* GetNext(bool shortcut) override;
    Engine::Vector3 RandomOffset() override;

private:
    Engine::Vector3 TurnOffset();

    Engine::Random* _random;
    Engine::Vector3 _position;
    Engine::Vector3 _forward;
    Engine::Vector3 _right;
    int _index = 0;
    float _customOffset = 0.0f;
    float _extraRadius = 0.0f;
    NavigationPathPoint* _next = nullptr;
    NavigationPathPoint* _shortcut = nullptr;
    std::vector<NavigationPathPoint*> _alternatives;
    bool _hasTarget = false;
    Engine::Vector3 _targetPosition{0.0f, 0.0f, 0.0f};
    float _offsetValue = 0.0f;
    std::vector<NavigationPathPoint*> _nextPoints;
};

} // namespace CodeBase::Logic::Track
