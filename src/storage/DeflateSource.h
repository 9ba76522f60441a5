#pragma once

#include <QString>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

// A libzip source that hands the archive a file already deflated at level 6:
// the file is cut into blocks of a megabyte, deflated on two threads at once
// as pigz does (each block primed with the 32 KB before it, all but the last
// ended on a byte boundary), and the pieces make one deflate stream. The
// archive gets the same member, method and level as from libzip's own
// deflater, in about half the time on two cores. Memory stays a few blocks.
namespace DeflateSource {

// The source for `path`, owned by the caller until zip_file_add takes it;
// nullptr with the archive's error set when the file cannot be opened.
zip_source_t* create(zip_t* archive, const QString& path);

} // namespace DeflateSource
