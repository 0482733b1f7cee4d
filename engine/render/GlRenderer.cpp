/*
 * Draws meshes through OpenGL from GPU copies of the CPU-side meshes, textures and shaders, each
 * built when a draw first needs it. The caches are keyed by object address and hold weak
 * references, so they never keep an asset alive; meshes and textures are uploaded again when their
 * version number differs. A frame runs OnBeginFrame, then OnBeginView before the draws that use
 * that view, then OnDraw for each call, then OnEndFrame. OnDraw relies on the view stored by
 * OnBeginView and on a record of the GL state last set, so code that changes that state elsewhere
 * must update the record too. Now and then OnEndFrame frees the GPU objects of assets that have
 * died.
 */
#include "engine/render/GlRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/NormalMatrix.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Interleaved vertex: position, normal, colour, uv, uv2.
constexpr int FloatsPerVertex = 3 + 3 + 4 + 2 + 2;
// Between sweeps the GPU objects of dead assets stay allocated; at 60 frames a second 300 frames
// is five seconds.
constexpr std::uint64_t SweepEveryFrames = 300;
// A tiling rasteriser (Mesa's software driver among them) bins a frame's
// triangles and draws none of them until its queue is flushed, so without
// flushes its drawing threads wait for the whole frame to be sent and then
// the game waits for them. Flushing every so many indices lets them draw the
// first part of the frame while the rest is sent; a few flushes a frame cost
// a hardware driver next to nothing.
constexpr std::uint32_t FlushEveryIndices = 30000;

// A mesh uploaded to the GPU. The entry is current when `source` still locks to the mesh asked for
// and `version` equals that mesh's version; otherwise MeshFor fills the same GL objects again.
struct GpuMesh {
    // Weak, so the cache does not keep the mesh alive. It also tells a new mesh at a reused
    // address from the dead one: the old reference locks to null and the comparison fails.
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::vector<std::size_t> subMeshStart; // first index of each sub-mesh in the shared buffer
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    GLuint id = 0;
};

// One active uniform whose name starts with '_', fed from material values on each draw.
// `textureUnit` stays -1 unless the uniform is a 2D sampler.
struct Uniform {
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1; // elements of a uniform array
    int propertyId = -1;
    int textureUnit = -1;
};

// A linked shader program with its uniform locations looked up once. There is no version here: an
// entry lasts as long as its Shader object does.
struct GpuProgram {
    std::weak_ptr<const Shader> source;
    GLuint id = 0;
    // Remembers a failed build, so a bad shader is compiled and logged once rather than on every
    // draw that uses it.
    bool broken = false;
    // A location of -1 means the linked program has no such active uniform. GL ignores glUniform
    // calls on -1, so OnDraw can set most of these without checking.
    GLint model = -1, viewProjection = -1, normalMatrix = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, time = -1;
    GLint view = -1, cameraPosition = -1; // only shaders that face the camera read these
    std::vector<Uniform> properties;
};

