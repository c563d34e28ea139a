// Loaded ahead of the JPEG library (LD_PRELOAD), its header reader finds every picture corrupt,
// as a damaged or mismatched library on the user's machine would.
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

extern "C" int jpeg_read_header(j_decompress_ptr info, boolean)
{
    info->err->msg_code = JERR_NO_SOI;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    return JPEG_SUSPENDED; // error_exit does not come back
}
