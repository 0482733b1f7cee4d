#pragma once

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A shader plus its named property values. Renderers share materials through
// std::shared_ptr<Material>; to change one object's look without touching the
// others, copy the material (the copy constructor) or use the renderer's
// per-slot property overrides. The name is what static batching groups by.
class Material {
public:
    // A null shader falls back to "Skyport/Lit", with a log line.
    explicit Material(std::shared_ptr<Shader> shader, std::string materialName = {});
    // A copy: the same shader, name, queue and property values; changes to either
    // afterwards do not reach the other.
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    // --- properties (by name or by ShaderProperty id) -----------------------
    // Getters fall back to the shader's default, then to 0 / transparent black.
    void SetFloat(std::string_view name, float value) { Touch().SetFloat(name, value); }
    void SetFloat(int id, float value) { Touch().SetFloat(id, value); }
    void SetColor(std::string_view name, const Color& value) { Touch().SetColor(name, value); }
    void SetColor(int id, const Color& value) { Touch().SetColor(id, value); }
    void SetVector(std::string_view name, const Vector4& value) { Touch().SetVector(name, value); }
    void SetVector(int id, const Vector4& value) { Touch().SetVector(id, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Touch().SetTexture(name, value); }
    void SetTexture(int id, std::shared_ptr<Texture> value) { Touch().SetTexture(id, value); }
    void SetVectorArray(std::string_view name, std::vector<Vector4> values)
    {
        Touch().SetVectorArray(name, std::move(values));
    }

    // True when the material or its shader's defaults carry the property.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    // "_Color" and "_MainTex", the two every game material has.
    Color GetMainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(const Color& value) { SetColor(MainColorId(), value); }
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(MainTextureId(), std::move(value)); }

    // The value the material itself holds (not the shader default), or null.
    const ShaderValue* FindOwn(int id) const { return _properties.Find(id); }
    const MaterialPropertyBlock& OwnProperties() const { return _properties; }

    // Draw queue: -1 (the default) uses the shader's.
    int renderQueue = -1;
    int RenderQueue() const;

    std::uint64_t Version() const { return _version; }

    static int MainColorId();
    static int MainTextureId();

private:
    MaterialPropertyBlock& Touch()
    {
        ++_version;
        return _properties;
    }
    const ShaderValue* Lookup(int id) const;

    std::shared_ptr<Shader> _shader;
    MaterialPropertyBlock _properties;
    std::uint64_t _version = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine
