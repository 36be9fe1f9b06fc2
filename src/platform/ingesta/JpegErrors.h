#pragma once

#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace platform::ingesta {

// The libjpeg error manager of our JPEG readers: an error jumps back to the
// caller's setjmp on `jump`; warnings are dropped, except that a picture cut
// short is noted in `truncated`, which the caller treats as an error.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;

    jpeg_error_mgr* install()
    {
        jpeg_std_error(&manager);
        manager.error_exit = [](j_common_ptr info) {
            std::longjmp(reinterpret_cast<JpegErrorJump*>(info->err)->jump, 1);
        };
        manager.emit_message = [](j_common_ptr info, int level) {
            if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
                reinterpret_cast<JpegErrorJump*>(info->err)->truncated = true;
        };
        return &manager;
    }
};

} // namespace platform::ingesta
