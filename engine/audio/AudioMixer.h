#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFwd.h"

namespace Engine {

namespace detail {
class AudioCore;
}

// One bus of the mixer ("Master", "Music", "Effects", ...). Every source plays
// through one group; a group's volume multiplies its children's. Groups are
// made by their mixer and live as long as it does.
class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    // Null for the master group.
    const AudioMixerGroup* Parent() const { return _parent; }
    const AudioMixer& Mixer() const { return *_mixer; }

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer* mixer, int index, std::string name, const AudioMixerGroup* parent);

    AudioMixer* _mixer;
    int _index;
    std::string _name;
    const AudioMixerGroup* _parent;
};

// A stored setting of every group's volume. TransitionTo moves the mixer to it
// over time; groups whose volume is held by SetFloat keep their value.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return _name; }

    // Authoring: the volume (dB) this snapshot gives `group`. Groups it was not
    // told about keep the volume they were made with.
    void SetVolume(const AudioMixerGroup& group, float volumeDb);
    float Volume(const AudioMixerGroup& group) const;

    // Moves every group from its current volume to this snapshot's, linearly in
    // dB over `seconds` of the mixer's Update time; 0 or less jumps at once.
    // A transition started while another runs takes over from where that one
    // has got to.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer* mixer, std::string name);

    AudioMixer* _mixer;
    std::string _name;
    std::vector<float> _volumes; // per group index, dB
};

// The mixer's layout as data, for mixers described in content files.
struct AudioMixerDefinition {
    struct Group {
        std::string name;
        std::string parent = "Master"; // empty also means the master group
        float volumeDb = 0.0f;
    };
    struct Parameter {
        std::string name; // exposed name, e.g. "SfxVolume"
        std::string group; // the group whose volume it sets
    };
    struct Snapshot {
        std::string name;
        std::vector<std::pair<std::string, float>> volumesDb; // group name to dB
    };
    float masterVolumeDb = 0.0f;
    std::vector<Group> groups; // parents before their children
    std::vector<Parameter> parameters;
    std::vector<Snapshot> snapshots; // the first is where the mixer starts
};

// Groups with volumes in decibels, exposed volume parameters and snapshots.
//
// Main thread only. Volumes are decibels: 0 is unity, each -6 roughly halves
// the amplitude, and MinVolumeDb (-80) or below is silence. Values above
// MaxVolumeDb (+20) are kept as set but sound as +20.
//
// Inside an AudioSystem every change reaches the mixing thread at once;
// transitions advance in Update(), which the audio system calls every frame
// with unscaled time, so music fades are not slowed by slow motion.
class AudioMixer {
public:
    static constexpr float MinVolumeDb = -80.0f;
    static constexpr float MaxVolumeDb = 20.0f;

    // A mixer with only its "Master" group.
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Builds groups, parameters and snapshots from data. Bad entries (unknown
    // parent or group, duplicate names) are logged and skipped.
    void Apply(const AudioMixerDefinition& definition);

    // --- groups -------------------------------------------------------------
    AudioMixerGroup& Master() { return *_groups.front(); }
    const AudioMixerGroup& Master() const { return *_groups.front(); }
    // Throws std::invalid_argument when the name is taken or the parent is
    // not this mixer's.
    AudioMixerGroup& AddGroup(std::string name, const AudioMixerGroup& parent, float volumeDb = 0.0f);
    AudioMixerGroup& AddGroup(std::string name, float volumeDb = 0.0f)
    {
        return AddGroup(std::move(name), Master(), volumeDb);
    }
    // Null when there is no such group.
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    bool Owns(const AudioMixerGroup& group) const { return &group.Mixer() == this; }
    int GroupCount() const { return static_cast<int>(_groups.size()); }

    // Current volume of a group (dB), and the linear gain it ends up with
    // after its parents' volumes.
    float GroupVolume(const AudioMixerGroup& group) const;
    float EffectiveGain(const AudioMixerGroup& group) const;

    // --- exposed parameters -------------------------------------------------
    // Names `group`'s volume `name`. Throws std::invalid_argument for a name
    // already exposed or a group of another mixer.
    void ExposeParameter(std::string name, const AudioMixerGroup& group);
    // Sets an exposed volume (dB) and holds it: snapshots leave it alone until
    // ClearFloat. False (with a log line) for an unknown name or a value that
    // is not finite.
    bool SetFloat(std::string_view name, float valueDb);
    // The current value; false for an unknown name (value untouched).
    bool GetFloat(std::string_view name, float& valueDb) const;
    // Hands the parameter back to the snapshots: it takes the value of the
    // snapshot the mixer was last sent to. False for an unknown name.
    bool ClearFloat(std::string_view name);

    // --- snapshots ----------------------------------------------------------
    // A new snapshot holding the groups' current volumes. The first snapshot
    // is the one the mixer is at. Throws std::invalid_argument for a taken name.
    AudioMixerSnapshot& AddSnapshot(std::string name);
    AudioMixerSnapshot* FindSnapshot(std::string_view name);
    // The snapshot last transitioned to (or the first); null without snapshots.
    const AudioMixerSnapshot* CurrentSnapshot() const { return _target; }

    // Advances a running transition by `seconds`.
    void Update(float seconds);
    bool IsTransitioning() const { return _transitionLength > 0.0f; }

    // Linear gain of every group, master first, as the mixing thread uses it.
    std::vector<float> EffectiveGains() const;
    static float DbToGain(float volumeDb);

private:
    friend class AudioMixerSnapshot;
    friend class AudioSystem;
    friend class AudioVoice;

    struct Parameter {
        std::string name;
        int group;
        bool held = false;
    };

    void StartTransition(AudioMixerSnapshot& snapshot, float seconds);
    const Parameter* FindParameter(std::string_view name) const;
    Parameter* FindParameter(std::string_view name);
    bool IsHeld(int group) const;
    void Publish();
    static int IndexOf(const AudioMixerGroup& group) { return group._index; }

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<float> _volumes; // current dB per group
    std::vector<float> _authored; // volume each group was made with
    std::vector<Parameter> _parameters;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;

    AudioMixerSnapshot* _target = nullptr;
    std::vector<float> _from; // volumes when the running transition began
    float _transitionLength = 0.0f; // 0: none running
    float _transitionElapsed = 0.0f;

    std::shared_ptr<detail::AudioCore> _core; // set by the owning AudioSystem
};

} // namespace Engine
