/*
 * Holds the container's teardown, the shared instance and the error texts, which both take the
 * type's name from TypeName.
 */
#include "core/AllServices.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/base/Format.h"

namespace CodeBase::Infrastructure::Services {

AllServices::~AllServices()
{
    // Erased one by one from the back, because the map's own destructor would release in no set
    // order.
    for (auto it = _order.rbegin(); it != _order.rend(); ++it)
        _services.erase(*it);
}

AllServices& AllServices::Container()
{
    static AllServices instance;
    return instance;
}

std::string AllServices::TypeName(std::type_index type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled)
        return demangled.get();
    // Demangling failed, so the raw run-time name serves.
    return type.name();
}

std::string AllServices::DuplicateMessage(std::type_index type)
{
    return Engine::Format("Can't register {0} type. Type is already exist.", TypeName(type));
}

std::string AllServices::MissingMessage(std::type_index type)
{
    return Engine::Format("No service registered as {0}.", TypeName(type));
}

} // namespace CodeBase::Infrastructure::Services
