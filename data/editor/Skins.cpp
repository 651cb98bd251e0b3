/*
 * Builds the colour tables of the skins while compiling. The colours are written by role, one row
 * with a colour for each skin, which keeps related shades side by side; kSkins then turns the rows
 * into one table per skin, indexed by role. The assertions tie the names, rows and colours to the
 * counts declared elsewhere.
 */
#include "editor/paint/Skin.h"

#include <algorithm>

namespace editor {
namespace {

constexpr std::array kSkinNames{L"Classic", L"Dark", L"Light"};
static_assert(kSkinNames.size() == preferences::kNumSkins, "a name for each skin");

/// A role's colour in each skin, in the order of kSkinNames, so that a skin added without its colours fails to build.
struct RoleRow {
    // There is no default constructor, so a role left without a row at the end of kRoleRows fails
    // to compile.
    ColourRole role;
    std::array<std::uint32_t, preferences::kNumSkins> argb{};

    template <std::size_t kColours>
    constexpr RoleRow(ColourRole ownRole, const std::uint32_t (&colours)[kColours]) : role(ownRole) {
        // The length is deduced from the braces. With a fixed length, a row of two colours would
        // compile and leave the third at zero, which is fully transparent.
        static_assert(kColours == preferences::kNumSkins, "a colour for each skin in every row");
        std::ranges::copy(colours, argb.begin());
    }
};

// clang-format off
constexpr std::array<RoleRow, kColourRoles> kRoleRows{{
    //                Classic     Dark        Light
    {cText,          {0xFFFFFFFF, 0xFFECEEF2, 0xFF0C1E5C}},
    {cTextDim,       {0xFF96B2F0, 0xFF9EA5B2, 0xFF3E528A}},
    {cTextOff,       {0xFF6074AA, 0xFF626874, 0xFF8A96B4}},
    {cAccent,        {0xFFF57E20, 0xFFF57E20, 0xFFF07010}},
    {cOnAccent,      {0xFF061138, 0xFF121316, 0xFF0A184C}},
    {cCanvasTop,     {0xFF0C2576, 0xFF1C1E23, 0xFFF4F7FC}},
    {cCanvasBottom,  {0xFF061138, 0xFF0E0F12, 0xFFDAE2F0}},
    {cBandTop,       {0xFF163696, 0xFF282B32, 0xFFFFFFFF}},
    {cBandBottom,    {0xFF091A58, 0xFF181A1F, 0xFFE8EEF8}},
    {cEdge,          {0xFFC4D0E4, 0xFF848C9A, 0xFF0C2576}},
    {cSwooshStart,   {0x08FFFFFF, 0x04FFFFFF, 0x1EFFFFFF}},
    {cSwooshEnd,     {0x2E78A0FF, 0x146E8CDC, 0x4696B2E8}},
    {cPlateFill,     {0x96050E30, 0xAA0A0B0D, 0xBEFFFFFF}},
    {cPlateBorder,   {0x5A7896E6, 0x50828A9B, 0x78647CB6}},
    {cVeil,          {0xFC071442, 0xFD141519, 0xFEF8FAFE}},
    {cDisplay,       {0xFF040B26, 0xFF08090B, 0xFFE2E9F5}},
    {cDisplayAlt,    {0xFF0B194C, 0xFF181A1F, 0xFFF0F4FB}},
    {cGrid,          {0x3C7896E6, 0x3C828A9B, 0x6E7890C4}},
    {cBorder,        {0x8C96B2F0, 0x82828A9B, 0xAA5C74B0}},
    {cButton,        {0xFF122A78, 0xFF2A2D35, 0xFFFFFFFF}},
    {cButtonHot,     {0xFF2246B4, 0xFF424753, 0xFFD2DEF6}},
    {cTrack,         {0xFF22346E, 0xFF32363F, 0xFFBECAE2}},
    {cBodyHot,       {0xFFFFFFFF, 0xFFFFFFFF, 0xFF0C2576}},
    {cBody,          {0xFFC4D0E4, 0xFF969CA8, 0xFF94A2C2}},
    {cBodyEnd,       {0xFF5C6C8E, 0xFF3E424C, 0xFF627094}},
    {cCapTop,        {0xFF1E347A, 0xFF2E3139, 0xFF1C3892}},
    {cCapBottom,     {0xFF0A1642, 0xFF16181C, 0xFF0C2064}},
    {cPointer,       {0xFFFFFFFF, 0xFFECEEF2, 0xFFFFFFFF}},
    {cMeter,         {0xFF96B2F0, 0xFF5C82DC, 0xFF284EBE}},
    {cRampLow,       {0xFF040B26, 0xFF08090B, 0xFFE2E9F5}},
    {cRampMid,       {0xFF1A3EA8, 0xFF2C3E70, 0xFF7898DE}},
    {cRampHigh,      {0xFFFF8C28, 0xFFFF8C28, 0xFFF07010}},
    {cWordmark,      {0xFFFFFFFF, 0xFFECEEF2, 0xFF0C2576}},
}};
// clang-format on

constexpr bool rolesInOrder() {
    // The table has exactly kColourRoles rows, so matching each role to its position also rules
    // out a role given twice or left out.
    for (std::size_t row = 0; row < kRoleRows.size(); ++row)
        if (kRoleRows[row].role != row) return false;
    return true;
}
static_assert(rolesInOrder(), "a row for each colour role, in its order");

} // namespace

constinit const std::array<Skin, preferences::kNumSkins> kSkins = [] {
    std::array<Skin, preferences::kNumSkins> skins{};
    for (std::size_t skin = 0; skin < skins.size(); ++skin) {
        skins[skin].name = kSkinNames[skin];
        // For example the second colour of cText, 0xFFECEEF2, becomes kSkins[1].colour[cText]. The
        // top byte is the opacity: 0x96 in cPlateFill is 150 of 255.
        for (const RoleRow& row : kRoleRows) skins[skin].colour[row.role] = Gdiplus::Color::fromArgb(row.argb[skin]);
    }
    return skins;
}();

} // namespace editor
