#pragma once

#include <string_view>

// The checks the account forms run one at a time, each ending the action with
// its own alert.
namespace FormChecks {

// An e-mail input: empty gives "Please enter email.", not an address "Please
// enter valid email.". False when the alert was shown.
bool EmailAccepted(std::string_view email);
// False, with "Please check your network and try again later.", when the
// network cannot be used; the forms test it last, right before sending.
bool NetworkReachable();

} // namespace FormChecks
