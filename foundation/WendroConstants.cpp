/*
 * Converts the user type to and from its text, builds the logo address and restores the run-time
 * fields.
 */
#include "foundation/WendroConstants.h"

#include "foundation/WendroServiceConstants.h"

std::string_view WendroConstants::UserTypeName(UserType type)
{
    switch (type) {
    case UserType::site: return "site";
    case UserType::fb: return "fb";
    case UserType::google: return "google";
    case UserType::apple: return "apple";
    }
    // Reached only by a value outside the four enumerators.
    return "site";
}

std::optional<WendroConstants::UserType> WendroConstants::ParseUserType(std::string_view name)
{
    // Comparing with UserTypeName keeps both directions in step; the match is exact, case
    // included.
    for (UserType type : {UserType::site, UserType::fb, UserType::google, UserType::apple})
        if (UserTypeName(type) == name)
            return type;
    return std::nullopt;
}

std::string WendroConstants::TAVUNAI_LOGOIMG_LINK() { return WendroServiceConstants::BackendRoot() + "backend/img/ro-red.png"; }

void WendroConstants::ResetRunTimeFields()
{
    ACCESS_TOKEN.clear();
    USER_TYPE = UserType::site;
    PREVIOUS_SCENE.clear();
    PARENTAL_PASS.clear();
    CURRENT_SCENE.clear();
}
