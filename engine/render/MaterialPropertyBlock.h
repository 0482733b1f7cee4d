#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderFwd.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// One named shader value: a float, a colour, a vector, a texture or an array of
// vectors. Colours and vectors are both four floats on the GPU; the kind
// remembers which setter wrote it. An array is shared, immutable once set, so
// copying a block (a material copy, a renderer's overrides) stays cheap.
struct ShaderValue {
    enum class Kind { Float, Color, Vector, Texture, VectorArray };
    Kind kind = Kind::Float;
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<Texture> texture;
    std::shared_ptr<const std::vector<Vector4>> array;

    bool operator==(const ShaderValue& other) const;
};

// A set of shader values by property id. Materials keep their properties in
// one; renderers keep one per material slot as an override that wins over the
// material's own value for that renderer only, without making a new material.
//
// Getters return 0 / transparent black / null when the property is absent.
class MaterialPropertyBlock {
public:
    // --- write -------------------------------------------------------------
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetColor(int id, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    void SetTexture(int id, std::shared_ptr<Texture> value);
    // A uniform array ("uniform vec4 _X[64]"): a shorter array leaves the rest of
    // the uniform at zero, a longer one is cut to the uniform's length.
    void SetVectorArray(std::string_view name, std::vector<Vector4> values);
    void SetVectorArray(int id, std::vector<Vector4> values);
    void Remove(int id);
    void Clear();

    // --- read --------------------------------------------------------------
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    // Empty when absent or not an array.
    const std::vector<Vector4>& GetVectorArray(std::string_view name) const;
    const std::vector<Vector4>& GetVectorArray(int id) const;

    bool IsEmpty() const { return _entries.empty(); }
    // The value stored under `id`, or null.
    const ShaderValue* Find(int id) const;
    // Entries sorted by id.
    const std::vector<std::pair<int, ShaderValue>>& Entries() const { return _entries; }

    // Counter bumped by every write, for caches.
    std::uint64_t Version() const { return _version; }

    bool operator==(const MaterialPropertyBlock& other) const { return _entries == other._entries; }

private:
    ShaderValue& Slot(int id);

    std::vector<std::pair<int, ShaderValue>> _entries;
    std::uint64_t _version = 1;
};

// Whether two draws' overrides (either may be none) set the same values, so
// the draws may share one call.
inline bool SameOverrides(const MaterialPropertyBlock* a, const MaterialPropertyBlock* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return *a == *b;
}

} // namespace Engine
