#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"

namespace engine {

// One texture per picture file (and filter), shared by everything that shows
// that file, so a picture in many places is decoded, held and uploaded once.
// The table holds no texture alive: an entry lasts while someone shows it.
// Frame thread only. A shared texture is read-only: change neither its pixels
// nor its filter (ask for the other filter instead).
namespace SharedTextures {

// The live texture of `file` with `filter`; null when none is shown.
std::shared_ptr<Texture> Find(const std::string& file, FilterMode filter);
// Makes `texture` (decoded from `file`, with its filter set) the one of that
// file and filter, in place of an earlier one (a file written again).
void Share(const std::string& file, const std::shared_ptr<Texture>& texture);

} // namespace SharedTextures

} // namespace engine