// Returns 0 on failure after logging the driver's message. On success the caller owns the shader
// object and must delete it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& shaderName)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("Render",
            fmt::format("shader '{}' ({}) does not compile: {}", shaderName,
                stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

struct GlRenderer::Impl {
    std::unique_ptr<GlWindow> window;
    // The raw pointers serve as lookup keys and are not dereferenced. Entries keep their address
    // when others are inserted, so the pointers that ProgramFor and MeshFor return stay good
    // through a draw; Sweep, which erases entries, runs after the frame is presented.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Shader*, GpuProgram> programs;
    GLuint whiteTexture = 0;
    RenderView view;
    Matrix4x4 viewProjection = Matrix4x4::Identity();
    std::uint64_t frame = 0;
    std::uint32_t indicesSinceFlush = 0;

    // Render state last set, to skip redundant GL calls.
    GLuint boundProgram = 0;
    // In these four, -1 means unknown and makes the next comparison fail, so the GL call is made.
    // `frontFace` is 0 for clockwise and 1 for counter-clockwise.
    int blend = -1;
    int depthWrite = -1;
    int cull = -1;
    int frontFace = -1;

    // The body runs before the members are destroyed, so the window is still open while the GL
    // objects are deleted. Without a window, as when Create fails, no GL object was made and no GL
    // call may be issued.
    ~Impl()
    {
        if (!window)
            return;
        for (auto& [key, mesh] : meshes)
            Release(mesh);
        for (auto& [key, texture] : textures)
            glDeleteTextures(1, &texture.id);
        for (auto& [key, program] : programs)
            if (program.id != 0)
                glDeleteProgram(program.id);
        glDeleteTextures(1, &whiteTexture);
    }

    static void Release(GpuMesh& mesh)
    {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
        // Zero ids mark the entry as having no GL objects, which is what MeshFor tests before
        // generating new ones.
        mesh.vao = mesh.vbo = mesh.ebo = 0;
    }

    // Returns the linked program, building it on first use, or null if it does not compile or
    // link. The result points into the cache and is not the caller's to delete.
    GpuProgram* ProgramFor(const std::shared_ptr<const Shader>& shader)
    {
        GpuProgram& program = programs[shader.get()];
        if (program.source.lock() == shader)
            return program.broken ? nullptr : &program;
        // Reached with an id when the entry belonged to a dead shader at the same address; its
        // program would leak if the entry were just overwritten.
        if (program.id != 0)
            glDeleteProgram(program.id);
        program = GpuProgram{};
        program.source = shader;
        // Both stages are compiled before either result is checked, so errors in both are logged
        // together. The failure path can delete both ids because glDeleteShader ignores 0.
        GLuint vertex = Compile(GL_VERTEX_SHADER, shader->VertexSource(), shader->Name());
        GLuint fragment = Compile(GL_FRAGMENT_SHADER, shader->FragmentSource(), shader->Name());
        if (vertex == 0 || fragment == 0) {
            glDeleteShader(vertex);
            glDeleteShader(fragment);
            program.broken = true;
            return nullptr;
        }
        program.id = glCreateProgram();
        glAttachShader(program.id, vertex);
        glAttachShader(program.id, fragment);
        glLinkProgram(program.id);
        // While attached, a shader object is only marked for deletion; GL frees it together with
        // the program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (ok == 0) {
            char log[2048] = {};
            glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
            Log::Error("Render", fmt::format("shader '{}' does not link: {}", shader->Name(), log));
            glDeleteProgram(program.id);
            program.id = 0;
            program.broken = true;
            return nullptr;
        }
        program.model = glGetUniformLocation(program.id, "uModel");
        program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
        program.normalMatrix = glGetUniformLocation(program.id, "uNormalMatrix");
        program.lightDirection = glGetUniformLocation(program.id, "uLightDirection");
        program.lightColor = glGetUniformLocation(program.id, "uLightColor");
        program.ambient = glGetUniformLocation(program.id, "uAmbient");
        program.time = glGetUniformLocation(program.id, "uTime");
        program.view = glGetUniformLocation(program.id, "uView");
        program.cameraPosition = glGetUniformLocation(program.id, "uCameraPosition");

        GLint count = 0;
        glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
        int unit = 0;
        // Lists the uniforms the linker kept. A property that the shader declares but does not use
        // is normally optimised away, so it gets no entry and costs nothing per draw.
        for (GLint u = 0; u < count; ++u) {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program.id, static_cast<GLuint>(u), sizeof name, nullptr, &size, &type, name);
            if (name[0] != '_')
                continue; // built-ins start with 'u'; properties with '_'
            // An array is reported as "_X[0]"; its property is "_X".
            std::string_view property(name);
            if (const auto bracket = property.find('['); bracket != std::string_view::npos)
                property = property.substr(0, bracket);
            Uniform uniform;
            // For an array the full name, with "[0]", gives the location of the first element,
            // from which glUniform4fv fills the rest.
            uniform.location = glGetUniformLocation(program.id, name);
            uniform.type = type;
            uniform.size = size;
            uniform.propertyId = ShaderProperty::ToId(property);
            // Samplers alone use up units: properties of type sampler, vec4, sampler get units 0,
            // -1 and 1. The numbers stay fixed for the life of the program.
            if (type == GL_SAMPLER_2D)
                uniform.textureUnit = unit++;
            program.properties.push_back(uniform);
        }
        return &program;
    }

    // Uploads the mesh if it is new or its version has changed, and leaves no vertex array bound
    // when it does. A changed mesh keeps its GL ids, since glBufferData replaces the whole store
    // and may change its size.
    GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh)
    {
        GpuMesh& gpu = meshes[mesh.get()];
        if (gpu.source.lock() == mesh && gpu.version == mesh->Version())
            return &gpu;
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ebo);
        }
        gpu.source = mesh;
        gpu.version = mesh->Version();

        // Arrays shorter than the vertex list (filled by hand) read as defaults.
        const std::size_t n = mesh->vertices.size();
        // Three vertices take 3 * 14 = 42 floats, or 168 bytes. An empty mesh gives an empty
        // buffer and the loop does not run.
        std::vector<float> data(n * FloatsPerVertex);
        for (std::size_t i = 0; i < n; ++i) {
            float* v = &data[i * FloatsPerVertex];
            const Vector3& p = mesh->vertices[i];
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
            const Vector3 normal = i < mesh->normals.size() ? mesh->normals[i] : Vector3{0.0f, 1.0f, 0.0f};
            v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
            const Color color = i < mesh->colors.size() ? mesh->colors[i] : Color{1.0f, 1.0f, 1.0f, 1.0f};
            v[6] = color.r, v[7] = color.g, v[8] = color.b, v[9] = color.a;
            const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{0.0f, 0.0f};
            v[10] = uv.x, v[11] = uv.y;
            const Vector2 uv2 = i < mesh->uv2.size() ? mesh->uv2[i] : Vector2{0.0f, 0.0f};
            v[12] = uv2.x, v[13] = uv2.y;
        }
        // The vertex array must be bound first: it records the attribute layout and the index
        // buffer set below. Each attribute also remembers the buffer bound to GL_ARRAY_BUFFER when
        // its pointer is set.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(
            GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        const GLsizei stride = FloatsPerVertex * sizeof(float);
        const int sizes[5] = {3, 3, 4, 2, 2};
        std::size_t offset = 0;
        // The attribute number is the input location the vertex shader must use: 0 position, 1
        // normal, 2 colour, 3 uv, 4 uv2. Their byte offsets come to 0, 12, 24, 40 and 48 within a
        // stride of 56.
        for (GLuint attribute = 0; attribute < 5; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[attribute]);
        }

        // 16-bit indices whenever they can reach every vertex, whatever the
        // mesh's declared format, so a wrongly declared mesh still draws right.
        gpu.indexType = n <= 65536 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        gpu.subMeshStart.clear();
        std::vector<std::uint32_t> all;
        // Joins the sub-meshes into one index list. With 36 and 12 indices the starts are 0 and
        // 36, counted in indices and not bytes, so they hold for either index size.
        for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
            gpu.subMeshStart.push_back(all.size());
            const auto& list = mesh->GetTriangles(sub);
            all.insert(all.end(), list.begin(), list.end());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        if (gpu.indexType == GL_UNSIGNED_SHORT) {
            std::vector<std::uint16_t> narrow(all.begin(), all.end());
            glBufferData(
                GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * 2), narrow.data(), GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * 4), all.data(), GL_STATIC_DRAW);
        }
        // Unbinding keeps a later index-buffer binding from being recorded in this mesh's vertex
        // array.
        glBindVertexArray(0);
        return &gpu;
    }

    // Returns the texture's GL id, uploading it if it is new or its version has changed. An upload
    // binds the texture to the active unit but a cache hit binds nothing, so the caller selects
    // the unit first and binds the result itself. A null texture gives the white one, which leaves
    // a colour multiplied by it unchanged.
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture)
    {
        if (!texture)
            return whiteTexture;
        GpuTexture& gpu = textures[texture.get()];
        if (gpu.source.lock() == texture && gpu.version == texture->Version())
            return gpu.id;
        if (gpu.id == 0)
            glGenTextures(1, &gpu.id);
        gpu.source = texture;
        gpu.version = texture->Version();
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
            texture->Pixels32().data());
        // Filter and wrap modes are read here, during an upload, so a change to them takes effect
        // with the next upload. Mipmaps are built just for the smooth case, whose minifying filter
        // reads them; the other filter needs level 0 alone.
        const bool smooth = texture->filterMode == FilterMode::Bilinear;
        if (smooth)
            glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return gpu.id;
    }

    // Sets blending, depth writes and culling, calling GL just where the wanted value differs from
    // the recorded one.
    void ApplyState(const ShaderRenderState& state)
    {
        const int blendMode = static_cast<int>(state.blend);
        if (blendMode != blend) {
            blend = blendMode;
            if (state.blend == BlendMode::Opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
                // Colour is mixed by source alpha, while alpha adds up as coverage: 0.5 drawn over
                // 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, so an opaque target stays opaque. The other
                // branch adds the source colour, scaled by its alpha, and keeps the target's
                // alpha.
                if (state.blend == BlendMode::Alpha)
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
        if (int write = state.depthWrite ? 1 : 0; write != depthWrite) {
            depthWrite = write;
            glDepthMask(write != 0 ? GL_TRUE : GL_FALSE);
        }
        if (int mode = static_cast<int>(state.cull); mode != cull) {
            cull = mode;
            // Which side is culled is set once in OnBeginFrame; a mode other than Back draws both
            // sides.
            if (state.cull == CullMode::Back)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
    }

    // Frees the GPU objects of assets that no longer exist. Without it they would stay until the
    // renderer is destroyed or another asset took the same address.
    void Sweep()
    {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = programs.begin(); it != programs.end();) {
            if (it->second.source.expired()) {
                if (it->second.id != 0)
                    glDeleteProgram(it->second.id);
                // GL may give a freed program's id to a new program. If the record still held it,
                // OnDraw would take the new program for the one in use and skip glUseProgram.
                if (boundProgram == it->second.id)
                    boundProgram = 0;
                it = programs.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Returns null if the window cannot be opened. The window comes first because the GL calls after
// it need its context.
std::unique_ptr<GlRenderer> GlRenderer::Create(const WindowSettings& settings)
{
    auto impl = std::make_unique<Impl>();
    impl->window = GlWindow::Open(settings);
    if (!impl->window)
        return nullptr;
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With just level 0 the texture would count as
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

// Defined here, where Impl is a complete type, because destroying the unique_ptr needs its
// destructor.
GlRenderer::~GlRenderer() = default;

int GlRenderer::Width() const
{
    return _impl->window->Width();
}
int GlRenderer::Height() const
{
    return _impl->window->Height();
}
GlWindow& GlRenderer::Window()
{
    return *_impl->window;
}
// Blocks until the GPU has finished all commands sent so far, unlike the glFlush in OnDraw, which
// starts them without waiting.
void GlRenderer::WaitForGpu()
{
    glFinish();
}
std::vector<std::uint8_t> GlRenderer::ReadPixels() const
{
    return _impl->window->ReadPixels();
}
bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) const
{
    return _impl->window->SaveScreenshot(file);
}

void GlRenderer::OnBeginFrame()
{
    _impl->window->BeginFrame();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The projection flips Z to show the left-handed world; that mirrors the
    // screen-space winding, so front faces are the clockwise ones.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Forgets last frame's state, so the first draw sets blending, depth writes, culling and
    // program afresh. `frontFace` gets 0 rather than -1 because the clockwise setting was made
    // just above.
    _impl->blend = _impl->depthWrite = _impl->cull = -1;
    _impl->frontFace = 0;
    _impl->boundProgram = 0;
}

void GlRenderer::OnBeginView(const RenderView& view)
{
    _impl->view = view;
    // The view matrix applies to a point first, then the projection. It is computed once here and
    // shared by the view's draws.
    _impl->viewProjection = view.projection * view.view;
    GLbitfield mask = 0;
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) {
        // glClear obeys the depth mask, so if the last draw had turned depth writes off the depth
        // buffer would not be cleared. The record is updated to match.
        glDepthMask(GL_TRUE);
        _impl->depthWrite = 1;
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0)
        glClear(mask);
}

// Draws `indexCount` indices of one sub-mesh, starting `firstIndex` into it. Returns the number of
// GL draw calls made: 1, or 0 when the shader is broken and the object is skipped.
int GlRenderer::OnDraw(const DrawCall& call, std::uint32_t firstIndex, std::uint32_t indexCount)
{
    Impl& impl = *_impl;
    const std::shared_ptr<const Shader> shader = call.material->GetShader();
    GpuProgram* program = impl.ProgramFor(shader);
    if (program == nullptr)
        return 0;
    GpuMesh* mesh = impl.MeshFor(call.mesh);

    impl.ApplyState(shader->State());
    // A mirroring model matrix (negative determinant) reverses the screen
    // winding; flip the front face with it so mirrored objects are not drawn
    // inside out.
    const float* m = call.model.m;
    // Determinant of the upper-left 3x3 part, with the matrix stored by columns. A scale of (-1,
    // 1, 1) gives -1 and flips the front face; (-1, -1, 1) gives 1, being a half turn, and does
    // not.
    const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2])
        + m[8] * (m[1] * m[6] - m[5] * m[2]);
    if (const int face = det < 0.0f ? 1 : 0; face != impl.frontFace) {
        impl.frontFace = face;
        glFrontFace(face != 0 ? GL_CCW : GL_CW);
    }
    // glUniform calls write to the program in use, so this must come before the uniforms below.
    if (impl.boundProgram != program->id) {
        glUseProgram(program->id);
        impl.boundProgram = program->id;
    }
    glUniformMatrix4fv(program->model, 1, GL_FALSE, call.model.m);
    glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, impl.viewProjection.m);
    float normal[9];
    detail::NormalMatrix(call.model, normal);
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normal);
    const RenderLighting& light = impl.view.lighting;
    Vector3 direction = light.direction;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Shaders get a unit vector. A direction of almost zero length cannot be normalised without
    // dividing by nearly zero, so it becomes straight down.
    direction = length > 1e-6f ? direction * (1.0f / length) : Vector3{0.0f, -1.0f, 0.0f};
    glUniform3f(program->lightDirection, direction.x, direction.y, direction.z);
    glUniform3f(program->lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
        light.color.b * light.intensity);
    glUniform3f(program->ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform1f(program->time, impl.view.time);
    if (program->view >= 0)
        glUniformMatrix4fv(program->view, 1, GL_FALSE, impl.view.view.m);
    if (program->cameraPosition >= 0) {
        const Vector3& eye = impl.view.cameraPosition;
        glUniform3f(program->cameraPosition, eye.x, eye.y, eye.z);
    }

    for (const Uniform& uniform : program->properties) {
        // The first value found wins: the draw's overrides, then the material's own, then the
        // shader's defaults. All properties are sent on each draw because a program keeps its
        // uniform values, and another material sharing it would otherwise leave its own behind.
        const ShaderValue* value = call.overrides != nullptr ? call.overrides->Find(uniform.propertyId) : nullptr;
        if (value == nullptr)
            value = call.material->FindOwn(uniform.propertyId);
        if (value == nullptr)
            value = shader->Defaults().Find(uniform.propertyId);
        static const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const float* v = value != nullptr ? value->v : zero;
        switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, v[0]); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, v[0], v[1]); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, v[0], v[1], v[2]); break;
        case GL_FLOAT_VEC4:
            if (uniform.size > 1) {
                // Entries past the given array stay at zero, so a shorter list
                // never leaves the previous draw's values behind.
                thread_local std::vector<float> packed;
                // A uniform of 4 entries given 2 vectors gets those and two zeros; given 6, it
                // gets the first 4. The vector is reused between draws to save allocating.
                packed.assign(static_cast<std::size_t>(uniform.size) * 4, 0.0f);
                if (value != nullptr && value->array != nullptr) {
                    const std::size_t n = std::min(value->array->size(), static_cast<std::size_t>(uniform.size));
                    for (std::size_t i = 0; i < n; ++i) {
                        const Vector4& e = (*value->array)[i];
                        packed[i * 4] = e.x;
                        packed[i * 4 + 1] = e.y;
                        packed[i * 4 + 2] = e.z;
                        packed[i * 4 + 3] = e.w;
                    }
                }
                glUniform4fv(uniform.location, uniform.size, packed.data());
            } else {
                glUniform4f(uniform.location, v[0], v[1], v[2], v[3]);
            }
            break;
        case GL_SAMPLER_2D:
            // The unit is chosen before TextureFor runs, since an upload there binds to whichever
            // unit is active and would otherwise displace another property's texture.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
            glBindTexture(GL_TEXTURE_2D, impl.TextureFor(value != nullptr ? value->texture : nullptr));
            glUniform1i(uniform.location, uniform.textureUnit);
            break;
        default: break;
        }
    }

    // Brings back the attribute layout and the index buffer recorded by MeshFor.
    glBindVertexArray(mesh->vao);
    // With a sub-mesh starting at 36 and `firstIndex` 6, drawing begins at index 42, which is byte
    // 84 with 16-bit indices; glDrawElements takes the offset in bytes. `call.subMesh` must be
    // below the mesh's sub-mesh count.
    const std::size_t start = mesh->subMeshStart[static_cast<std::size_t>(call.subMesh)] + firstIndex;
    const std::size_t indexSize = mesh->indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), mesh->indexType,
        reinterpret_cast<const void*>(start * indexSize));
    // Counts across draws: at 12000 indices each, the third brings the total to 36000 and flushes.
    // One large draw is never split.
    impl.indicesSinceFlush += indexCount;
    if (impl.indicesSinceFlush >= FlushEveryIndices) {
        glFlush();
        impl.indicesSinceFlush = 0;
    }
    return 1;
}

void GlRenderer::OnEndFrame()
{
    glBindVertexArray(0);
    _impl->window->Present();
    _impl->indicesSinceFlush = 0; // presenting flushed it all
    // The count goes up before the test, so the first sweep comes at the end of frame 300. By then
    // the frame's draws have been issued and no cache pointer from OnDraw is in use.
    if (++_impl->frame % SweepEveryFrames == 0)
        _impl->Sweep();
}

} // namespace Engine
