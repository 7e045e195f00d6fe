#pragma once

#include <memory>
#include <vector>

#include "forum/ForumPostListObj.h"

// One post with its replies: childPostList holds the post itself first (the
// same record as mainPost), then the replies in answer order.
struct PostDetailsObj {
    std::shared_ptr<ForumPostListObj> mainPost;
    std::vector<std::shared_ptr<ForumPostListObj>> childPostList;
};
