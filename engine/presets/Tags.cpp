/*
 * Turns a preset's tags into one comma-separated line and back. Both directions use the same name
 * lists, where a word's place is its enum value, so a list and its enum must keep the same order.
 */
#include "engine/presets/Tags.h"

#include "engine/text/Text.h"

#include <span>

namespace engine {
namespace {

constexpr const char* kSequenceTag = "Sequence";

using Names = std::span<const char* const>;

/// The place of a word among the names, or -1.
int placeOf(std::string_view word, Names names) {
    // The first match wins and its index is cast straight to the enum, so "Lead" gives 2, which is
    // Category::Lead.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (browse::same(word, names[i])) return int(i);
    return -1;
}

} // namespace

bool browse::same(std::string_view text, std::string_view name) {
    return text.size() == name.size() && lowerAscii(text) == lowerAscii(name);
}

std::string tagsText(const Tags& tags) {
    std::string text;
    const auto add = [&](const char* name) { text.append(text.empty() ? "" : ", ").append(name); };
    const auto addSet = [&](std::uint32_t bits, Names names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (bits >> i & 1) add(names[i]);
    };
    // tagBit gives 0 for None, so a missing role adds no word and no stray comma.
    addSet(tagBit(tags.role), kCategories);
    addSet(tags.styles, kStyles);
    addSet(tagBit(tags.like), kLikes);
    if (tags.sequence) add(kSequenceTag);
    return text;
}

Tags parseTags(std::string_view text) {
    Tags tags;
    // Styles add up, while a second role or likeness replaces the one before it.
    for (const std::string_view piece : split(text, ',')) {
        const std::string_view word = trimmed(piece);
        if (browse::same(word, kSequenceTag))
            tags.sequence = true;
        else if (const int role = placeOf(word, kCategories); role >= 0)
            tags.role = Category(role);
        else if (const int style = placeOf(word, kStyles); style >= 0)
            tags.styles |= tagBit(style);
        else if (const int like = placeOf(word, kLikes); like >= 0)
            tags.like = Like(like);
    }
    return tags;
}

} // namespace engine
