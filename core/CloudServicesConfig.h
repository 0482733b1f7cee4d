/*
 * A plain settings record whose defaults leave every cloud switch off and name the development
 * environment.
 */
#pragma once

#include <string>

namespace CodeBase::StaticData {

// Authored at "StaticData/Services/CloudServicesConfig".
struct CloudServicesConfig {
    bool ServicesEnabled = false;
    bool AuthEnabled = false;
    bool CloudSaveEnabled = false;
    std::string EnvironmentName = "development";
};

} // namespace CodeBase::StaticData
