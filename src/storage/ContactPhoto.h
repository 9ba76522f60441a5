#pragma once

#include <QtGlobal>

// A contact's photo is kept in the database as the bytes of its file,
// unchanged; files above this size are refused before anything is written.
namespace ContactPhoto {

inline constexpr qint64 MaxBytes = 30000;

constexpr bool fitsLimit(qint64 size)
{
    return size >= 0 && size <= MaxBytes;
}

} // namespace ContactPhoto
