/*
 * Squares a float with one multiplication, also usable in constant expressions.
 */
#pragma once

namespace CodeBase::Extensions {

struct FloatExtensions {
    static constexpr float Sqr(float value) { return value * value; }
};

} // namespace CodeBase::Extensions
