#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Rooms {

// A remote call an object template accepts: which component of the object,
// which call number, and exactly how many 32-bit argument words it carries.
struct RpcSignature {
    std::uint16_t component = 0;
    std::uint16_t call = 0;
    std::uint16_t argumentWords = 0;
};

// What the server knows of a networked object template. The game registers
// its templates as data; the server refuses every spawn, block write and call
// that does not match them exactly.
struct ObjectTemplate {
    std::uint32_t id = 0; // non-zero, unique in the registry
    std::string name; // for logs
    std::vector<std::uint16_t> blockWords; // word count of each replicated block, 1..256 each, at most 8 blocks
    std::vector<RpcSignature> rpcs;
    int perPlayerCap = 1; // live objects of this template one player may have spawned, >= 1
};

class TemplateRegistry {
public:
    // Throws std::invalid_argument for a zero or repeated id or sizes outside
    // the protocol's limits: the registry is the game's own data.
    void Add(ObjectTemplate objectTemplate);

    const ObjectTemplate* Find(std::uint32_t id) const;
    const RpcSignature* FindRpc(std::uint32_t templateId, std::uint16_t component, std::uint16_t call) const;
    const std::vector<ObjectTemplate>& Templates() const { return _templates; }
    bool Empty() const { return _templates.empty(); }

    // Reads a registry from JSON text:
    //   {"templates": [{"id": 1, "name": "Car", "blocks": [59], "perPlayerCap": 4,
    //                   "rpcs": [{"component": 0, "call": 1, "argumentWords": 1}]}]}
    // A malformed text gives no registry and an explanation in `error`.
    static std::optional<TemplateRegistry> FromJson(std::string_view text, std::string* error = nullptr);

private:
    std::vector<ObjectTemplate> _templates;
};

} // namespace Sdk::Rooms
