#pragma once

#include <string>
#include <string_view>

// The size tags of a lesson's rich text are written for a body text of 20
// units. The lesson screen shows such a text without its size tags first, lets
// the label fit it to its box, and then scales every size by how much larger
// than 20 the fitted text came out.
namespace RichTextSizes {

inline constexpr int ReferenceSize = 20;

// Whether the text carries size tags at all ("<size=").
bool HasSizeTags(std::string_view html);

// The text with every "<size=N>" (N decimal digits) and "</size>" removed.
std::string WithoutSizeTags(std::string_view html);

// The scale of the sizes for a text fitted at `fittedSize`: the whole number
// of times the reference size goes into it, and at least 1 (so a text fitted
// below the reference keeps its sizes instead of vanishing).
int Factor(int fittedSize);

// The text (tags included) with every number that follows "size=" and any
// white space multiplied by `factor`, in decimal. A number too large for 32
// bits, or whose product would be, stays as written.
std::string Scaled(std::string_view html, int factor);

} // namespace RichTextSizes
