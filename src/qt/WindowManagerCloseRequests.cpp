/*
 * Watches X11 client messages for the window manager's close request and passes the window it
 * names to the handler. The constructor looks up the WM_DELETE_WINDOW atom once and installs the
 * filter only when that lookup gives a nonzero atom. The filter compares each client message's
 * first 32-bit word with that atom.
 */
#include "qt/WindowManagerCloseRequests.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace delkamo {

namespace {

std::uint32_t DeleteWindowAtom() {
    // The offscreen platform offers the interface too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // An atom of 0 means no X11 connection, and the constructor then installs no filter.
    if (connection == nullptr) return 0;
    constexpr const char* Name = "WM_DELETE_WINDOW";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(Name), Name), nullptr);
    if (reply == nullptr) return 0;
    const std::uint32_t atom = reply->atom;
    // The caller must free the reply that xcb allocated.
    std::free(reply);
    return atom;
}

}  // namespace

WindowManagerCloseRequests::WindowManagerCloseRequests(Handler handler)
    : handler_(std::move(handler)), deleteWindowAtom_(DeleteWindowAtom()) {
    if (deleteWindowAtom_ != 0) {
        qGuiApp->installNativeEventFilter(this);
    }
}

WindowManagerCloseRequests::~WindowManagerCloseRequests() {
    // The application may already be gone when this object is destroyed.
    if (deleteWindowAtom_ != 0 && qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

bool WindowManagerCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message,
                                                   qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7f clears the high bit that marks events sent by another client, such as the
    // window manager's close request.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    if (request->format != 32 || request->data.data32[0] != deleteWindowAtom_) return false;
    // When the handler returns true, Qt does not handle the request itself.
    return handler_(static_cast<WId>(request->window));
}

}  // namespace delkamo
