/*
 * Keeps a tree of volume groups in decibels and turns it into one linear gain per group for the
 * audio core. Volumes change through exposed parameters, which take hold of their group, or
 * through snapshots, which Update blends in over time for groups not held. A group's index is its
 * place in _groups, _volumes, _authored and each snapshot's volumes, and in _from while a
 * transition runs, so these must grow together. Changes to the live volumes reach the core through
 * Publish.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/detail/AudioCore.h"
#include "engine/base/Log.h"

namespace Engine {

namespace {
constexpr const char* Tag = "Audio";
}

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, int index, std::string name, const AudioMixerGroup* parent)
    : _mixer(mixer)
    , _index(index)
    , _name(std::move(name))
    , _parent(parent)
{
}

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer* mixer, std::string name)
    : _mixer(mixer)
    , _name(std::move(name))
{
}

// Changes the stored snapshot only. A running transition towards it picks the value up at its next
// Update; otherwise it is heard after the next TransitionTo.
void AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float volumeDb)
{
    if (!_mixer->Owns(group))
        throw std::invalid_argument("AudioMixerSnapshot::SetVolume: group of another mixer");
    if (!std::isfinite(volumeDb))
        throw std::invalid_argument("AudioMixerSnapshot::SetVolume: volume is not finite");
    _volumes[AudioMixer::IndexOf(group)] = volumeDb;
}

float AudioMixerSnapshot::Volume(const AudioMixerGroup& group) const
{
    if (!_mixer->Owns(group))
        throw std::invalid_argument("AudioMixerSnapshot::Volume: group of another mixer");
    return _volumes[AudioMixer::IndexOf(group)];
}

void AudioMixerSnapshot::TransitionTo(float seconds)
{
    _mixer->StartTransition(*this, seconds);
}

AudioMixer::AudioMixer()
{
    // Master takes index 0, which the core also uses as its fallback group, and is the one group
    // without a parent.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, 0, "Master", nullptr)));
    _volumes.push_back(0.0f);
    _authored.push_back(0.0f);
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, const AudioMixerGroup& parent, float volumeDb)
{
    if (!Owns(parent))
        throw std::invalid_argument("AudioMixer::AddGroup: parent belongs to another mixer");
    if (FindGroup(name))
        throw std::invalid_argument("AudioMixer::AddGroup: group '" + name + "' exists");
    if (!std::isfinite(volumeDb))
        throw std::invalid_argument("AudioMixer::AddGroup: volume is not finite");
    const int index = static_cast<int>(_groups.size());
    // Groups are held by pointer, so the parent address kept here stays valid when the vector
    // grows.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(this, index, std::move(name), &parent)));
    _volumes.push_back(volumeDb);
    _authored.push_back(volumeDb);
    // Non-empty only while a transition is pending. Update indexes it by group, so it needs an
    // entry for the new one.
    if (!_from.empty())
        _from.push_back(volumeDb);
    // Existing snapshots take the new group's own volume, so moving to one of them leaves the
    // group where it was authored.
    for (auto& snapshot : _snapshots)
        snapshot->_volumes.push_back(volumeDb);
    Publish();
    return *_groups.back();
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : _groups)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

float AudioMixer::GroupVolume(const AudioMixerGroup& group) const
{
    if (!Owns(group))
        throw std::invalid_argument("AudioMixer::GroupVolume: group of another mixer");
    return _volumes[IndexOf(group)];
}

float AudioMixer::DbToGain(float volumeDb)
{
    // Written as a negation so that NaN also ends up silent. Above the floor, 0 dB gives 1 and -20
    // dB gives 0.1.
    if (!(volumeDb > MinVolumeDb))
        return 0.0f;
    return std::pow(10.0f, std::min(volumeDb, MaxVolumeDb) / 20.0f);
}

float AudioMixer::EffectiveGain(const AudioMixerGroup& group) const
{
    if (!Owns(group))
        throw std::invalid_argument("AudioMixer::EffectiveGain: group of another mixer");
    // Gains multiply up to Master: a group at -20 dB under a Master at -20 dB ends at 0.1 * 0.1 =
    // 0.01. One silent ancestor silences the whole branch.
    float gain = 1.0f;
    for (const AudioMixerGroup* g = &group; g; g = g->Parent())
        gain *= DbToGain(_volumes[IndexOf(*g)]);
    return gain;
}

// In index order, because the core looks gains up by a voice's group index.
std::vector<float> AudioMixer::EffectiveGains() const
{
    std::vector<float> gains;
    gains.reserve(_groups.size());
    for (const auto& group : _groups)
        gains.push_back(EffectiveGain(*group));
    return gains;
}

void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group)
{
    if (!Owns(group))
        throw std::invalid_argument("AudioMixer::ExposeParameter: group of another mixer");
    if (FindParameter(name))
        throw std::invalid_argument("AudioMixer::ExposeParameter: '" + name + "' is already exposed");
    _parameters.push_back(Parameter{std::move(name), IndexOf(group)});
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const
{
    for (const auto& p : _parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name)
{
    for (auto& p : _parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Several parameters may point at the same group; one held parameter is enough to keep snapshots
// away from it.
bool AudioMixer::IsHeld(int group) const
{
    return std::any_of(
        _parameters.begin(), _parameters.end(), [group](const Parameter& p) { return p.held && p.group == group; });
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb)
{
    Parameter* parameter = FindParameter(name);
    if (!parameter) {
        Log::Warning(Tag, "mixer has no exposed parameter '" + std::string(name) + "'");
        return false;
    }
    if (!std::isfinite(valueDb)) {
        Log::Warning(Tag, "ignored a non-finite value for mixer parameter '" + std::string(name) + "'");
        return false;
    }
    // From here on transitions skip this group, until ClearFloat releases it.
    parameter->held = true;
    _volumes[parameter->group] = valueDb;
    Publish();
    return true;
}

// On an unknown name valueDb is left as the caller set it.
bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const
{
    const Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    valueDb = _volumes[parameter->group];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    Parameter* parameter = FindParameter(name);
    if (!parameter)
        return false;
    parameter->held = false;
    // If another parameter still holds the group, its volume stays. Otherwise it returns to the
    // current snapshot's value, or to the authored one when no snapshot exists.
    if (!IsHeld(parameter->group))
        _volumes[parameter->group] = _target ? _target->_volumes[parameter->group] : _authored[parameter->group];
    Publish();
    return true;
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(std::string name)
{
    if (FindSnapshot(name))
        throw std::invalid_argument("AudioMixer::AddSnapshot: snapshot '" + name + "' exists");
    auto snapshot = std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(this, std::move(name)));
    // Starts as a copy of the volumes in force now, including those set through parameters.
    snapshot->_volumes = _volumes;
    _snapshots.push_back(std::move(snapshot));
    // The first snapshot becomes the current one without a transition, as its volumes equal the
    // live ones.
    if (!_target)
        _target = _snapshots.back().get();
    return *_snapshots.back();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name)
{
    for (auto& snapshot : _snapshots)
        if (snapshot->Name() == name)
            return snapshot.get();
    return nullptr;
}

void AudioMixer::StartTransition(AudioMixerSnapshot& snapshot, float seconds)
{
    _target = &snapshot;
    // Starts from the live volumes, so interrupting a transition halfway continues from there
    // without a jump.
    _from = _volumes;
    _transitionElapsed = 0.0f;
    // Negative, NaN and infinite times count as zero, which applies the snapshot at once through
    // the Update below.
    _transitionLength = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    if (_transitionLength == 0.0f)
        Update(0.0f);
}

void AudioMixer::Update(float seconds)
{
    // Idle is a zero length with an empty _from. An immediate transition also has zero length, but
    // its _from is filled, so it gets through.
    if (!_target || (_transitionLength == 0.0f && _from.empty()))
        return;
    if (std::isfinite(seconds) && seconds > 0.0f)
        _transitionElapsed += seconds;
    const float t = _transitionLength > 0.0f ? std::min(_transitionElapsed / _transitionLength, 1.0f) : 1.0f;
    for (std::size_t i = 0; i < _volumes.size(); ++i) {
        if (IsHeld(static_cast<int>(i)))
            continue;
        // Linear in decibels: going from 0 to -20 dB over 2 s, t is 0.25 after 0.5 s and the
        // volume is -5 dB.
        _volumes[i] = _from[i] + (_target->_volumes[i] - _from[i]) * t;
    }
    // Returns to the idle state, so later calls do no work and volumes set afterwards are not
    // overwritten.
    if (t >= 1.0f) {
        _transitionLength = 0.0f;
        _from.clear();
    }
    Publish();
}

void AudioMixer::Publish()
{
    // Without a core the volumes are still kept, just not handed on.
    if (!_core)
        return;
    // Gains are computed before locking, and the old vector is freed after the lock is released,
    // since locals are destroyed in reverse order. The lock covers only the swap.
    std::vector<float> gains = EffectiveGains();
    std::lock_guard lock(_core->mutex);
    _core->groupGains.swap(gains);
}

// Groups come first because parameters and snapshots refer to them by name. Faulty entries are
// logged and skipped, checked beforehand so that AddGroup, ExposeParameter, AddSnapshot and
// SetVolume do not throw on them.
void AudioMixer::Apply(const AudioMixerDefinition& definition)
{
    if (std::isfinite(definition.masterVolumeDb)) {
        _volumes[0] = definition.masterVolumeDb;
        _authored[0] = definition.masterVolumeDb;
    }
    for (const auto& g : definition.groups) {
        // The lookup sees only groups that exist already, so a parent must come before its
        // children in the definition.
        const AudioMixerGroup* parent = g.parent.empty() ? &Master() : FindGroup(g.parent);
        if (!parent) {
            Log::Warning(Tag, "mixer group '" + g.name + "' names unknown parent '" + g.parent + "'; skipped");
            continue;
        }
        if (g.name.empty() || FindGroup(g.name) || !std::isfinite(g.volumeDb)) {
            Log::Warning(Tag, "mixer group '" + g.name + "' is unnamed, duplicated or has a bad volume; skipped");
            continue;
        }
        AddGroup(g.name, *parent, g.volumeDb);
    }
    for (const auto& p : definition.parameters) {
        const AudioMixerGroup* group = FindGroup(p.group);
        if (!group || p.name.empty() || FindParameter(p.name)) {
            Log::Warning(
                Tag, "mixer parameter '" + p.name + "' is unnamed, duplicated or names an unknown group; skipped");
            continue;
        }
        ExposeParameter(p.name, *group);
    }
    for (const auto& s : definition.snapshots) {
        if (s.name.empty() || FindSnapshot(s.name)) {
            Log::Warning(Tag, "mixer snapshot '" + s.name + "' is unnamed or duplicated; skipped");
            continue;
        }
        AudioMixerSnapshot& snapshot = AddSnapshot(s.name);
        // Snapshots start from the groups as authored, not from wherever the
        // mixer happens to be.
        snapshot._volumes = _authored;
        for (const auto& [groupName, volumeDb] : s.volumesDb) {
            const AudioMixerGroup* group = FindGroup(groupName);
            if (!group || !std::isfinite(volumeDb)) {
                Log::Warning(Tag, "snapshot '" + s.name + "' sets unknown group '" + groupName + "' or a bad volume");
                continue;
            }
            // Groups the definition does not mention keep their authored volume in this snapshot.
            snapshot.SetVolume(*group, volumeDb);
        }
    }
    // The mixer starts at its first snapshot.
    if (_target && !definition.snapshots.empty())
        _target->TransitionTo(0.0f);
    // Needed when only the master volume was given, as none of the calls above would then have
    // published it.
    Publish();
}

} // namespace Engine
