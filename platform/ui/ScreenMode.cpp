#include "platform/ui/ScreenMode.h"

#include <QGuiApplication>
#include <QScreen>
#include <tuple>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// `switched` marks that the other fields hold a mode to put back.
struct SavedMode {
    bool switched = false;
    SizeID size = 0;
    Rotation rotation = 0;
    short rate = 0;
};

SavedMode gSaved;
// Its members are tested one by one: `current` alone redirects size queries, `switchTo` redirects
// switches.
ScreenModeDisplay gStandIn;

bool IsX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Runs fn with the display, the root window and the screen configuration; -1 when there is none.
template <typename Fn>
int WithScreenConfig(Fn fn)
{
    if (!IsX11())
        return -1;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int eventBase = 0, errorBase = 0;
    int result = -1;
    // Without the RandR extension the result stays -1 and fn is never called.
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        const Window root = DefaultRootWindow(display);
        if (XRRScreenConfiguration* config = XRRGetScreenInfo(display, root)) {
            result = fn(display, root, config);
            XRRFreeScreenConfigInfo(config);
        }
    }
    // Closed on every path that opened it, after the configuration is freed.
    XCloseDisplay(display);
    return result;
}

// Index of the exact size among those the screen offers, e.g. 1 for 1280x1024 in {1920x1080,
// 1280x1024}; -1 when none matches.
int FindSize(XRRScreenConfiguration* config, int width, int height)
{
    int count = 0;
    XRRScreenSize* sizes = XRRConfigSizes(config, &count);
    for (int i = 0; i < count; i++)
        if (sizes[i].width == width && sizes[i].height == height)
            return i;
    return -1;
}

}  // namespace

int ScreenModeCurrentSize(int* width, int* height)
{
    if (gStandIn.current) {
        std::tie(*width, *height) = gStandIn.current();
        return 0;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return -1;
    *width = screen->size().width();
    *height = screen->size().height();
    return 0;
}

int ScreenModeSwitch(int width, int height)
{
    if (gStandIn.switchTo) {
        for (const auto& [w, h] : gStandIn.sizes())
            if (w == width && h == height)
                return gStandIn.switchTo(width, height);
        return -1;
    }
    return WithScreenConfig([&](Display* display, Window root, XRRScreenConfiguration* config) {
        const int size = FindSize(config, width, height);
        if (size < 0)
            return -1;
        SavedMode saved;
        // Rotation and rate are taken from the current mode and reused, so only the size changes.
        saved.size = XRRConfigCurrentConfiguration(config, &saved.rotation);
        saved.rate = XRRConfigCurrentRate(config);
        if (XRRSetScreenConfigAndRate(display, config, root, size, saved.rotation, saved.rate, CurrentTime) !=
            0)
            return -1;
        saved.switched = true;
        // Written only after success, so a failed switch keeps any mode saved earlier.
        gSaved = saved;
        return 0;
    });
}

void ScreenModeRestore()
{
    if (!gSaved.switched)
        return;
    WithScreenConfig([](Display* display, Window root, XRRScreenConfiguration* config) {
        return XRRSetScreenConfigAndRate(display, config, root, gSaved.size, gSaved.rotation, gSaved.rate,
                                         CurrentTime);
    });
    // Cleared even when the restore fails, so later calls do nothing.
    gSaved.switched = false;
}

void ScreenModeUseDisplay(ScreenModeDisplay display)
{
    gStandIn = std::move(display);
}
