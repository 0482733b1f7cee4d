/*
 * Resolves a material's values in two layers: its own property block first, then the defaults of
 * its shader. All getters go through Lookup, and the name overloads turn the name into an id
 * first. Changes to the shader or values raise _version, which lets a reader notice that its
 * cached state is stale.
 */
#include "engine/render/Material.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader, std::string materialName)
    : name(std::move(materialName))
{
    // The name is already set at this point, so the fallback warning can print it.
    SetShader(std::move(shader));
}

Material::Material(const Material& other)
    : name(other.name)
    , renderQueue(other.renderQueue)
    , _shader(other._shader)
    , _properties(other._properties)
{
}

// The version is raised rather than copied: a material at 5 assigned from one at 1 becomes 6, so
// the change shows even to readers comparing versions.
Material& Material::operator=(const Material& other)
{
    if (this != &other) {
        name = other.name;
        renderQueue = other.renderQueue;
        _shader = other._shader;
        _properties = other._properties;
        ++_version;
    }
    return *this;
}

// Own property values are kept when the shader changes; only the defaults behind them differ.
void Material::SetShader(std::shared_ptr<Shader> shader)
{
    if (!shader) {
        Log::Warning("Render", fmt::format("material '{}' has no shader; using Skyport/Lit", name));
        shader = Shader::Find("Skyport/Lit");
    }
    _shader = std::move(shader);
    ++_version;
}

int Material::MainColorId()
{
    static const int id = ShaderProperty::ToId("_Color");
    return id;
}

int Material::MainTextureId()
{
    static const int id = ShaderProperty::ToId("_MainTex");
    return id;
}

// Returns a pointer into the material's or the shader's storage, or null when neither has the id.
const ShaderValue* Material::Lookup(int id) const
{
    if (const ShaderValue* own = _properties.Find(id))
        return own;
    return _shader->Defaults().Find(id);
}

bool Material::HasProperty(std::string_view name) const
{
    return HasProperty(ShaderProperty::ToId(name));
}
bool Material::HasProperty(int id) const
{
    return Lookup(id) != nullptr;
}

float Material::GetFloat(std::string_view name) const
{
    return GetFloat(ShaderProperty::ToId(name));
}
// The value's kind is not checked: a colour read as a float gives its red component.
float Material::GetFloat(int id) const
{
    const ShaderValue* value = Lookup(id);
    return value != nullptr ? value->v[0] : 0.0f;
}

Color Material::GetColor(std::string_view name) const
{
    return GetColor(ShaderProperty::ToId(name));
}
Color Material::GetColor(int id) const
{
    const ShaderValue* value = Lookup(id);
    return value != nullptr ? Color{value->v[0], value->v[1], value->v[2], value->v[3]} : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

Vector4 Material::GetVector(std::string_view name) const
{
    return GetVector(ShaderProperty::ToId(name));
}
Vector4 Material::GetVector(int id) const
{
    const ShaderValue* value = Lookup(id);
    return value != nullptr ? Vector4{value->v[0], value->v[1], value->v[2], value->v[3]}
                            : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    return GetTexture(ShaderProperty::ToId(name));
}
std::shared_ptr<Texture> Material::GetTexture(int id) const
{
    const ShaderValue* value = Lookup(id);
    return value != nullptr ? value->texture : nullptr;
}

int Material::RenderQueue() const
{
    // Zero is a real queue of the material's own; any negative value defers to the shader.
    return renderQueue >= 0 ? renderQueue : _shader->State().queue;
}

} // namespace Engine
