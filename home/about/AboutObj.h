#pragma once

#include <optional>
#include <string>

#include "engine/store/Json.h"

// One content page of the back end's content management, as the content
// pages screen lists it. A null value of the answer leaves its field empty
// (nullopt); values are kept in the JSON reader's text form.
struct AboutObj {
    // The page's menu title; kept, not shown (the menu buttons carry their own labels).
    std::optional<std::string> tabTitle;
    // The page's id: the object name of the menu button that opens it.
    std::optional<std::string> Id;
    // The page's text, in the engine's rich-text tags ("contentMobile").
    std::optional<std::string> content;
    // The address of the page's picture ("imgMobile"); null or empty when there is none.
    std::optional<std::string> img;

    // A page of an answer's "results": each of "tabTitle", "Id",
    // "contentMobile" and "imgMobile" must be present (engine::JsonError
    // otherwise). Its texts are moved out of `page`.
    static AboutObj Read(engine::Json::Value& page);
};
