#pragma once

// A control character has no glyph and means something to most file formats;
// the exports show it as its picture from the Unicode block Control Pictures
// (U+2400 for NUL ... U+241F, U+2421 for DEL).
namespace ControlPictures {

constexpr bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

constexpr char32_t pictureOf(char32_t control)
{
    return control == 0x7F ? char32_t(0x2421) : char32_t(0x2400) + control;
}

} // namespace ControlPictures
