#pragma once

#include <string_view>

// The one-letter codes of what a card face shows, and the code lists of the
// cards: either exactly one letter, or letters joined by ",". Codes are
// compared as exact, case-sensitive texts, so an entry that holds a space
// ("l, a" as the review screen's lists come) matches no code.
namespace CardFaceCode {

inline constexpr std::string_view faceTargetText = "l"; // the card's Veyari text
inline constexpr std::string_view faceEnglishText = "e";
inline constexpr std::string_view faceHtmlText = "h";
inline constexpr std::string_view faceImage = "i";
inline constexpr std::string_view faceSound = "a";

// The children of a face that show the codes.
inline constexpr std::string_view TextChild = "Text";
inline constexpr std::string_view Text2Child = "Text2";
inline constexpr std::string_view ImageChild = "Image";
inline constexpr std::string_view SoundChild = "SoundBtn";

} // namespace CardFaceCode

// A code list as the faces read it. Entries are the pieces between commas,
// empty ones included; the list's length is counted in characters.
class CardFaceCodeList {
public:
    explicit CardFaceCodeList(std::string_view list)
        : m_list(list)
    {
    }

    std::string_view Text() const { return m_list; }
    std::size_t Length() const { return m_list.size(); }
    // A list of one character is one code, routed as the whole list.
    bool IsSingleCode() const { return m_list.size() == 1; }

    // Calls f(entry) for each entry in order.
    template <class F>
    void EachEntry(F&& f) const
    {
        std::string_view rest = m_list;
        while (true) {
            const std::size_t comma = rest.find(',');
            f(rest.substr(0, comma));
            if (comma == std::string_view::npos)
                return;
            rest.remove_prefix(comma + 1);
        }
    }
    std::size_t EntryCount() const
    {
        std::size_t n = 0;
        EachEntry([&](std::string_view) { ++n; });
        return n;
    }
    // Exactly two entries, one of them the sound code: a face that keeps this
    // pair together uses its single layout.
    bool IsSoundPair() const
    {
        std::size_t n = 0;
        bool sound = false;
        EachEntry([&](std::string_view entry) {
            ++n;
            sound = sound || entry == CardFaceCode::faceSound;
        });
        return n == 2 && sound;
    }
    // Whether the text holds the letter anywhere (a true/false response's sound test).
    bool Mentions(std::string_view code) const { return m_list.find(code) != std::string_view::npos; }

private:
    std::string_view m_list;
};
