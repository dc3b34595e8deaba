/*
 * Formats ALSA's printf-style error callbacks into info lines of the log, and installs the
 * function that does so as the library's handler.
 */
#include "engine/audio/AlsaMessages.h"

#include "engine/log/Log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {
namespace {

void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    // Cuts a message longer than 511 characters instead of overrunning the buffer.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string where = std::string(file ? file : "?") + ":" + std::to_string(line) + " " + (function ? function : "");
    Log::Info("ALSA " + where + ": " + text + (err ? std::string(" (") + snd_strerror(err) + ")" : std::string()));
}

}  // namespace

void RouteAlsaMessagesToLog() { snd_lib_error_set_handler(ToLog); }

}  // namespace engine
