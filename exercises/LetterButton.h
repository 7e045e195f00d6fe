#pragma once

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

// Sits on each letter button of the anagram: the letter it adds to the
// answer (one whole character, which may take several bytes), its place in
// the shuffled word (the key by which the landscape and the portrait copy of
// a letter find each other), and its own button, which a pick disables and a
// take-back enables again.
class LetterButton : public engine::Cloneable<LetterButton> {
public:
    std::string letter;
    int index = 0;
    engine::Handle<engine::Button> letterBtn;

    void RemapReferences(const engine::CloneMap& map) override { letterBtn = map.Remap(letterBtn); }
};
