/*
 * Keeps one car's standing, finish place and display name through a race. Initialize resets the
 * race values and settles the name; later calls move the place, the label flag and the elimination
 * state. The two comparators return negative, zero or positive, so callers must turn that into a
 * less-than test for standard sorting.
 */
#include "race/DriverProgress.h"

#include "core/NicknameBase.h"
#include "core/UserGameData.h"

namespace CodeBase::Race {

namespace {

// Splits "<flag>|<name>" at its first "|"; false when there is none.
bool SplitName(const std::string& text, std::string& flag, std::string& name)
{
    // Without a bar neither output is written, so the caller has to fill both.
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos)
        return false;
    flag = text.substr(0, bar);
    name = text.substr(bar + 1);
    return true;
}

} // namespace

void DriverProgress::Initialize(bool isPlayer)
{
    _isPlayer = isPlayer;
    _isActive = true;
    _labelShown = false;
    SetDefaultValues();
    if (isPlayer) {
        _countryFlag.clear();
        _userName = Data::UserGameData::SanitizeName(Data::UserGameData::UserName);
        return;
    }
    if (SplitName(_presetName, _countryFlag, _userName))
        return;
    const std::string drawn
        = _random ? Data::NicknameBase::GetName(*_random) : std::string("<sprite=0>|") + "Player 11";
    // A drawn text without a bar is used whole as the name, with no flag.
    if (!SplitName(drawn, _countryFlag, _userName)) {
        _countryFlag.clear();
        _userName = drawn;
    }
}

void DriverProgress::OnStartRace(float, bool)
{
    _isActive = true;
    _labelShown = true;
}

void DriverProgress::MarkAsEliminated()
{
    _isEliminated = true;
    // 30 sorts behind finishers with smaller places and ahead of the 50 of cars still out.
    _finishPlace = EliminatedPlace;
}

void DriverProgress::SetDefaultValues()
{
    _trackPercent = 0.0f;
    _finishPlace = NotFinishedPlace;
    _isEliminated = false;
}

void DriverProgress::UpdatePlace(int place)
{
    _place = place;
    // _isActive works as a latch: once the label is hidden at 0.96, it stays so until the next
    // start or initialisation.
    if (_isActive && _isPlayer && _trackPercent >= PlayerLabelHideShare) {
        // Near the line the player watches the finish, not a place label.
        _isActive = false;
        _labelShown = false;
    }
}

std::string DriverProgress::GetUserName(bool isRace) const
{
    if (_isPlayer)
        return _userName;
    if (isRace)
        return "<size=8.5>" + _countryFlag + "</size>" + _userName;
    return _countryFlag + " " + _userName;
}

int DriverProgress::SortByPercent(const DriverProgress& p1, const DriverProgress& p2)
{
    if (p1._isEliminated && !p2._isEliminated)
        return 1;
    if (p2._isEliminated && !p1._isEliminated)
        return -1;
    // Two eliminated cars tie whatever their shares, so a stable sort keeps their earlier order.
    if (p1._isEliminated && p2._isEliminated)
        return 0;
    if (p1._trackPercent > p2._trackPercent)
        return -1;
    if (p1._trackPercent < p2._trackPercent)
        return 1;
    return 0;
}

int DriverProgress::SortByFinishPlace(const DriverProgress& p1, const DriverProgress& p2)
{
    return p1._finishPlace < p2._finishPlace ? -1 : (p1._finishPlace > p2._finishPlace ? 1 : 0);
}

std::string DriverProgress::SanitizeName(std::string_view name)
{
    return Data::UserGameData::SanitizeName(name);
}

} // namespace CodeBase::Race
