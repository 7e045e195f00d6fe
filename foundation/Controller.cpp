/*
 * Supplies the throwing default for controllers without their own answer handler.
 */
#include "foundation/Controller.h"

#include <stdexcept>

void Controller::ReturnResponds(const std::string&, const std::string&) { throw std::logic_error("USING BASE RETURN RESPONSE"); }
