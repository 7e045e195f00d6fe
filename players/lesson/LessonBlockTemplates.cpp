/*
 * Turns a lesson block into the name of the template that shows it. An audio, image or html type
 * decides alone; otherwise the flags are spelled into letters in a fixed order, and the table must
 * match that code whole. All flags set give "ISTT", which has no row and so takes the template
 * with every part.
 */
#include "players/lesson/LessonBlockTemplates.h"

#include "players/LessonContentModel.h"

namespace LessonBlockTemplates {

namespace {

bool Yes(const OptionalText& flag) { return flag && *flag == "Y"; }

} // namespace

std::string FlagsCode(const LessonFrameBlockObj& block)
{
    std::string code;
    if (Yes(block.is_card_image))
        code += 'I';
    if (Yes(block.is_card_audio))
        code += 'S';
    if (Yes(block.is_card_veyari))
        code += 'T';
    // The same letter again, so one language gives "T" whichever it is, and both give "TT".
    if (Yes(block.is_card_english))
        code += 'T';
    return code;
}

std::string TemplateCode(const LessonFrameBlockObj& block)
{
    const std::string& type = TextOrEmpty(block.type);
    if (type == "audio")
        return "S";
    if (type == "image")
        return "I";
    if (type == "html")
        return "T";
    return FlagsCode(block);
}

std::string_view TemplateFor(std::string_view code)
{
    // The views point at string literals, so a returned name stays valid after the code passed in
    // is gone.
    struct Row {
        std::string_view code;
        std::string_view name;
    };
    // clang-format off
    static constexpr std::array<Row, 9> Table {{
        {"I",   "Img_S0_T0_Block_Prefab"},
        {"S",   "Img0_S_T0_Block_Prefab"},
        {"T",   "Img0_S0_T_Block_Prefab"},
        {"IS",  "Img_S_T0_Block_Prefab"},
        {"IT",  "Img_S_T_Block_Prefab"},
        {"ST",  "Img0_S_T_Block_Prefab"},
        {"TT",  "Img0_S0_T_T_Block_Prefab"},
        {"IST", "Img_S_T_Block_Prefab"},
        {"STT", "Img0_S_T_T_Block_Prefab"},
    }};
    // clang-format on
    for (const Row& row : Table)
        if (row.code == code)
            return row.name;
    return "Img_S_T_T_Block_Prefab";
}

} // namespace LessonBlockTemplates
