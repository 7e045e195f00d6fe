#pragma once

#include <string>

// One picture of the user's gallery.
struct UserImgObj {
    std::string id;
    std::string imageName; // the file name stored on the server
    std::string imageUrl;  // the picture's full address
};
