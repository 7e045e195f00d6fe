#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "devserver/Backend.h"
#include "engine/core/Result.h"

namespace devserver {

// The account a newcomer signs in with, as the fixtures give it.
struct DemoAccount {
    int id = 0;
    std::string email;
    std::string password;
};

// Loads the fixture folder into a backend: "users.json" (accounts, the stand-in
// provider's identities, the site's logo), "pages.json" (the content pages)
// and the media files of "media/".
// Texts that start with "{media}" are addresses of media files: the prefix
// becomes the backend's media root.
class Fixtures {
public:
    static engine::Result<DemoAccount> Load(const std::filesystem::path& folder, Backend& backend);
    // Replaces "{media}" at the start of every text in `value` by `mediaRoot`.
    static void ExpandMedia(nlohmann::json& value, const std::string& mediaRoot);
};

} // namespace devserver
