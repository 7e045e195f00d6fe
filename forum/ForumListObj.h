#pragma once

#include <optional>
#include <string>

// One forum (topic category) of the forum list. Texts are null until an
// answer fills them; a null id marks the moderators' forum of reported posts.
struct ForumListObj {
    std::optional<std::string> id;
    std::optional<std::string> path_id;
    std::optional<std::string> level_id;
    std::optional<std::string> unit_id;
    std::optional<std::string> title;
    std::optional<std::string> sub_title;
};
