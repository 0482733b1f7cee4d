#include "race/DriverProgress.h"

#include "core/NicknameBase.h"
#include "core/UserGameData.h"

namespace CodeBase::Race {

namespace {

// Splits "<flag>|<name>" at its first "|"; false when there is none.
bool SplitName(const std::string& text, std::string& flag, std::string& name)
{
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
        _userName = SanitizeName(Data::UserGameData::UserName);
        return;
    }
    if (SplitName(_presetName, _countryFlag, _userName))
        return;
    const std::string drawn
        = _random ? Data::NicknameBase::GetName(*_random) : std::string("<sprite=0>|") + "Player 11";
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
    std::string kept;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size() && characters < MaxNameLength;) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4;
        else if (lead >= 0xE0)
            length = lead < 0xF0 ? 3 : 0;
        else if (lead >= 0xC2)
            length = 2;
        else if (lead >= 0x80)
            length = 0; // a stray continuation or an overlong lead
        bool valid = length > 0 && i + length <= name.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            ++i;
            continue;
        }
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        const bool markup = length == 1 && (lead == '<' || lead == '>' || lead == '|');
        if (!control && !markup && !(kept.empty() && lead == ' ')) {
            kept.append(name.substr(i, length));
            ++characters;
        }
        i += length;
    }
    while (!kept.empty() && kept.back() == ' ')
        kept.pop_back();
    return kept.empty() ? std::string(Data::UserGameData::DefaultUserName) : kept;
}

} // namespace CodeBase::Race
