#pragma once

#include <optional>
#include <string>

// One post or reply, as the post lists and the post details give it. Texts
// keep the server's text form and are null until an answer fills them; the
// badge numbers are 0 without a badge.
struct ForumPostListObj {
    std::optional<std::string> id;
    std::optional<std::string> parent_id;
    std::optional<std::string> forum_id; // a reply is sent to this forum
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> viewer_count; // "0" hides the view count
    std::optional<std::string> entry_time;
    std::optional<std::string> user_id; // the author (their public profile)
    std::optional<std::string> user_name;
    std::optional<std::string> user_role_id; // "4" hides the report button in the lists
    std::optional<std::string> user_pic_url;
    std::optional<std::string> reply_count;
    std::optional<std::string> audio_link; // a shared recording; null for none
    int social_point = 0;
    int fire_day = 0;
    // The author's highest level badge: empty when none is earned, null without a badge.
    std::optional<std::string> level_badge_image_url;
};
