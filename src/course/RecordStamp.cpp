/*
 * Stamps a history entry with the local time and its UTC offset in ISO 8601, and with a login
 * name. The name comes from the user database, then the environment, else "?".
 */
#include "course/RecordStamp.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace delkamo {

namespace {

std::string LoginName() {
    // Looks up the real user id, not the environment, first.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    for (const char* variable : {"LOGNAME", "USER"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "?";
}

}  // namespace

std::string IsoLocalTime(const std::tm& local, long offsetSeconds) {
    const char sign = offsetSeconds < 0 ? '-' : '+';
    // The offset's magnitude in whole minutes, split into hours and minutes: 10800 seconds gives
    // +03:00, and -16200 gives 270 minutes, -04:30.
    const long offsetMinutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, sign, offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

EntryStamp CurrentStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r also fills tm_gmtoff, the offset east of UTC used for the stamp.
    localtime_r(&now, &local);
    return EntryStamp{.date = IsoLocalTime(local, local.tm_gmtoff), .user = LoginName()};
}

}  // namespace delkamo
