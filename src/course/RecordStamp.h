#pragma once

#include <ctime>
#include <string>

namespace delkamo {

// When and by whom a history entry was made.
struct EntryStamp {
    std::string date;  // ISO 8601 with the local offset: 2026-12-13T14:05:00+03:00
    std::string user;  // the login name
};

// The local time and its offset east of UTC in seconds as ISO 8601.
std::string IsoLocalTime(const std::tm& local, long offsetSeconds);

// Now, and the login name of the real user id (LOGNAME or USER when the user
// database has none, "?" when neither is set).
EntryStamp CurrentStamp();

}  // namespace delkamo
