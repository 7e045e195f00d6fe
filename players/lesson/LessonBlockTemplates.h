#pragma once

#include <array>
#include <string>
#include <string_view>

struct LessonFrameBlockObj;

// The block templates of the lesson screen. Every slot of every block
// container holds one of each, named after what it can show: "Img" a picture,
// "S" a sound button, "T" a text line, a "0" marks a part the template lacks.
// A template holds, as far as it has them, the children "Image", "AudioButton",
// "Text" and "Text2".
namespace LessonBlockTemplates {

inline constexpr std::string_view ImageChild = "Image";
inline constexpr std::string_view AudioButtonChild = "AudioButton";
inline constexpr std::string_view TextChild = "Text";
inline constexpr std::string_view Text2Child = "Text2";

// What one template is made of.
struct Parts {
    std::string_view name;
    bool image;
    bool sound;
    int texts; // 0, 1 ("Text") or 2 ("Text" and "Text2")
};

// The nine templates, in the order a slot holds them.
// clang-format off
inline constexpr std::array<Parts, 9> All {{
    {"Img_S0_T0_Block_Prefab",  true,  false, 0},
    {"Img0_S_T0_Block_Prefab",  false, true,  0},
    {"Img0_S0_T_Block_Prefab",  false, false, 1},
    {"Img_S_T0_Block_Prefab",   true,  true,  0},
    {"Img_S_T_Block_Prefab",    true,  true,  1},
    {"Img0_S_T_Block_Prefab",   false, true,  1},
    {"Img0_S0_T_T_Block_Prefab", false, false, 2},
    {"Img0_S_T_T_Block_Prefab", false, true,  2},
    {"Img_S_T_T_Block_Prefab",  true,  true,  2},
}};
// clang-format on

// The content code of a block's flags, in this order: "I" when is_card_image
// is "Y", "S" for is_card_audio, "T" for is_card_veyari, "T" for is_card_english.
std::string FlagsCode(const LessonFrameBlockObj& block);

// The code that picks a block's template: its type first ("audio" "S",
// "image" "I", "html" "T"), else the flags' code.
std::string TemplateCode(const LessonFrameBlockObj& block);

// The template of a content code; every code the table does not name (the
// empty one too) takes "Img_S_T_T_Block_Prefab".
std::string_view TemplateFor(std::string_view code);

} // namespace LessonBlockTemplates
