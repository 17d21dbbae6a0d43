/*
 * Decides whether windows can open by reading QT_QPA_PLATFORM and WAYLAND_DISPLAY, and falls back
 * to a test connection to the X server.
 */
#include "app/DisplayCheck.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace delkamo {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool XServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so its error state is checked
    // and the object is disconnected in both cases.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

bool DisplayAvailable() {
    // QT_QPA_PLATFORM may list several platforms, tried in turn: the first decides here.
    const std::string_view platforms = Environment("QT_QPA_PLATFORM");
    // For example, "wayland;xcb" gives "wayland"; with no ';', find gives npos and substr keeps
    // the whole value.
    const std::string_view platform = platforms.substr(0, platforms.find(';'));
    if (platform.starts_with("wayland")) return !Environment("WAYLAND_DISPLAY").empty();
    if (!platform.empty() && platform != "xcb") return true;
    if (platform.empty() && !Environment("WAYLAND_DISPLAY").empty()) return true;
    return XServerAnswers();
}

}  // namespace delkamo
