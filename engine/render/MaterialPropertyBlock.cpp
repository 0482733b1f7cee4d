/*
 * Stores shader property values as a list of id and value pairs kept sorted by id, so lookups are
 * binary searches. Setters get their entry from Slot, which creates it if needed and raises the
 * version, then overwrite every field so nothing remains of an earlier kind. Getters use Find and
 * return zero, null or an empty array when the id is absent. They do not check the stored kind,
 * which is why the setters' clearing matters.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Engine {

// Arrays are equal when they are the same object or hold equal contents, so two blocks filled
// separately with the same vectors still match. A NaN component makes a value unequal even to
// itself.
bool ShaderValue::operator==(const ShaderValue& other) const
{
    return kind == other.kind && std::equal(std::begin(v), std::end(v), std::begin(other.v))
        && texture == other.texture
        && (array == other.array || (array != nullptr && other.array != nullptr && *array == *other.array));
}

// Raises the version before the caller writes, even if the value then turns out to be the same.
ShaderValue& MaterialPropertyBlock::Slot(int id)
{
    ++_version;
    auto it = std::lower_bound(
        _entries.begin(), _entries.end(), id, [](const auto& entry, int key) { return entry.first < key; });
    // lower_bound gives the first entry not below the id, which is also where a new one must go to
    // keep the order: with ids 2, 5 and 9, id 7 is inserted before 9.
    if (it == _entries.end() || it->first != id)
        it = _entries.insert(it, {id, ShaderValue{}});
    return it->second;
}

// The pointer refers to the stored entry itself, so it should not be held across changes to the
// block.
const ShaderValue* MaterialPropertyBlock::Find(int id) const
{
    auto it = std::lower_bound(
        _entries.begin(), _entries.end(), id, [](const auto& entry, int key) { return entry.first < key; });
    return it != _entries.end() && it->first == id ? &it->second : nullptr;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    SetFloat(ShaderProperty::ToId(name), value);
}
void MaterialPropertyBlock::SetFloat(int id, float value)
{
    ShaderValue& slot = Slot(id);
    slot.kind = ShaderValue::Kind::Float;
    slot.v[0] = value;
    // Clearing the rest keeps old components out of comparisons and wider reads. After a colour of
    // (0.2, 0.4, 0.6, 1), setting 0.5 makes GetVector return (0.5, 0, 0, 0).
    slot.v[1] = slot.v[2] = slot.v[3] = 0.0f;
    slot.texture.reset();
    slot.array.reset();
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value)
{
    SetColor(ShaderProperty::ToId(name), value);
}
void MaterialPropertyBlock::SetColor(int id, const Color& value)
{
    ShaderValue& slot = Slot(id);
    slot.kind = ShaderValue::Kind::Color;
    slot.v[0] = value.r;
    slot.v[1] = value.g;
    slot.v[2] = value.b;
    slot.v[3] = value.a;
    // Dropping the texture and array releases this entry's share in them and makes GetTexture
    // return null for the id.
    slot.texture.reset();
    slot.array.reset();
}

void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value)
{
    SetVector(ShaderProperty::ToId(name), value);
}
void MaterialPropertyBlock::SetVector(int id, const Vector4& value)
{
    ShaderValue& slot = Slot(id);
    slot.kind = ShaderValue::Kind::Vector;
    slot.v[0] = value.x;
    slot.v[1] = value.y;
    slot.v[2] = value.z;
    slot.v[3] = value.w;
    slot.texture.reset();
    slot.array.reset();
}

void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> value)
{
    SetTexture(ShaderProperty::ToId(name), std::move(value));
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> value)
{
    ShaderValue& slot = Slot(id);
    slot.kind = ShaderValue::Kind::Texture;
    // The numeric part is zeroed, so GetFloat or GetColor on a texture property reads zeros.
    slot.v[0] = slot.v[1] = slot.v[2] = slot.v[3] = 0.0f;
    slot.texture = std::move(value);
    slot.array.reset();
}

void MaterialPropertyBlock::SetVectorArray(std::string_view name, std::vector<Vector4> values)
{
    SetVectorArray(ShaderProperty::ToId(name), std::move(values));
}
void MaterialPropertyBlock::SetVectorArray(int id, std::vector<Vector4> values)
{
    ShaderValue& slot = Slot(id);
    slot.kind = ShaderValue::Kind::VectorArray;
    slot.v[0] = slot.v[1] = slot.v[2] = slot.v[3] = 0.0f;
    slot.texture.reset();
    // A new constant array is made on each call instead of editing the old one, so any ShaderValue
    // copied earlier keeps the contents it had.
    slot.array = std::make_shared<const std::vector<Vector4>>(std::move(values));
}

void MaterialPropertyBlock::Remove(int id)
{
    auto it = std::lower_bound(
        _entries.begin(), _entries.end(), id, [](const auto& entry, int key) { return entry.first < key; });
    // lower_bound may land on a larger id, hence the second test. Removing an absent id leaves the
    // version alone.
    if (it != _entries.end() && it->first == id) {
        _entries.erase(it);
        ++_version;
    }
}

void MaterialPropertyBlock::Clear()
{
    _entries.clear();
    // Raised even when the block was already empty, unlike in Remove.
    ++_version;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const
{
    return HasProperty(ShaderProperty::ToId(name));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    return GetFloat(ShaderProperty::ToId(name));
}
float MaterialPropertyBlock::GetFloat(int id) const
{
    const ShaderValue* value = Find(id);
    return value != nullptr ? value->v[0] : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const
{
    return GetColor(ShaderProperty::ToId(name));
}
// Colours and vectors are both stored as four floats, so either getter can read the other's value:
// r, g, b, a correspond to x, y, z, w.
Color MaterialPropertyBlock::GetColor(int id) const
{
    const ShaderValue* value = Find(id);
    return value != nullptr ? Color{value->v[0], value->v[1], value->v[2], value->v[3]} : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const
{
    return GetVector(ShaderProperty::ToId(name));
}
Vector4 MaterialPropertyBlock::GetVector(int id) const
{
    const ShaderValue* value = Find(id);
    return value != nullptr ? Vector4{value->v[0], value->v[1], value->v[2], value->v[3]}
                            : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const
{
    return GetTexture(ShaderProperty::ToId(name));
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const
{
    const ShaderValue* value = Find(id);
    return value != nullptr ? value->texture : nullptr;
}

const std::vector<Vector4>& MaterialPropertyBlock::GetVectorArray(std::string_view name) const
{
    return GetVectorArray(ShaderProperty::ToId(name));
}
const std::vector<Vector4>& MaterialPropertyBlock::GetVectorArray(int id) const
{
    // Returning a reference needs an object that outlives the call, so one static empty vector
    // serves absent ids and values that are not arrays. A reference to a stored array lasts only
    // while something still holds that array; setting or removing the id may end it.
    static const std::vector<Vector4> none;
    const ShaderValue* value = Find(id);
    return value != nullptr && value->array != nullptr ? *value->array : none;
}

} // namespace Engine
