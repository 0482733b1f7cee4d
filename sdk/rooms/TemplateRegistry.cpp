/*
 * Keeps object templates in one vector, checks them on the way in and finds them by linear search.
 * Add is the single gate: FromJson builds an ObjectTemplate from each JSON item and passes it
 * through Add, so templates read from text obey the same limits as templates added in code.
 * Failures of the parser, of the Integer helper and of Add are all exceptions, which FromJson
 * turns into an empty result. Lookups return pointers into the vector, and a later Add can
 * invalidate them.
 */
#include "sdk/rooms/TemplateRegistry.h"

#include "sdk/rooms/Messages.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace Sdk::Rooms {

void TemplateRegistry::Add(ObjectTemplate t)
{
    if (t.id == 0)
        throw std::invalid_argument("TemplateRegistry: template id 0 is reserved");
    if (Find(t.id) != nullptr)
        throw std::invalid_argument("TemplateRegistry: template id " + std::to_string(t.id) + " registered twice");
    if (t.blockWords.size() > Wire::MaxBlocksPerObject)
        throw std::invalid_argument("TemplateRegistry: too many blocks in template " + t.name);
    for (auto words : t.blockWords) {
        if (words == 0 || words > Wire::MaxBlockWords)
            throw std::invalid_argument("TemplateRegistry: block size out of range in template " + t.name);
    }
    for (const auto& rpc : t.rpcs) {
        if (rpc.argumentWords > Wire::MaxRpcWords)
            throw std::invalid_argument("TemplateRegistry: too many call arguments in template " + t.name);
    }
    if (t.perPlayerCap < 1)
        throw std::invalid_argument("TemplateRegistry: per-player cap below 1 in template " + t.name);
    // Reached only when all checks have passed, so a refused template leaves the registry as it
    // was.
    _templates.push_back(std::move(t));
}

const ObjectTemplate* TemplateRegistry::Find(std::uint32_t id) const
{
    for (const auto& t : _templates) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// Gives null both for an unknown template and for a known one that does not list this component
// and call pair. If a pair is listed twice, the first entry wins.
const RpcSignature* TemplateRegistry::FindRpc(
    std::uint32_t templateId, std::uint16_t component, std::uint16_t call) const
{
    const ObjectTemplate* t = Find(templateId);
    if (t == nullptr)
        return nullptr;
    for (const auto& rpc : t->rpcs) {
        if (rpc.component == component && rpc.call == call)
            return &rpc;
    }
    return nullptr;
}

namespace {

// Reads through 64 bits before narrowing, so an oversized value is refused instead of wrapping:
// 65536 as a 16-bit block size throws rather than becoming 0. Fractions such as 1.5 fail the
// integer check.
template <typename Int> Int Integer(const nlohmann::json& value, const char* what)
{
    if (!value.is_number_integer())
        throw std::invalid_argument(std::string(what) + " is not an integer");
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        throw std::invalid_argument(std::string(what) + " is out of range");
    return static_cast<Int>(number);
}

} // namespace

std::optional<TemplateRegistry> TemplateRegistry::FromJson(std::string_view text, std::string* error)
{
    try {
        const auto root = nlohmann::json::parse(text);
        if (!root.is_object() || !root.contains("templates") || !root["templates"].is_array())
            throw std::invalid_argument("expected an object with a \"templates\" array");
        TemplateRegistry registry;
        for (const auto& item : root["templates"]) {
            if (!item.is_object())
                throw std::invalid_argument("a template is not an object");
            ObjectTemplate t;
            // A missing key falls back to a null JSON value, which Integer refuses as not an
            // integer; this is what makes the key mandatory.
            t.id = Integer<std::uint32_t>(item.value("id", nlohmann::json()), "id");
            t.name = item.value("name", std::string());
            if (item.contains("blocks")) {
                if (!item["blocks"].is_array())
                    throw std::invalid_argument("\"blocks\" is not an array");
                for (const auto& words : item["blocks"])
                    t.blockWords.push_back(Integer<std::uint16_t>(words, "block size"));
            }
            if (item.contains("rpcs")) {
                if (!item["rpcs"].is_array())
                    throw std::invalid_argument("\"rpcs\" is not an array");
                for (const auto& rpc : item["rpcs"]) {
                    if (!rpc.is_object())
                        throw std::invalid_argument("a call is not an object");
                    t.rpcs.push_back({Integer<std::uint16_t>(rpc.value("component", nlohmann::json()), "component"),
                        Integer<std::uint16_t>(rpc.value("call", nlohmann::json()), "call"),
                        Integer<std::uint16_t>(rpc.value("argumentWords", nlohmann::json()), "argumentWords")});
                }
            }
            if (item.contains("perPlayerCap"))
                t.perPlayerCap = Integer<int>(item["perPlayerCap"], "perPlayerCap");
            // Throws on the first bad template, which discards the whole local registry: callers
            // never receive a partly loaded one.
            registry.Add(std::move(t));
        }
        return registry;
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace Sdk::Rooms
