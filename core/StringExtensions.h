#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreFwd.h"

namespace CodeBase::Extensions {

// The saved form of the player's records: one compact JSON object per record
// (no whitespace), its public fields as keys in declaration order, enums as
// integers, nested records as objects, lists as arrays, events and private
// fields left out. Floats are written in their shortest form that reads back
// to the same float ("0.442", whole numbers as "22.0").
std::string ToJson(const Data::PlayerProgress& progress);
std::string ToJson(const Data::GiftProgress& gift);
std::string ToJson(const Data::AdProgress& ads);
std::string ToJson(const Data::PlayerGameSettings& settings);
std::string ToJson(const Trials::TrialsProgress& trials);

// Reads a record back from its saved text, tolerantly:
// - a missing key leaves the field at its constructor's value (a missing
//   nested record reads as a constructed empty one);
// - a value of the wrong kind (a string where a number belongs, a number out
//   of the int range, a list element that is not a record, a camera preset
//   type outside the three presets, which is clamped) keeps the default and
//   is reported;
// - unknown keys are ignored.
// Answers nothing when the text is not a JSON object at all.
//
// Each problem is appended to `problems` as one readable line naming the
// field; without a list they go to the engine log as warnings.
template <typename TRecord>
std::optional<TRecord> ToDeserialized(std::string_view text, std::vector<std::string>* problems = nullptr);

template <>
std::optional<Data::PlayerProgress> ToDeserialized<Data::PlayerProgress>(
    std::string_view text, std::vector<std::string>* problems);
template <>
std::optional<Data::GiftProgress> ToDeserialized<Data::GiftProgress>(
    std::string_view text, std::vector<std::string>* problems);
template <>
std::optional<Data::AdProgress> ToDeserialized<Data::AdProgress>(
    std::string_view text, std::vector<std::string>* problems);
template <>
std::optional<Data::PlayerGameSettings> ToDeserialized<Data::PlayerGameSettings>(
    std::string_view text, std::vector<std::string>* problems);
template <>
std::optional<Trials::TrialsProgress> ToDeserialized<Trials::TrialsProgress>(
    std::string_view text, std::vector<std::string>* problems);

} // namespace CodeBase::Extensions
