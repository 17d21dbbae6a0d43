#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <cstdint>
#include <functional>

namespace delkamo {

// Qt drops a window manager's close request (WM_DELETE_WINDOW on X11) for a window
// that a modal dialog blocks, so the main windows' close buttons would do nothing
// while a dialog waits. This filter sees the request on X11 before Qt does and hands
// the window to the given handler, which says whether it took the request.
// Installed only on X11; elsewhere Qt's own close event is all there is.
class WindowManagerCloseRequests : public QAbstractNativeEventFilter {
public:
    using Handler = std::function<bool(WId window)>;

    // Starts watching when the application runs on X11.
    explicit WindowManagerCloseRequests(Handler handler);
    ~WindowManagerCloseRequests() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Handler handler_;
    std::uint32_t deleteWindowAtom_ = 0;  // 0 when not on X11
};

}  // namespace delkamo
