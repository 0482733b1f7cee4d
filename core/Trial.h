#pragma once

#include <string>
#include <vector>

#include "core/TrialStage.h"
#include "engine/math/Color.h"

namespace CodeBase::Trials {

// One authored trial: its card and its stages in play order. The lent, reward
// and bonus cars join this record with the trials themselves.
struct Trial {
    static constexpr int NotFoundIndex = -1;
    static constexpr Engine::Color DefaultCardColor{0.086f, 0.451f, 0.835f, 1.0f};

    std::string _id;
    std::string _title; // fallback title when the tables lack its key
    std::string _icon; // sprite
    Engine::Color _cardColor = DefaultCardColor;
    std::string _environment; // scenery template of every stage
    std::vector<TrialStage> _stages;

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::vector<TrialStage>& Stages() const { return _stages; }
    // The stage at index, or null outside 0 .. count - 1.
    const TrialStage* StageAt(int index) const;
    // Index of the first stage with that id, or NotFoundIndex.
    int IndexOf(const std::string& stageId) const;
    const TrialStage* StageFor(const std::string& stageId) const { return StageAt(IndexOf(stageId)); }
};

} // namespace CodeBase::Trials
