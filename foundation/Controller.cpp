#include "foundation/Controller.h"

#include <stdexcept>

#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

void Controller::ReturnResponds(const std::string&, const std::string&) { throw std::logic_error("USING BASE RETURN RESPONSE"); }

std::string Controller::BearerValue() { return std::string(WendroConstants::PRE_ACCESS_TOKEN) + WendroConstants::ACCESS_TOKEN; }

std::string Controller::Endpoint(std::string_view endpoint) { return WendroServiceConstants::BASE_URL + std::string(endpoint); }
