// The parametric car bodies (proportions, wheels, kits, spoilers, rims) as the
// body reader takes them: a list, possibly empty, and warnings.
#include "fuzz/FuzzSupport.h"

#include "cars/CarBodyParameters.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)CodeBase::Cars::Core::ReadCarBodies(Fuzz::Text(data, size), "Cars/Fuzz");
    return 0;
}
