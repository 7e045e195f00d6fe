#pragma once

#include "engine/store/Json.h"

// The signed-in user's copy of the back end's user object, kept key by key in
// the preference store (and the gallery list in WendroCommon::userImgList).
// One mapping serves every answer that carries the user object: login,
// sign-up, and the user-record answers of the home and settings screens.
class StoredUserRecord {
public:
    // Stores the user object of an answer whose "data"."status" is "True": the
    // first element of "data"."results". The object is checked first; one that
    // fails the check (no or empty "results", "id" not an integer, "email" or
    // "name" missing, an inner key of "learningpath" or "role" missing, a
    // gallery element without "id", "image" or "FullImageUrl") is dropped and
    // nothing changes. Returns whether it was stored.
    static bool Store(const engine::Json::Value& answer);

    // The user object of such an answer, or null when there is none.
    static const engine::Json::Value* UserObject(const engine::Json::Value& answer);
};
