#pragma once

#include <string>
#include <vector>

namespace CodeBase::Trials {

// One stage of a trial: a short race on a hand-assembled track. The goals,
// road width, bonus car and display styles join this record with the trials
// themselves.
struct TrialStage {
    static constexpr int MinDrivers = 1;
    static constexpr int MaxDrivers = 10;

    std::string _id; // unique across the catalogue
    std::string _title; // fallback title when the tables lack its key
    std::vector<std::string> _parts; // track part templates, in chain order
    int _driversNumber = 1; // drivers including the player

    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    int DriversNumber() const { return _driversNumber; }
    // The set entries of _parts, in order.
    std::vector<std::string> Parts() const;
};

} // namespace CodeBase::Trials
