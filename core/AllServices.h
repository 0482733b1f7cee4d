#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/IService.h"

namespace CodeBase::Infrastructure::Services {

// The service container: one entry per service interface, looked up by type.
//
//     auto& services = AllServices::Container();
//     services.RegisterSingle<IStaticDataService>(std::make_shared<StaticDataService>(assets));
//     IStaticDataService* data = services.Single<IStaticDataService>();
//
// Entries are keyed by the interface named at the call, never by the class of
// the implementation, and are never removed or replaced. The container owns
// what is registered and releases it in reverse registration order, so a
// service outlives every service registered after it (which may hold it).
class AllServices {
public:
    AllServices() = default;
    ~AllServices();
    AllServices(const AllServices&) = delete;
    AllServices& operator=(const AllServices&) = delete;

    // The app-wide container, created empty on first use and alive until the
    // process ends.
    static AllServices& Container();

    // Adds `implementation` under TService. A second registration of the same
    // interface throws std::logic_error with the message
    // "Can't register <name> type. Type is already exist.", <name> being the
    // fully qualified C++ name of TService (see TypeName); the first entry
    // stays. A null implementation may be registered; Single then yields null.
    template <typename TService>
    requires std::derived_from<TService, IService>
    void RegisterSingle(std::shared_ptr<TService> implementation)
    {
        const std::type_index key(typeid(TService));
        if (_services.contains(key))
            throw std::logic_error(DuplicateMessage(typeid(TService)));
        _services.emplace(key, std::shared_ptr<void>(std::move(implementation)));
        _order.push_back(key);
    }

    // The entry registered under TService. An unregistered interface is a
    // programming error and throws std::out_of_range naming the type.
    template <typename TService>
    requires std::derived_from<TService, IService> TService* Single() const
    {
        const auto found = _services.find(std::type_index(typeid(TService)));
        if (found == _services.end())
            throw std::out_of_range(MissingMessage(typeid(TService)));
        return static_cast<TService*>(found->second.get());
    }

    template <typename TService>
    requires std::derived_from<TService, IService>
    bool IsRegistered() const { return _services.contains(std::type_index(typeid(TService))); }

    // The readable, stable name used in the container's messages: the fully
    // qualified C++ name demangled from the type's run-time name, for example
    // "CodeBase::Services::StaticData::IStaticDataService". It depends only on
    // the declaration, not on the build, so messages can be compared in tests.
    static std::string TypeName(std::type_index type);

private:
    static std::string DuplicateMessage(std::type_index type);
    static std::string MissingMessage(std::type_index type);

    // Stored as void so the pointer handed out is exactly the TService* that
    // was registered, whatever the implementation's inheritance looks like.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::type_index> _order;
};

} // namespace CodeBase::Infrastructure::Services
